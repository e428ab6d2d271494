// The copies of radios kept before they are written: where they go and how
// they are named, so that a backup never replaces an older one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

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

// One file of the backup folder, as the backups list shows it.
struct BackupEntry {
    enum class Kind { Configuration, Alignment };

    std::filesystem::path file;
    // When the backup was saved: from its name, or, for a file named otherwise,
    // the file's modification time in local time (seconds kept).
    LocalDateTime when{};
    bool namedByProgram = true;  // false: `when` is the modification time and `port` is unknown
    std::string port;            // as in the name ("COM2", "ttyUSB0", "pts_3"); empty when unknown
    int copy = 1;                // the _N of a second or later backup in the same second, else 1
    Kind kind = Kind::Configuration;
    int channelsInUse = -1;      // a configuration's channels in use; -1 for an alignment or an unreadable file
    bool readable = false;       // the file holds a record of its kind (the right size)
    std::string problem;         // why it is not readable, in the user's language
};

// The configurations (.Kvf) and alignments (.kvfa) in `folder`, newest first
// (among backups of the same second, the later copy first). Files named
// YYYY-MM-DD_HHMMSS_<port>[_N] as SaveBackup names them take their time and
// port from the name; other .Kvf and .kvfa files are listed by their
// modification time with the port unknown. Other files and subfolders are left
// out. A missing folder lists nothing. Each configuration is read to count its
// channels; one of the wrong size is listed as not readable.
std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder);

// Reads a backup file's name; false when it is not named as SaveBackup names files.
// A trailing _N (N of 2 or more) is taken as the copy number when the port before
// it ends in a digit, as port names do ("COM2_2"); otherwise it belongs to the port.
bool ParseBackupName(const std::string& stem, LocalDateTime& when, std::string& port, int& copy);

}  // namespace z62
