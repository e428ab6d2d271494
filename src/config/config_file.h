// The configuration file (.Kvf): the 3030 bytes of the record, nothing else.
// The band in force travels in the record's two band fields.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_state.h"
#include "config/safe_file.h"

namespace z62 {

inline constexpr const char* kConfigFileExtension = "Kvf";

// Reads the file's 3030 bytes into the record and takes the file's band as the
// current band. Returns false, changing nothing, when the file cannot be read (a
// pipe or a device is not read at all), is not 3030 bytes long, or holds a band
// that is no range within 100-600 MHz; `why`, when given, then tells the reason
// in the user's language.
bool LoadConfigFile(const std::filesystem::path& path, ConfigState& state, std::string* why = nullptr);

// The file's bytes: the current band copied into the record, then the 3030 bytes.
std::vector<std::uint8_t> ConfigFileBytes(ConfigState& state);

// Copies the current band into the record, then saves the 3030 bytes.
SaveResult SaveConfigFile(const std::filesystem::path& path, ConfigState& state);

// `path` with ".ext" added when it has no extension (a save dialog's default extension).
std::filesystem::path WithDefaultExtension(std::filesystem::path path, const char* extension);

}  // namespace z62
