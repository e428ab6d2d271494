// The user's folders on a POSIX system: from HOME and the XDG variables.
#include "config/user_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "config/settings.h"

namespace z62 {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool MayWrite(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

std::filesystem::path UserBackupFolder() { return UserBackupFolder(Environment("HOME"), Environment("XDG_DATA_HOME")); }

std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder) {
    if (MayWrite(programFolder) && !IsProgramFolder(programFolder)) return SettingsFilePath(programFolder);
    const std::filesystem::path folder = UserConfigFolder(Environment("HOME"), Environment("XDG_CONFIG_HOME"));
    std::error_code ignored;  // a folder that cannot be made shows when the file is saved
    std::filesystem::create_directories(folder, ignored);
    return SettingsFilePath(folder);
}

}  // namespace z62
