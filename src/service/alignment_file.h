// The alignment file (.kvfa): the 164 bytes of the alignment record, with no
// header or checksum, saved through a temporary file like the configuration.
#pragma once

#include <filesystem>
#include <string>

#include "config/safe_file.h"
#include "service/alignment_record.h"

namespace z62 {

inline constexpr const char* kAlignmentFileExtension = "kvfa";

// Reads the file's 164 bytes into the record; its values are checked before a
// write, not here. Returns false, changing nothing, when the file cannot be read
// (a pipe or a device is not read at all) or is not 164 bytes long; `why`, when
// given, then tells the reason in the user's language.
bool LoadAlignmentFile(const std::filesystem::path& path, AlignmentRecord& record, std::string* why = nullptr);

// Saves the 164 bytes of the record; a failed save leaves the old file as it was.
SaveResult SaveAlignmentFile(const std::filesystem::path& path, const AlignmentRecord& record);

}  // namespace z62
