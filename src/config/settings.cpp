// The settings file.
#include "config/settings.h"

#include <algorithm>

#include "config/ini_file.h"

namespace z62 {
namespace {

// Section names of the settings file; the reader and the writers below go through these same
// constants, so a key written in one section is found there again.
constexpr const char* kConfig = "config";
constexpr const char* kControl = "control";
constexpr const char* kBand = "Band";
constexpr const char* kPorts = "ports";
constexpr const char* kRecent = "recent";
constexpr const char* kWindow = "window";
// Larger than any desktop of today; a value beyond it is not a place a window was.
constexpr long long kWindowCoordinateLimit = 100000;
constexpr const char* kStringSections[] = {"chs", "cht", "eng"};

// Example: Numbered("ChSG_Col", 3) gives "ChSG_Col3". Grid keys are counted from 0, COM and File
// keys from 1.
std::string Numbered(const char* prefix, std::size_t n) { return prefix + std::to_string(n); }
// The preset index counts from 0 and the key from 1: PresetKey(0, "min") gives "band-1 min".
std::string PresetKey(std::size_t preset, const char* end) {
    return "band-" + std::to_string(preset + 1) + " " + end;
}

// The channel grid's default widths before it had a Name column. A file saved
// then still holds them where the user never dragged a column: those take
// today's defaults, narrower where the texts leave room, so that the Name
// column fits in the window beside the others.
constexpr std::array<int, 12> kWidthsBeforeNames = {30, 64, 64, 74, 74, 64, 64, 80, 74, 74, 70, 90};

// A missing or unreadable key takes the fallback at the same index, so all N entries are filled
// even from a file that holds fewer keys.
template <std::size_t N>
void ReadSizes(const IniFile& ini, const char* prefix, std::array<int, N>& sizes, const std::array<int, N>& fallback) {
    for (std::size_t i = 0; i < N; ++i)
        sizes[i] = static_cast<int>(ini.ReadInteger(kControl, Numbered(prefix, i), fallback[i]));
}

template <std::size_t N>
void WriteSizes(IniFile& ini, const char* prefix, const std::array<int, N>& sizes) {
    for (std::size_t i = 0; i < N; ++i) ini.WriteInteger(kControl, Numbered(prefix, i), sizes[i]);
}

// The four prefixes must stay the same as those ApplySettings reads, or saved sizes would never be
// read back.
void WriteGrid(IniFile& ini, const GridSizes& grid) {
    WriteSizes(ini, "ChSG_Row", grid.channelRowHeights);
    WriteSizes(ini, "ChSG_Col", grid.channelColumnWidths);
    WriteSizes(ini, "DtmfAbSG_Row", grid.addrBookRowHeights);
    WriteSizes(ini, "DtmfAbSG_Col", grid.addrBookColumnWidths);
}

// "band Selete" is the key as it stands; ApplySettings reads the same spelling.
void WriteCurrentBand(IniFile& ini, const ConfigState& state) {
    ini.WriteInteger(kBand, "band Selete", state.bandSelect);
    ini.WriteInteger(kBand, "band min", state.curBandMin);
    ini.WriteInteger(kBand, "band max", state.curBandMax);
}

// SlowStart is never written here, so whatever the user put in the file stays when a read file is
// saved again.
void WriteConfigSection(IniFile& ini, const ConfigState& state) {
    ini.WriteInteger(kConfig, "Port", state.comPort);
    ini.WriteInteger(kConfig, "Language", state.language);
    ini.WriteBool(kConfig, "AutoSeachPort", state.autoSearchPort);
    ini.WriteBool(kConfig, "BackupBeforeWrite", state.backupBeforeWrite);
    ini.WriteBool(kConfig, "VerifyAfterWrite", state.verifyAfterWrite);
    ini.WriteBool(kConfig, "PreviewBeforeWrite", state.previewBeforeWrite);
}

// A complete new file, every key in its place.
IniFile NewSettings(const ConfigState& state) {
    IniFile ini;
    WriteConfigSection(ini, state);
    // A new file gets the default grid sizes and preset bands, not values from `state`.
    WriteGrid(ini, kDefaultGridSizes);
    for (std::size_t i = 0; i < kDefaultBands.size(); ++i) {
        ini.WriteInteger(kBand, PresetKey(i, "min"), kDefaultBands[i].min);
        ini.WriteInteger(kBand, PresetKey(i, "max"), kDefaultBands[i].max);
    }
    WriteCurrentBand(ini, state);
    // Each language section gets AppName and Company set to a single space.
    for (const char* section : kStringSections) {
        ini.Write(section, "AppName", " ");
        ini.Write(section, "Company", " ");
    }
    // The ports section starts empty, so each COM key later reads as an empty string.
    ini.AddSection(kPorts);
    return ini;
}

// The first of two equal names wins and order is kept: File1=a, File2=a, File3=b gives {a, b}.
void AddRecentFileAtEnd(std::vector<std::string>& list, const std::string& file) {
    if (std::find(list.begin(), list.end(), file) == list.end() && list.size() < kRecentFileCount) list.push_back(file);
}

std::optional<WindowPlace> ReadWindowPlace(const IniFile& ini) {
    // A key missing or not a number reads as a value outside every range: no place.
    constexpr long long kNone = -2 * kWindowCoordinateLimit;
    // kNone is -200000, which fails every bound below.
    const long long left = ini.ReadInteger(kWindow, "Left", kNone);
    const long long top = ini.ReadInteger(kWindow, "Top", kNone);
    const long long width = ini.ReadInteger(kWindow, "Width", kNone);
    const long long height = ini.ReadInteger(kWindow, "Height", kNone);
    // Both bounds are inclusive: a width of 1 and a left of -100000 are both accepted, while a
    // width of 0 gives no place.
    const auto within = [](long long value, long long low) { return value >= low && value <= kWindowCoordinateLimit; };
    if (!within(width, 1) || !within(height, 1) || !within(left, -kWindowCoordinateLimit) ||
        !within(top, -kWindowCoordinateLimit))
        return std::nullopt;
    // Every value has passed the bounds check and lies within ±100000, so it fits in an int.
    // Maximized is read only once a place is known.
    return WindowPlace{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height),
                       ini.ReadBool(kWindow, "Maximized", false)};
}

// Values are written unchecked; a later ReadWindowPlace drops any that lie out of range.
void WriteWindowPlace(IniFile& ini, const WindowPlace& place) {
    ini.WriteInteger(kWindow, "Left", place.left);
    ini.WriteInteger(kWindow, "Top", place.top);
    ini.WriteInteger(kWindow, "Width", place.width);
    ini.WriteInteger(kWindow, "Height", place.height);
    ini.WriteBool(kWindow, "Maximized", place.maximized);
}

// Every field gets a value, either from the file or from a default. The language default here is
// 1, whereas LoadSettings uses kLanguageOfTheSystem when there is no file.
void ApplySettings(const IniFile& ini, ConfigState& state, ProgramSettings& settings) {
    state.comPort = static_cast<int>(ini.ReadInteger(kConfig, "Port", 1));
    state.language = static_cast<int>(ini.ReadInteger(kConfig, "Language", 1));
    state.autoSearchPort = ini.ReadBool(kConfig, "AutoSeachPort", true);
    // Only the user writes it into the file; the program reads it and keeps it as it is.
    state.slowStart = ini.ReadBool(kConfig, "SlowStart", false);
    state.backupBeforeWrite = ini.ReadBool(kConfig, "BackupBeforeWrite", true);
    state.verifyAfterWrite = ini.ReadBool(kConfig, "VerifyAfterWrite", true);
    state.previewBeforeWrite = ini.ReadBool(kConfig, "PreviewBeforeWrite", true);
    ReadSizes(ini, "ChSG_Row", settings.grid.channelRowHeights, kDefaultGridSizes.channelRowHeights);
    ReadSizes(ini, "ChSG_Col", settings.grid.channelColumnWidths, kDefaultGridSizes.channelColumnWidths);
    // "ChSG_Col12" exists only in files that have the Name column. Without it, a width still equal
    // to its old default (64 at index 1, say) is taken as never dragged and set to today's
    // default.
    if (!ini.Value(kControl, Numbered("ChSG_Col", kWidthsBeforeNames.size()))) {
        for (std::size_t i = 0; i < kWidthsBeforeNames.size(); ++i)
            if (settings.grid.channelColumnWidths[i] == kWidthsBeforeNames[i])
                settings.grid.channelColumnWidths[i] = kDefaultGridSizes.channelColumnWidths[i];
    }
    ReadSizes(ini, "DtmfAbSG_Row", settings.grid.addrBookRowHeights, kDefaultGridSizes.addrBookRowHeights);
    ReadSizes(ini, "DtmfAbSG_Col", settings.grid.addrBookColumnWidths, kDefaultGridSizes.addrBookColumnWidths);
    for (std::size_t i = 0; i < kDefaultBands.size(); ++i) {
        state.iniBands[i].min = static_cast<std::uint32_t>(ini.ReadInteger(kBand, PresetKey(i, "min"), kDefaultBands[i].min));
        state.iniBands[i].max = static_cast<std::uint32_t>(ini.ReadInteger(kBand, PresetKey(i, "max"), kDefaultBands[i].max));
    }
    state.bandSelect = static_cast<int>(ini.ReadInteger(kBand, "band Selete", 4));
    state.curBandMin = static_cast<std::uint32_t>(ini.ReadInteger(kBand, "band min", kStartBand.min));
    state.curBandMax = static_cast<std::uint32_t>(ini.ReadInteger(kBand, "band max", kStartBand.max));
    // ports[0] comes from COM1, ports[1] from COM2, and so on; a missing key gives "".
    for (std::size_t i = 0; i < settings.ports.size(); ++i)
        settings.ports[i] = ini.Value(kPorts, Numbered("COM", i + 1)).value_or("");
    // Cleared first so that the list holds only what this file names, with empty keys skipped.
    settings.recentFiles.clear();
    for (std::size_t i = 1; i <= kRecentFileCount; ++i) {
        const std::string file = ini.Value(kRecent, Numbered("File", i)).value_or("");
        if (!file.empty()) AddRecentFileAtEnd(settings.recentFiles, file);
    }
    settings.lastFolder = ini.Value(kRecent, "Folder").value_or("");
    settings.window = ReadWindowPlace(ini);
}

// All kRecentFileCount keys are written, with unused slots set to "". With two files, File1 and
// File2 are set and every later File key is emptied, clearing entries left from a longer list.
void WriteRecentFiles(IniFile& ini, const std::vector<std::string>& list) {
    // A name with a line end in it cannot be one line of the file: it is left
    // out, never split into lines that would read as other keys or sections.
    std::vector<std::string> files;
    for (const std::string& file : list)
        if (file.find_first_of("\r\n") == std::string::npos) files.push_back(file);
    for (std::size_t i = 1; i <= kRecentFileCount; ++i)
        ini.Write(kRecent, Numbered("File", i), i <= files.size() ? files[i - 1] : std::string());
}

void WriteLastFolder(IniFile& ini, const std::string& folder) {
    if (folder.find_first_of("\r\n") != std::string::npos) return;  // cannot be one line: the old one stays
    ini.Write(kRecent, "Folder", folder);
}

// `ini` is filled only when `result` is Read; otherwise it stays empty.
struct IniRead {
    SettingsRead result;
    IniFile ini;
};

IniRead ReadIni(const std::filesystem::path& file) {
    // A file larger than kMaxTextFileBytes is refused, not cut short, so it comes back as
    // Unreadable.
    const FileBytes bytes = ReadRegularFile(file, kMaxTextFileBytes, WhenLonger::Refuse);
    if (!bytes) return {{bytes.missing ? SettingsRead::Missing : SettingsRead::Unreadable, bytes.error}, {}};
    const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()), bytes.bytes.size());
    return {{SettingsRead::Read, {}}, IniFile::Parse(text)};
}

