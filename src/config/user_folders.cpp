// The user's folders.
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

bool IsSystemProgramFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
    if (ec) real = folder;
    const std::string text = real.lexically_normal().string();
    for (const char* system : {"/bin", "/sbin", "/usr/bin", "/usr/sbin", "/usr/games", "/usr/local/bin",
                               "/usr/local/sbin", "/usr/local/games"})
        if (text == system) return true;
    return false;
}

bool IsProgramFolder(const std::filesystem::path& folder) {
    if (IsSystemProgramFolder(folder)) return true;
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
    if (ec) real = folder;
    real = real.lexically_normal();
    if (!real.has_filename()) real = real.parent_path();  // "bin/" is "bin"
    if (real.filename() != "bin") return false;
    return !std::filesystem::is_regular_file(real.parent_path() / "CMakeCache.txt", ec);
}

std::filesystem::path UserConfigFolder(const std::string& home, const std::string& xdgConfigHome) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    const std::filesystem::path base =
        !xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute()
            ? std::filesystem::path(xdgConfigHome)
            : std::filesystem::path(home) / ".config";
    return base / "z62";
}

std::filesystem::path UserBackupFolder(const std::string& home, const std::string& xdgDataHome) {
    // A relative folder would land wherever the program happens to be started.
    if (std::filesystem::path(xdgDataHome).is_absolute()) return std::filesystem::path(xdgDataHome) / "z62" / "backups";
    if (std::filesystem::path(home).is_absolute()) return std::filesystem::path(home) / ".local" / "share" / "z62" / "backups";
    return {};
}

std::filesystem::path UserBackupFolder() { return UserBackupFolder(Environment("HOME"), Environment("XDG_DATA_HOME")); }

std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder) {
    if (MayWrite(programFolder) && !IsProgramFolder(programFolder)) return SettingsFilePath(programFolder);
    const std::filesystem::path folder = UserConfigFolder(Environment("HOME"), Environment("XDG_CONFIG_HOME"));
    std::error_code ignored;  // a folder that cannot be made shows when the file is saved
    std::filesystem::create_directories(folder, ignored);
    return SettingsFilePath(folder);
}

}  // namespace z62
