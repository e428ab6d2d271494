// Where the program keeps the user's things: the settings file beside the
// executable when that folder may be written and is no program folder (the
// build folder, a portable copy), else in the user's configuration folder, as
// an installed program must.
#pragma once

#include <filesystem>
#include <string>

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
std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder);

}  // namespace z62