// The whole text is saved through the temporary file; the result is passed on unchanged.
SaveResult WriteIni(const std::filesystem::path& file, const IniFile& ini) {
    const std::string text = ini.ToText();
    return SaveFileSafely(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

// Example: comPort 3 with found {5, 7} gives 5; with nothing found it gives 1.
int RepairedComPort(int comPort, const std::vector<int>& found) {
    if (std::find(found.begin(), found.end(), comPort) != found.end()) return comPort;
    return found.empty() ? 1 : found.front();
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder) {
    return programFolder / kSettingsFileName;
}

// `state` and `settings` change only when the file was read; on Missing or Unreadable they are
// left for the caller.
SettingsRead ReadSettingsFile(const std::filesystem::path& file, ConfigState& state, ProgramSettings& settings) {
    const IniRead read = ReadIni(file);
    if (read.result.state == SettingsRead::Read) ApplySettings(read.ini, state, settings);
    return read.result;
}

// A read file is applied as it stands. Otherwise the fields below and all of `settings` return to
// defaults, and only a missing file is then written anew.
SettingsRead LoadSettings(const std::filesystem::path& file, ConfigState& state, ProgramSettings& settings) {
    const SettingsRead read = ReadSettingsFile(file, state, settings);
    if (read.state == SettingsRead::Read) return read;
    state.comPort = 1;
    state.language = kLanguageOfTheSystem;
    state.autoSearchPort = true;
    state.iniBands = kDefaultBands;
    state.bandSelect = 4;
    state.curBandMin = kStartBand.min;
    state.curBandMax = kStartBand.max;
    settings = ProgramSettings{};
    if (read.state == SettingsRead::Unreadable) {
        // The user's presets, ports and language are in there; a default file must not replace them.
        settings.leaveFileAlone = true;
        return read;
    }
    // The outcome of this save is not checked; the caller still gets Missing.
    WriteIni(file, NewSettings(state));
    return read;
}

namespace {

// Starts from the file as it is on disk, so keys this program does not manage (presets, ports,
// SlowStart) survive a save. With `settings` null, only config, band and grid are written.
SaveResult SaveSettingsWith(const std::filesystem::path& file, const ConfigState& state, const GridSizes& grid,
                            const ProgramSettings* settings) {
    IniRead read = ReadIni(file);
    if (read.result.state == SettingsRead::Unreadable)
        return SaveResult{false, "cannot read it (" + read.result.error + "), so it is left as it is"};
    // NewSettings already holds the config section and current band from `state`, so the Read
    // branch below is not needed for a missing file.
    IniFile ini = read.result.state == SettingsRead::Missing ? NewSettings(state) : std::move(read.ini);
    if (read.result.state == SettingsRead::Read) {
        WriteConfigSection(ini, state);
        WriteCurrentBand(ini, state);
        WriteGrid(ini, grid);
    }
    // Written when there is a list or an existing section, so an emptied list clears old entries,
    // while a file without the section gets no empty keys.
    if (settings && (!settings->recentFiles.empty() || ini.HasSection(kRecent))) WriteRecentFiles(ini, settings->recentFiles);
    // The same rule for Folder: an empty folder is written only over one that is already there.
    if (settings && (!settings->lastFolder.empty() || ini.Value(kRecent, "Folder")))
        WriteLastFolder(ini, settings->lastFolder);
    // No window place means the old keys, if any, stay as they were.
    if (settings && settings->window) WriteWindowPlace(ini, *settings->window);
    return WriteIni(file, ini);
}

}  // namespace

// The file moves to the front and its older copy is dropped: {a, b, c} with b added gives {b, a,
// c}, and the list is then cut to kRecentFileCount.
void AddRecentFile(std::vector<std::string>& list, const std::string& file) {
    std::erase(list, file);
    list.insert(list.begin(), file);
    if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
}

// Leaves the recent files, folder and window keys as they are in the file.
SaveResult SaveSettings(const std::filesystem::path& file, const ConfigState& state, const GridSizes& grid) {
    return SaveSettingsWith(file, state, grid, nullptr);
}

SaveResult SaveSettings(const std::filesystem::path& file, const ConfigState& state, const ProgramSettings& settings) {
    return SaveSettingsWith(file, state, settings.grid, &settings);
}

}  // namespace z62
