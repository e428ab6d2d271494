// The user's folders: the rules that need no system call, for every system.
#include "config/user_folders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "config/settings.h"

namespace z62 {
namespace {

// A Windows path as text, compared as Windows compares it: either slash, no
// trailing slash, letters in one case.
std::string WindowsKey(const std::string& path) {
    std::string key = path;
    for (char& c : key) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (key.size() > 3 && key.back() == '\\') key.pop_back();  // "C:\" keeps its slash
    return key;
}

std::string WindowsJoin(const std::string& folder, std::initializer_list<const char*> names) {
    std::string path = folder;
    for (const char* name : names) {
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        path += name;
    }
    return path;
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

bool IsAbsoluteWindowsPath(const std::string& path) {
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool share = path.size() >= 3 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/') &&
                       path[2] != '\\' && path[2] != '/';
    return drive || share;
}

bool IsInWindowsFolder(const std::string& path, const std::string& folder) {
    if (!IsAbsoluteWindowsPath(folder)) return false;
    const std::string inner = WindowsKey(path), outer = WindowsKey(folder);
    if (inner == outer) return true;
    const std::string prefix = outer.back() == '\\' ? outer : outer + '\\';
    return inner.rfind(prefix, 0) == 0;
}

std::string WindowsSettingsFile(const WindowsFolders& folders) {
    const bool inProgramFiles =
        std::any_of(folders.programFiles.begin(), folders.programFiles.end(),
                    [&](const std::string& programFiles) { return IsInWindowsFolder(folders.programFolder, programFiles); });
    const bool besideTheProgram = folders.programFolderWritable && !inProgramFiles;
    // Without a usable APPDATA (a broken account) the program's own folder is
    // the only place left; a save there that fails says so.
    if (besideTheProgram || !IsAbsoluteWindowsPath(folders.appData))
        return WindowsJoin(folders.programFolder, {kSettingsFileName});
    return WindowsJoin(folders.appData, {"z62", kSettingsFileName});
}

std::string WindowsBackupFolder(const std::string& localAppData) {
    // A relative folder would land wherever the program happens to be started.
    if (!IsAbsoluteWindowsPath(localAppData)) return {};
    return WindowsJoin(localAppData, {"z62", "backups"});
}

}  // namespace z62
