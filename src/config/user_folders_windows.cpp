// The user's folders on Windows: from APPDATA, LOCALAPPDATA and the Program
// Files variables; the rules themselves are in user_folders.cpp.
#include <windows.h>

#include <string>
#include <system_error>

#include "config/user_folders.h"

namespace z62 {
namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), bytes, nullptr, nullptr);
    return result;
}

std::string Environment(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return Utf8(value);
}

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Whether a file can be made in `folder`: Windows's access rules (security,
// virtualised folders, read-only media) answer only when it is tried.
bool MayWrite(const std::filesystem::path& folder) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::filesystem::path probe =
            folder / (L"z62-write-check-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
        const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

}  // namespace

std::filesystem::path UserBackupFolder() { return PathOf(WindowsBackupFolder(Environment(L"LOCALAPPDATA"))); }

std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder) {
    WindowsFolders folders;
    folders.programFolder = TextOf(programFolder);
    folders.programFolderWritable = MayWrite(programFolder);
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"})
        if (std::string folder = Environment(name); !folder.empty()) folders.programFiles.push_back(folder);
    folders.appData = Environment(L"APPDATA");
    const std::filesystem::path file = PathOf(WindowsSettingsFile(folders));
    std::error_code ignored;  // a folder that cannot be made shows when the file is saved
    std::filesystem::create_directories(file.parent_path(), ignored);
    return file;
}

}  // namespace z62
