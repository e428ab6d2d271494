// Reading and writing whole files. A save goes to a temporary file in the same
// folder and replaces the old file only when every byte is written, so a failed
// save never destroys the old copy; a file the user may not write is never
// replaced. Reads take regular files only and never more than a set size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace z62 {

struct SaveResult {
    bool ok = false;
    std::string error;  // why the save failed; empty on success
    explicit operator bool() const { return ok; }
};

// Writes `bytes` as the file. Through a symbolic link the file it names is
// written (created when missing) and the link stays; on Windows a link or
// junction in the file's place is refused instead, as it may lead anywhere. An
// existing file that the user may not write (on Windows also one marked
// read-only), or that is not a regular file, is refused and stays.
SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Writes `bytes` as a new file: complete on the disk before it appears under
// its name, and never over a file that has that name already ("File exists").
SaveResult SaveNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The reasons of our own that a read or a save gives (the others are the system's).
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kLargerThan = "larger than ";  // followed by the size
// Ctrl+C, SIGTERM or SIGHUP came during the save: the temporary file was removed,
// the old file stays, and the signal is let through once the save has returned.
inline constexpr const char* kInterrupted = "interrupted";
// Windows: a file marked read-only, and a link (or junction) in the file's
// place, are refused and stay as they are.
inline constexpr const char* kReadOnly = "the file is read-only";
inline constexpr const char* kIsALink = "it is a link to another file, which a save does not follow";

// For tests: runs after the new file's last byte is on the disk, just before it takes the name.
void SetBeforeReplaceHookForTests(std::function<void()> hook);

// A channel list or a settings file larger than this is not one.
inline constexpr std::size_t kMaxTextFileBytes = 1024 * 1024;

// What to do with a file longer than the bytes asked for.
enum class WhenLonger {
    ReadStart,  // a record file: its first bytes are the record
    Refuse,     // a text file: reading a part of it would be wrong
};

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;  // why it was not read; empty on success
    bool missing = false;  // the file does not exist
    std::uintmax_t size = 0;  // the file's size when it was opened
    bool wrongSize = false;   // a record file that is not as long as its record
    explicit operator bool() const { return ok; }
};

// Reads a regular file of at most `maxBytes` (see WhenLonger). A pipe, a
// device or a folder is refused without waiting for it.
FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, WhenLonger longer);

// Reads a record file: a regular file of exactly `recordBytes`. Any other
// length is refused with `wrongSize` set and `size` telling the length, so
// that a half-copied file or a file of another kind is never taken for one.
FileBytes ReadRecordFile(const std::filesystem::path& path, std::size_t recordBytes);

// Shared by the files of each system (safe_file_posix.cpp, safe_file_windows.cpp).
namespace safe_file_detail {
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path);
SaveResult Failure(const std::string& why);
std::string SizeText(std::size_t bytes);
void RunBeforeReplaceHook();
// A read's answer from the `done` bytes read into result.bytes: more than
// `maxBytes` is refused or cut, as `longer` says.
FileBytes KeepReadBytes(FileBytes result, std::size_t done, std::size_t maxBytes, WhenLonger longer);
}  // namespace safe_file_detail

}  // namespace z62
