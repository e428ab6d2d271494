// Whole-file reads and the save through a temporary file, on Windows. The new
// file is written beside the old one and takes its place with ReplaceFileW,
// which keeps the old file's attributes and security; a file that does not yet
// exist is moved into place with MoveFileExW. A read-only file, a folder, a
// device and a link are never replaced.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "config/safe_file.h"

namespace z62 {
namespace {

using safe_file_detail::Failure;
using safe_file_detail::SizeText;
using safe_file_detail::TemporaryNameBeside;

// The system's words for an error. The common ones take the same words as on
// every other system ("No such file or directory", "Permission denied"), so a
// message reads alike wherever the program runs; the others are Windows's own.
std::string ErrorText(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE: return std::strerror(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return std::strerror(EACCES);
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return std::strerror(EEXIST);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return "in use by another program";
        default: break;
    }
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length > 0 && text) {
        const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        result.resize(static_cast<std::size_t>(std::max(bytes, 0)));
        ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), bytes, nullptr, nullptr);
    }
    if (text) ::LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ' || result.back() == '.'))
        result.pop_back();
    return result.empty() ? "Windows error " + std::to_string(error) : result;
}

std::string LastError() { return ErrorText(::GetLastError()); }

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        if (!Valid()) return true;
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Why an existing file may not be replaced, or empty when it may; `exists` tells whether it is there.
std::string CheckReplaceable(const std::filesystem::path& target, bool& exists, DWORD& attributes) {
    exists = false;
    attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // A missing folder shows when the temporary file cannot be made there.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? std::string() : ErrorText(error);
    }
    exists = true;
    // A link (or a junction) is not followed onto the file it names, which may be anywhere.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return kIsALink;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return std::strerror(EISDIR);
    if (attributes & FILE_ATTRIBUTE_READONLY) return kReadOnly;
    // Opening it for writing, without changing it, asks the file's security
    // whether this user may write it, and finds a device under a file's name.
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.Valid()) return LastError();
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return kNotARegularFile;
    return {};
}

// A new file of our own beside `target`, for writing, or an invalid handle with the reason.
HANDLE CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp, std::string& why) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        temp = TemporaryNameBeside(target);
        const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            why = ErrorText(error);
            return INVALID_HANDLE_VALUE;
        }
    }
    why = std::strerror(EEXIST);
    return INVALID_HANDLE_VALUE;
}

// Writes every byte and makes sure they are on the disk before the file is used.
std::string WriteAndFlush(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return LastError();
        if (written == 0) return std::strerror(ENOSPC);
        done += written;
    }
    if (!::FlushFileBuffers(file)) return LastError();
    return {};
}

// Writes the temporary file beside `target`: its name, or the reason it failed (and nothing is left).
std::string WriteTemporary(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           std::filesystem::path& temp) {
    std::string why;
    Handle file(CreateTemporaryBeside(target, temp, why));
    if (!file.Valid()) return why;
    why = WriteAndFlush(file.Get(), bytes);
    if (!file.Close() && why.empty()) why = LastError();
    if (why.empty()) safe_file_detail::RunBeforeReplaceHook();
    if (!why.empty()) ::DeleteFileW(temp.c_str());
    return why;
}

}  // namespace

SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    bool exists = false;
    DWORD attributes = 0;
    if (const std::string why = CheckReplaceable(path, exists, attributes); !why.empty()) return Failure(why);
    std::filesystem::path temp;
    if (const std::string why = WriteTemporary(path, bytes, temp); !why.empty()) return Failure(why);
    // ReplaceFileW gives the new file the old one's attributes and security; a
    // failure leaves the old file under its name (no backup name is asked for).
    const bool replaced =
        exists ? ::ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
               : ::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temp.c_str());
        return Failure(ErrorText(error));
    }
    // The marks the user gave the file (hidden, say) stay, also where the
    // replacement does not carry them over itself (Wine's).
    constexpr DWORD kUserMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (exists && (attributes & kUserMarks) != 0) {
        const DWORD now = ::GetFileAttributesW(path.c_str());
        if (now != INVALID_FILE_ATTRIBUTES && (now & kUserMarks) != (attributes & kUserMarks))
            ::SetFileAttributesW(path.c_str(), (now & ~kUserMarks) | (attributes & kUserMarks));
    }
    return SaveResult{true, {}};
}

SaveResult SaveNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp;
    if (const std::string why = WriteTemporary(path, bytes, temp); !why.empty()) return Failure(why);
    // Without MOVEFILE_REPLACE_EXISTING a file of the same name, even one made a
    // moment ago by another run, stays as it is and the move fails.
    if (!::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temp.c_str());
        return Failure(ErrorText(error));
    }
    return SaveResult{true, {}};
}

FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, WhenLonger longer) {
    FileBytes result;
    // Backup semantics let a folder open too, so that it is told apart from a missing file.
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        result.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        result.error = ErrorText(error);
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        result.error = kNotARegularFile;  // a pipe, a serial port, NUL
        return result;
    }
    if (!::GetFileInformationByHandle(file.Get(), &info)) {
        result.error = LastError();
        return result;
    }
    result.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        result.error = std::strerror(EISDIR);
        return result;
    }
    if (longer == WhenLonger::Refuse && result.size > maxBytes) {
        result.error = kLargerThan + SizeText(maxBytes);
        return result;
    }
    // One byte more than allowed tells a file that grew while it was read.
    const std::size_t limit = maxBytes + 1;
    result.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(result.size + 1, limit)));
    std::size_t done = 0;
    while (done < limit) {
        if (done == result.bytes.size()) result.bytes.resize(std::min(limit, 2 * result.bytes.size()));
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - done, 1u << 20));
        if (!::ReadFile(file.Get(), result.bytes.data() + done, chunk, &got, nullptr))
            return FileBytes{false, {}, LastError(), false, result.size};
        if (got == 0) break;
        done += got;
    }
    return safe_file_detail::KeepReadBytes(std::move(result), done, maxBytes, longer);
}

}  // namespace z62
