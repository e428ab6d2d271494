// Where the program keeps the user's things: the settings file beside the
// executable when that folder may be written and is no program folder (the
// build folder, a portable copy), else in the user's configuration folder, as
// an installed program must.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace z62 {

// `home` and `xdgConfigHome` as the environment gives them (empty when unset).
std::filesystem::path UserConfigFolder(const std::string& home, const std::string& xdgConfigHome);

// `home` and `xdgDataHome` as the environment gives them: <data home>/z62/backups,
// where the copies of radios are kept before they are written; empty when
// neither names a full path (no backup goes to a folder relative to wherever
// the program was started).
std::filesystem::path UserBackupFolder(const std::string& home, const std::string& xdgDataHome);
// The same from the environment.
std::filesystem::path UserBackupFolder();

// Whether `folder` is one of the system's program folders (/usr/bin and the
// like), where a package installs the programs.
bool IsSystemProgramFolder(const std::filesystem::path& folder);

// Whether `folder` is where installed programs live: a system program folder,
// or any other folder named "bin" (~/.local/bin after a per-user install,
// /opt/z62/bin), which a user may well write but which is no place for
// settings. The build's own bin folder (its parent holds the build's
// CMakeCache.txt) is not one: a program run from the build keeps its settings
// beside it.
bool IsProgramFolder(const std::filesystem::path& folder);

// The settings file "_config.ini" for a program in `programFolder`: beside it
// when the folder may be written and is not a program folder (the superuser
// may write /usr/bin, a user ~/.local/bin, but settings do not belong there),
// otherwise in UserConfigFolder(), which is created when missing. The window
// and z62ctl both ask here.
// On Windows: beside the program when its folder may be written and lies in
// no Program Files folder, otherwise %APPDATA%\z62\_config.ini.
std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder);

// The rules of Windows, as plain functions of what the system tells, so that
// they can be checked on any system. Paths are Windows paths as text (UTF-8),
// either slash, any letter case.
struct WindowsFolders {
    std::string programFolder;                // where the running program lies
    bool programFolderWritable = false;       // a file could be made there
    std::vector<std::string> programFiles;    // %ProgramFiles%, %ProgramFiles(x86)%, %ProgramW6432%
    std::string appData;                      // %APPDATA%
};

// "C:\..." or "\\server\share\...".
bool IsAbsoluteWindowsPath(const std::string& path);
// Whether `path` is `folder` or lies below it (`folder` absolute).
bool IsInWindowsFolder(const std::string& path, const std::string& folder);
// The settings file: <program folder>\_config.ini for a portable copy, else
// <APPDATA>\z62\_config.ini; beside the program also when APPDATA names no
// full path, as nowhere else is left.
std::string WindowsSettingsFile(const WindowsFolders& folders);
// <LOCALAPPDATA>\z62\backups; empty when LOCALAPPDATA names no full path.
std::string WindowsBackupFolder(const std::string& localAppData);

}  // namespace z62
