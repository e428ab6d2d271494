// The settings file "_config.ini" beside the executable: port, language, port
// search, grid sizes, band presets and the current band, and our [ports] map
// from COM1..COM9 to device paths.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_state.h"
#include "config/safe_file.h"

namespace z62 {

struct GridSizes {
    std::array<int, 17> channelRowHeights;
    std::array<int, 13> channelColumnWidths;  // the last is the Name column's
    std::array<int, 17> addrBookRowHeights;
    std::array<int, 3> addrBookColumnWidths;
};

inline constexpr GridSizes kDefaultGridSizes = {
    {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
    {30, 64, 64, 72, 72, 58, 64, 72, 58, 70, 70, 68, 66},
    {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
    {30, 70, 130},
};

// Where the main window was and how large, in the desktop's coordinates: the
// top left corner of the frame the desktop draws around it, and the size of
// its inside; when maximised, the place it goes back to. Section [window]:
// Left, Top, Width, Height, Maximized.
struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

// Device paths for COM1..COM9 (index 0 is COM1); empty where the file names none.
using PortPaths = std::array<std::string, 9>;

struct ProgramSettings {
    GridSizes grid = kDefaultGridSizes;
    PortPaths ports{};
    // Set when the file exists but could not be read: the program then runs on
    // the defaults and leaves the file exactly as it is, at exit too.
    bool leaveFileAlone = false;
    // The files opened or saved last, newest first (section [recent], File1..File5).
    std::vector<std::string> recentFiles;
    // The folder of the file last chosen in a file dialog (section [recent], Folder); empty for none.
    std::string lastFolder;
    // The main window's place when it was last closed; none before the first close,
    // nor when the file holds no size or a size no screen has.
    std::optional<WindowPlace> window;
};

inline constexpr std::size_t kRecentFileCount = 5;

// `file` at the front of the list, once, the list cut to kRecentFileCount.
void AddRecentFile(std::vector<std::string>& list, const std::string& file);

// What reading the settings file found.
struct SettingsRead {
    enum State { Read, Missing, Unreadable } state = Missing;
    std::string error;  // why an existing file could not be read
};

// The stored port when it is among the ports found, else the first found, else
// 1: what the port dialog shows checked. The stored port itself stays.
int RepairedComPort(int comPort, const std::vector<int>& found);

inline constexpr const char* kSettingsFileName = "_config.ini";
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);

// Reads the settings file; when it is missing, creates it with the defaults.
// The stored port is taken as it is, whether its device is there or not. A
// file that exists but cannot be read (no permission, not a regular file,
// larger than 1 MB) gives the defaults, is not written, and sets
// `settings.leaveFileAlone`.
SettingsRead LoadSettings(const std::filesystem::path& file, ConfigState& state, ProgramSettings& settings);

// Reads an existing settings file without creating, probing or changing
// anything; `state` and `settings` change only when the file was read.
SettingsRead ReadSettingsFile(const std::filesystem::path& file, ConfigState& state, ProgramSettings& settings);

// Writes port, language, port search, band and grid sizes into the file; the
// presets, the [ports] map and everything else in it stay. A missing file is
// written anew, with the default grid sizes; a file that exists but cannot be
// read is refused and stays as it is.
SaveResult SaveSettings(const std::filesystem::path& file, const ConfigState& state, const GridSizes& grid);
// The same with the list of recent files, the last folder and the window's place; a name that
// holds a line end cannot be stored in the file and is left out of it.
SaveResult SaveSettings(const std::filesystem::path& file, const ConfigState& state, const ProgramSettings& settings);

}  // namespace z62
