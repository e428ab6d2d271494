// Fuzzes the settings file: the input is the file, with any line ends (LF,
// CRLF, a CR alone, or a mixture). A file read and saved with the values read
// keeps every key of every section, and every section header and key=value
// line the save does not write stays there as it was; the keys the save writes
// hold the values read, and a second save changes no byte.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "config/ini_file.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "ini_outline.h"
#include "scratch_file.h"
#include "unusual_paths.h"
#include "state_compare.h"

namespace {

using z62::fuzz::IniOutline;

// A key that SaveSettings owns: its section, its name and the exact text the save must leave as
// its value. FindWritten matches section and key without regard to case.
struct WrittenKey {
    std::string section;
    std::string key;
    std::string value;  // the text the save must leave there
};

// Appends one "control" key per element, named by the prefix and the zero-based index; prefix
// "ChSG_Row" with sizes {20, 30} gives ChSG_Row0=20 and ChSG_Row1=30.
template <std::size_t N>
void AddSizes(std::vector<WrittenKey>& keys, const char* prefix, const std::array<int, N>& sizes) {
    for (std::size_t i = 0; i < N; ++i) keys.push_back({"control", prefix + std::to_string(i), std::to_string(sizes[i])});
}

// The keys SaveSettings writes, with the values it was given: the recent files
// only when there are some or the file had their section.
std::vector<WrittenKey> KeysTheSaveWrites(const z62::ConfigState& state, const z62::ProgramSettings& settings,
                                          bool hadRecentSection) {
    const z62::GridSizes& grid = settings.grid;
    std::vector<WrittenKey> keys = {
        {"config", "Port", std::to_string(state.comPort)},
        {"config", "Language", std::to_string(state.language)},
        {"config", "AutoSeachPort", state.autoSearchPort ? "1" : "0"},
        {"config", "BackupBeforeWrite", state.backupBeforeWrite ? "1" : "0"},
        {"config", "VerifyAfterWrite", state.verifyAfterWrite ? "1" : "0"},
        {"config", "PreviewBeforeWrite", state.previewBeforeWrite ? "1" : "0"},
        {"Band", "band Selete", std::to_string(state.bandSelect)},
        {"Band", "band min", std::to_string(state.curBandMin)},
        {"Band", "band max", std::to_string(state.curBandMax)},
    };
    AddSizes(keys, "ChSG_Row", grid.channelRowHeights);
    AddSizes(keys, "ChSG_Col", grid.channelColumnWidths);
    AddSizes(keys, "DtmfAbSG_Row", grid.addrBookRowHeights);
    AddSizes(keys, "DtmfAbSG_Col", grid.addrBookColumnWidths);
    // The recent keys are numbered from 1, and slots past the end of the list are expected to be
    // written as empty text. With two recent paths, File1 and File2 hold them and every later slot
    // up to kRecentFileCount holds "".
    if (!settings.recentFiles.empty() || hadRecentSection)
        for (std::size_t i = 0; i < z62::kRecentFileCount; ++i)
            keys.push_back({"recent", "File" + std::to_string(i + 1),
                            i < settings.recentFiles.size() ? settings.recentFiles[i] : std::string()});
    // Window keys count as owned only when the settings hold a window place; otherwise any window
    // keys the file had must come back unchanged.
    if (const auto& place = settings.window) {
        keys.push_back({"window", "Left", std::to_string(place->left)});
        keys.push_back({"window", "Top", std::to_string(place->top)});
        keys.push_back({"window", "Width", std::to_string(place->width)});
        keys.push_back({"window", "Height", std::to_string(place->height)});
        keys.push_back({"window", "Maximized", place->maximized ? "1" : "0"});
    }
    return keys;
}

// Linear search returning the first match or nullptr. Because case is ignored in both names, a
// file line "PORT" under "[Config]" counts as the owned config/Port key.
const WrittenKey* FindWritten(const std::vector<WrittenKey>& written, std::string_view section, std::string_view key) {
    for (const WrittenKey& w : written)
        if (z62::fuzz::SameNameIgnoringCase(w.section, section) && z62::fuzz::SameNameIgnoringCase(w.key, key)) return &w;
    return nullptr;
}

bool SameGrid(const z62::GridSizes& a, const z62::GridSizes& b) {
    return a.channelRowHeights == b.channelRowHeights && a.channelColumnWidths == b.channelColumnWidths &&
           a.addrBookRowHeights == b.addrBookRowHeights && a.addrBookColumnWidths == b.addrBookColumnWidths;
}

// Two empty places are equal and an empty one never equals a set one; only two set places are
// compared field by field.
bool SameWindowPlace(const std::optional<z62::WindowPlace>& a, const std::optional<z62::WindowPlace>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->left == b->left && a->top == b->top && a->width == b->width && a->height == b->height &&
           a->maximized == b->maximized;
}

// Compares member by member, so the ports and leaveFileAlone, which the save's key list does not
// cover, must also survive a read unchanged.
bool SameProgramSettings(const z62::ProgramSettings& a, const z62::ProgramSettings& b) {
    return SameGrid(a.grid, b.grid) && a.ports == b.ports && a.leaveFileAlone == b.leaveFileAlone &&
           a.recentFiles == b.recentFiles && SameWindowPlace(a.window, b.window);
}

// A state and settings unlike the defaults, so that a read that changes
// nothing is told from one that reads the defaults.
void Marked(z62::ConfigState& state, z62::ProgramSettings& settings) {
    state.comPort = 7;
    state.language = 2;
    state.autoSearchPort = false;
    state.backupBeforeWrite = false;
    state.verifyAfterWrite = false;
    state.previewBeforeWrite = false;
    state.bandSelect = 6;
    state.curBandMin = 111;
    state.curBandMax = 222;
    // The band table and the port name below are not among the keys the save writes; marking them
    // lets the unchanged-state checks cover them too.
    state.iniBands[2] = {333, 444};
    settings.grid.channelColumnWidths[3] = 555;
    settings.ports[4] = "/dev/marked";
    settings.recentFiles = {"/marked.Kvf"};
    settings.window = z62::WindowPlace{-77, 88, 999, 666, true};
}

void CheckKeysKept(const std::string& before, const std::string& after, const std::vector<WrittenKey>& written) {
    const z62::IniFile oldIni = z62::IniFile::Parse(before);
    const z62::IniFile newIni = z62::IniFile::Parse(after);
    const IniOutline oldOutline = z62::fuzz::OutlineOf(before);
    const IniOutline newOutline = z62::fuzz::OutlineOf(after);

    // Walking the keys of both files catches a key that the save added without owning it: such a
    // key has no old value, so its old and new values differ and the check fails.
    for (const IniOutline* outline : {&oldOutline, &newOutline})
        for (const IniOutline::Key& k : outline->keys) {
            if (const WrittenKey* w = FindWritten(written, k.section, k.key)) {
                FUZZ_REQUIRE(newIni.Value(w->section, w->key) == std::optional<std::string>(w->value),
                             "a key the save writes holds the value read");
                continue;
            }
            FUZZ_REQUIRE(oldIni.Value(k.section, k.key) == newIni.Value(k.section, k.key),
                         "a key the save does not write keeps its value");
        }
    // Every owned key must be present with its exact text, including those the original file
    // lacked.
    for (const WrittenKey& w : written)
        FUZZ_REQUIRE(newIni.Value(w.section, w.key) == std::optional<std::string>(w.value), "the save writes every key it owns");

    // Line for line: what the user wrote (comments after a header, spaces
    // around '=', keys the program does not know) comes back as it was.
    std::multiset<std::pair<std::string, std::string>> newLines;
    // A multiset, so duplicates count: two identical lines in the old file need two in the new
    // one, and each match found is erased so that it is used once.
    for (const IniOutline::Line& line : newOutline.lines) newLines.emplace(line.section, line.text);
    for (const IniOutline::Line& line : oldOutline.lines) {
        // Lines of owned keys are skipped because their text may change; header lines carry no key
        // and are always checked.
        if (!line.key.empty() && FindWritten(written, line.section, line.key)) continue;
        const auto found = newLines.find({line.section, line.text});
        FUZZ_REQUIRE(found != newLines.end(), "every header and key=value line the save does not write stays as it was");
        newLines.erase(found);
    }

    // The number of sections of each name must match, so the save neither merges repeated sections
    // nor writes one a second time.
    for (const std::string& section : oldOutline.sections) {
        const int oldCount = z62::fuzz::CountSections(oldOutline, section);
        FUZZ_REQUIRE(z62::fuzz::CountSections(newOutline, section) == oldCount,
                     "every section stays, and none is written twice");
    }
    // A section that is new in the saved file is allowed only when some owned key belongs to it.
    for (const std::string& section : newOutline.sections) {
        const bool writtenTo = std::any_of(written.begin(), written.end(), [&section](const WrittenKey& w) {
            return z62::fuzz::SameNameIgnoringCase(w.section, section);
        });
        FUZZ_REQUIRE(z62::fuzz::CountSections(oldOutline, section) > 0 || writtenTo,
                     "a save adds only the sections it writes to");
    }
}

// Each path from NotRegularFiles must not be read as settings and must leave the marked state and
// settings untouched. When the result is Unreadable, the save must refuse, and the path's type,
// taken without following links, must stay the same.
void CheckFilesThatCannotBeRead() {
    for (const auto& path : z62::fuzz::NotRegularFiles()) {
        z62::ConfigState state;
        z62::ProgramSettings settings;
        Marked(state, settings);
        const z62::ConfigState stateBefore = state;
        const z62::ProgramSettings settingsBefore = settings;
        const z62::SettingsRead read = z62::ReadSettingsFile(path, state, settings);
        FUZZ_REQUIRE(read.state != z62::SettingsRead::Read, "only a regular file is read");
        FUZZ_REQUIRE(z62::fuzz::SameState(state, stateBefore) && SameProgramSettings(settings, settingsBefore),
                     "a settings file that is not read changes nothing");
        if (read.state == z62::SettingsRead::Unreadable) {
            const auto typeBefore = std::filesystem::symlink_status(path).type();
            FUZZ_REQUIRE(!z62::SaveSettings(path, state, settings.grid), "a file that cannot be read is not saved over");
            FUZZ_REQUIRE(std::filesystem::symlink_status(path).type() == typeBefore, "a file that cannot be read stays");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    // The static initializer runs the check on the first input only; the comma operator turns its
    // void result into true.
    static const bool checkedOnce = (CheckFilesThatCannotBeRead(), true);
    (void)checkedOnce;

    // The same scratch file is written over for each input.
    const auto file = fuzz::Scratch().File("_config.ini");
    fuzz::WriteWholeFile(file, data, size);
    // The raw input as text, the reference for what the save must keep.
    const std::string before(reinterpret_cast<const char*>(data), size);

    ConfigState state;
    ProgramSettings settings;
    // Marked values before the read let a file that was not read be told apart from one that set
    // defaults.
    Marked(state, settings);
    const ConfigState stateBefore = state;
    const ProgramSettings settingsBefore = settings;
    const SettingsRead read = ReadSettingsFile(file, state, settings);
    // Any outcome other than Read ends the run once nothing is seen to have changed; only a file
    // that was read goes on to the save checks.
    if (read.state != SettingsRead::Read) {
        FUZZ_REQUIRE(fuzz::SameState(state, stateBefore) && SameProgramSettings(settings, settingsBefore),
                     "a settings file that is not read changes nothing");
        return 0;
    }

    // Saved as the window saves it, with the recent files.
    FUZZ_REQUIRE(SaveSettings(file, state, settings).ok, "a settings file that was read can be saved");
    const std::string afterFirstSave = fuzz::ReadWholeFile(file);
    // Whether the original text had a recent section decides whether the save is expected to write
    // the recent keys when the list is empty.
    CheckKeysKept(before, afterFirstSave, KeysTheSaveWrites(state, settings, IniFile::Parse(before).HasSection("recent")));

    // Fresh default objects, not marked ones, so that the values read back come from the saved
    // file alone.
    ConfigState stateAgain;
    ProgramSettings settingsAgain;
    FUZZ_REQUIRE(ReadSettingsFile(file, stateAgain, settingsAgain).state == SettingsRead::Read, "a saved file reads");
    FUZZ_REQUIRE(fuzz::SameState(stateAgain, state) && SameProgramSettings(settingsAgain, settings),
                 "a saved file reads back the values it was saved with");

    FUZZ_REQUIRE(SaveSettings(file, state, settings).ok, "a saved file can be saved again");
    // The second save must give the same bytes as the first: saving what was just saved changes
    // nothing.
    FUZZ_REQUIRE(fuzz::ReadWholeFile(file) == afterFirstSave, "a second save changes no byte");
    return 0;
}
