// The alignment file (.kvfa): the 164 bytes of the alignment record, with no
// header or checksum, saved through a temporary file like the configuration.
#pragma once

#include <filesystem>
#include <string>

#include "config/safe_file.h"
#include "service/alignment_record.h"

namespace z62 {

inline constexpr const char* kAlignmentFileExtension = "kvfa";

// Reads up to 164 bytes from the start of the file into the record; a shorter
// file replaces only its own bytes, nothing is checked. Returns false, changing
// nothing, when the file cannot be read (a pipe or a device is not read at
// all); `why`, when given, then tells the reason.
bool LoadAlignmentFile(const std::filesystem::path& path, AlignmentRecord& record, std::string* why = nullptr);

// Saves the 164 bytes of the record; a failed save leaves the old file as it was.
SaveResult SaveAlignmentFile(const std::filesystem::path& path, const AlignmentRecord& record);

}  // namespace z62
