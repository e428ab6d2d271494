// The copies of radios kept before they are written: where they go and how
// they are named, so that a backup never replaces an older one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "link/memory_map.h"

namespace z62 {

// A port as a part of a file name: "COM2" stays, "/dev/ttyUSB0" -> "ttyUSB0",
// "/dev/pts/3" -> "pts_3".
std::string PortFileName(const std::string& port);

struct SavedBackup {
    bool ok = false;
    std::filesystem::path file;  // the backup, when saved
    std::string error;           // the system's reason, when not
};

// Saves `bytes` in `folder` (made when missing) as YYYY-MM-DD_HHMMSS_<port>.<extension>;
// when that name is taken, as ..._<port>_2.<extension>, _3 and so on.
SavedBackup SaveBackup(const std::filesystem::path& folder, const LocalDateTime& when, const std::string& port,
                       const char* extension, std::span<const std::uint8_t> bytes);

}  // namespace z62
