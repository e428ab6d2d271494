// The settings file: first start, existing files with odd values, the port
// kept as stored, and what a save writes or leaves alone.
#include <gtest/gtest.h>
#ifndef _WIN32  // for the tests of POSIX alone
#include <sys/stat.h>
#endif

#include <functional>

#include "config/ini_file.h"
#include "config/settings.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "unprivileged_user.h"
#endif

namespace z62 {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteAll;

TEST(SettingsTest, FirstStartCreatesTheFileWithEveryDefault) {
    TempFolder folder;
    const auto file = SettingsFilePath(folder.path());
    EXPECT_EQ(file.filename(), "_config.ini");
    // Values set before loading are not kept. The missing file is created, and the language, port
    // 7 and the 500-pixel column all take their defaults.
    ConfigState state;
    state.language = 0;
    state.comPort = 7;
    ProgramSettings settings;
    settings.grid.channelColumnWidths[3] = 500;
    LoadSettings(file, state, settings);

    // The new file matches the fixture byte for byte, so any change to a default or to the order
    // of keys shows here.
    EXPECT_EQ(ReadText(file), ReadText(std::filesystem::path(Z62_FIXTURES) / "new_settings.ini"));
    EXPECT_EQ(state.comPort, 1);
    // A first start follows the system language rather than any one of the three.
    EXPECT_EQ(state.language, kLanguageOfTheSystem);
    EXPECT_TRUE(state.autoSearchPort);
    EXPECT_EQ(state.curBandMin, 400000000u);
    EXPECT_EQ(state.curBandMax, 480000000u);
    EXPECT_EQ(state.bandSelect, 4);
    EXPECT_EQ(settings.grid.channelColumnWidths[3], 72);
}

TEST(SettingsTest, MissingKeysAndNonNumbersTakeTheirDefaults) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    // Every kind of odd value appears here: a word for the language, 4294967296 (2^32) for a flag,
    // an empty row height, "x" and 5000000000 for band ends, and band-1 with its max left out.
    WriteAll(file,
             "[config]\r\nLanguage=abc\r\nPort=2\r\nAutoSeachPort=4294967296\r\n[control]\r\nChSG_Col1=99\r\n"
             "ChSG_Row0=\r\n[Band]\r\nband-1 min=137000000\r\nband min=137000000\r\nband max=x\r\n"
             "band-2 max=5000000000\r\n");
    ConfigState state;
    ProgramSettings settings;
    LoadSettings(file, state, settings);
    // Language "abc" is no number and gives 1, not the system language of a first start.
    EXPECT_EQ(state.language, 1);
    EXPECT_EQ(state.comPort, 2);
    // 4294967296 is one past the 32-bit range and is not read as a wrapped 0: the default, true,
    // stays.
    EXPECT_TRUE(state.autoSearchPort);
    EXPECT_EQ(settings.grid.channelColumnWidths[1], 99);
    // Col2 is absent and takes its default of 64; Row0 is empty and takes 20.
    EXPECT_EQ(settings.grid.channelColumnWidths[2], 64);
    EXPECT_EQ(settings.grid.channelRowHeights[0], 20);
    EXPECT_EQ(state.iniBands[0].min, 137000000u);
    // band-1 min was given but its max was not, so only the missing half takes its default.
    EXPECT_EQ(state.iniBands[0].max, 174000000u);
    EXPECT_EQ(state.curBandMin, 137000000u);
    // "band max=x" is no number, so the current band keeps its default top of 480000000 while its
    // bottom takes 137000000 from the file.
    EXPECT_EQ(state.curBandMax, 480000000u);
    EXPECT_EQ(state.iniBands[1].max, 490000000u) << "a value beyond 32 bits is not taken";
}

TEST(SettingsTest, ALanguageOutsideTheThreeIsKeptAsItIs) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    // 7 names none of the three languages; it is read and saved back unchanged rather than reset.
    WriteAll(file, "[config]\nLanguage=7\n");
    ConfigState state;
    ProgramSettings settings;
    LoadSettings(file, state, settings);
    EXPECT_EQ(state.language, 7);
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));
    EXPECT_EQ(IniFile::Parse(ReadText(file)).ReadInteger("config", "Language", 0), 7);
}

// The user's port stays as stored, plugged in or not: a cable plugged in later
// is found on it. Only the port dialog shows another one when it is not there.
TEST(SettingsTest, TheStoredPortIsKeptAndTheDialogsChoiceIsTheFirstFoundOrOne) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    WriteAll(file, "[config]\nPort=3\n");
    ConfigState state;
    ProgramSettings settings;
    LoadSettings(file, state, settings);
    // Port 3 is kept as stored, with no check that a device is there.
    EXPECT_EQ(state.comPort, 3);
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));
    EXPECT_EQ(IniFile::Parse(ReadText(file)).ReadInteger("config", "Port", 0), 3);

    struct Case {
        int stored;
        std::vector<int> found;
        int result;
    };
    // Worked cases: a stored 5 not among {2, 3} gives the first found, 2, and nothing found gives
    // 1. A stored 3 that is found stays 3, and a stored 0 gives the one found, 9.
    for (const Case& c : {Case{5, {2, 3}, 2}, Case{5, {}, 1}, Case{3, {2, 3}, 3}, Case{0, {9}, 9}})
        EXPECT_EQ(RepairedComPort(c.stored, c.found), c.result) << "stored " << c.stored;
}

TEST(SettingsTest, SaveChangesItsKeysAndKeepsPresetsPortsAndEverythingElse) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    // A user's file with a comment, a key of their own, a band-2 preset and a [ports] section, one
    // entry written with spaces around the sign.
    WriteAll(file,
             "; kept comment\n[config]\nPort=1\nLanguage=1\nAutoSeachPort=1\nOwnKey=own value\n"
             "[Band]\nband-2 min=401000000\nband-2 max=470000000\n"
             "[ports]\nCOM3=/dev/ttyUSB0\nCOM1 = /dev/ttyS4\n");
    ConfigState state;
    ProgramSettings settings;
    LoadSettings(file, state, settings);
    // COMn maps to ports[n-1], and the spaced "COM1 = " line is read too. A port not listed stays
    // empty.
    EXPECT_EQ(settings.ports[2], "/dev/ttyUSB0");
    EXPECT_EQ(settings.ports[0], "/dev/ttyS4");
    EXPECT_EQ(settings.ports[1], "");

    state.language = 0;
    state.comPort = 4;
    state.autoSearchPort = false;
    state.curBandMin = 136000000;
    state.curBandMax = 174000000;
    state.bandSelect = 0;
    state.iniBands[1] = {1, 2};  // never written into an existing file
    settings.grid.channelColumnWidths[11] = 123;
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));

    const std::string text = ReadText(file);
    const IniFile ini = IniFile::Parse(text);
    // The keys the program owns take the new values.
    EXPECT_EQ(ini.ReadInteger("config", "Language", -1), 0);
    EXPECT_EQ(ini.ReadInteger("config", "Port", -1), 4);
    EXPECT_EQ(ini.ReadInteger("config", "AutoSeachPort", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Band", "band Selete", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Band", "band min", -1), 136000000);
    EXPECT_EQ(ini.ReadInteger("Band", "band max", -1), 174000000);
    EXPECT_EQ(ini.ReadInteger("control", "ChSG_Col11", -1), 123);
    // The stored band-2 preset is not overwritten by iniBands[1], and band-1 min, absent before,
    // is not added.
    EXPECT_EQ(ini.ReadInteger("Band", "band-2 min", -1), 401000000);
    EXPECT_FALSE(ini.Value("Band", "band-1 min").has_value());
    // Text the program does not own survives byte for byte, the [ports] lines included with their
    // spacing.
    EXPECT_NE(text.find("; kept comment\n"), std::string::npos);
    EXPECT_NE(text.find("OwnKey=own value\n"), std::string::npos);
    EXPECT_NE(text.find("[ports]\nCOM3=/dev/ttyUSB0\nCOM1 = /dev/ttyS4\n"), std::string::npos);
}

// A file saved before the grid had its Name column holds the old default
// widths: those the user never dragged take today's, so that the Name column
// fits beside them; a width the user chose stays, and so does every width of a
// file saved since.
TEST(SettingsTest, OldDefaultColumnWidthsMakeRoomForTheNameColumn) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    std::string before = "[control]\n";
    // Twelve widths as saved before column 12 existed. Column 7 holds 100 instead of its old 80,
    // standing for a width the user dragged.
    const int oldWidths[] = {30, 64, 64, 74, 74, 64, 64, 80, 74, 74, 70, 90};
    for (int i = 0; i < 12; ++i)
        before += "ChSG_Col" + std::to_string(i) + "=" + std::to_string(i == 7 ? 100 : oldWidths[i]) + "\n";
    for (const bool savedSince : {false, true}) {
        // Without ChSG_Col12 the file counts as old. With it, the file counts as saved since, and
        // each width is taken as stored.
        WriteAll(file, before + (savedSince ? "ChSG_Col12=80\n" : ""));
        ConfigState state;
        ProgramSettings settings;
        LoadSettings(file, state, settings);
        SCOPED_TRACE(savedSince);
        EXPECT_EQ(settings.grid.channelColumnWidths[7], 100);
        // In an old file, column 11's 90 is its old default and takes today's. In a newer file the
        // same 90 is the user's and stays.
        EXPECT_EQ(settings.grid.channelColumnWidths[11], savedSince ? 90 : kDefaultGridSizes.channelColumnWidths[11]);
        EXPECT_EQ(settings.grid.channelColumnWidths[12], savedSince ? 80 : kDefaultGridSizes.channelColumnWidths[12]);
        if (!savedSince) {
            std::array<int, 13> expected = kDefaultGridSizes.channelColumnWidths;
            expected[7] = 100;
            // In an old file every column but 7 takes today's default.
            EXPECT_EQ(settings.grid.channelColumnWidths, expected);
        }
    }
}

TEST(SettingsTest, SaveAfterTheFileWasDeletedWritesItAnewWithDefaultGridSizes) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    ConfigState state;
    ProgramSettings settings;
    LoadSettings(file, state, settings);
    // The file created by the load is removed before the save.
    std::filesystem::remove(file);

    state.language = 2;
    state.comPort = 3;
    state.curBandMin = 450000000;
    state.curBandMax = 520000000;
    settings.grid.channelColumnWidths[1] = 200;
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));

    const IniFile ini = IniFile::Parse(ReadText(file));
    EXPECT_EQ(ini.ReadInteger("config", "Language", -1), 2);
    EXPECT_EQ(ini.ReadInteger("config", "Port", -1), 3);
    EXPECT_EQ(ini.ReadInteger("Band", "band min", -1), 450000000);
    // A file written anew gets the default grid sizes, so column 1 reads 64, not the 200 set
    // above.
    EXPECT_EQ(ini.ReadInteger("control", "ChSG_Col1", -1), 64);
    // A new file also holds the band presets, band-6 max among them, and a [ports] section.
    EXPECT_EQ(ini.ReadInteger("Band", "band-6 max", -1), 520000000);
    EXPECT_TRUE(ini.HasSection("ports"));
}

TEST(SettingsTest, ReadingWithoutCreating) {
    TempFolder folder;
    ConfigState state;
    ProgramSettings settings;
    // ReadSettingsFile only reads. On a missing file it reports Missing and, unlike LoadSettings,
    // creates nothing.
    EXPECT_EQ(ReadSettingsFile(folder / "_config.ini", state, settings).state, SettingsRead::Missing);
    EXPECT_FALSE(std::filesystem::exists(folder / "_config.ini"));
}

#ifndef _WIN32  // file modes, a pipe and an unprivileged user: POSIX only
// A settings file that is there but cannot be read holds the user's presets,
// ports and language: the program runs on the defaults and never replaces it.
TEST(SettingsTest, AFileThatCannotBeReadIsLeftAsItIs) {
    // The user's own presets, ports and language, which must survive untouched.
    const std::string userText = "[config]\nPort=3\nLanguage=0\n[Band]\nband-1 min=144000000\n[ports]\nCOM3=/dev/ttyS0\n";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // Three ways a file can be present yet unreadable. It can have no permission bits, be a named
    // pipe in place of a file, or be longer than kMaxTextFileBytes by the length of userText.
    const Case cases[] = {
        {"no permission",
         [&](const std::filesystem::path& file) {
             WriteAll(file, userText);
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         "Permission denied"},
        {"a pipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }, "not a regular file"},
        {"larger than 1 MB",
         [&](const std::filesystem::path& file) { WriteAll(file, userText + std::string(kMaxTextFileBytes, ';')); },
         "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The folder is opened to everyone so that the unprivileged user can reach the file; only
        // the file itself then stands in the way.
        testing::OpenToEveryone(folder.path());
        const auto file = folder / "_config.ini";
        c.make(file);
        const auto before = std::filesystem::status(file);
        // A pipe is not read here, since opening a FIFO for reading waits for a writer.
        const std::string textBefore = std::filesystem::is_regular_file(file) ? ReadText(file) : "";

        ConfigState state;
        state.language = 0;
        ProgramSettings settings;
        SettingsRead read;
        SaveResult saved;
        {
            // Load and save run as an unprivileged user, since root ignores permission bits and
            // could read the no-permission file. The block ends the switch before the checks run.
            testing::AsUnprivilegedUser user;
            read = LoadSettings(file, state, settings);
            saved = SaveSettings(file, state, settings.grid);
        }
        EXPECT_EQ(read.state, SettingsRead::Unreadable) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
        EXPECT_TRUE(settings.leaveFileAlone) << c.what;
        // The load fell back on the defaults whatever the state held before: port 1, the system
        // language and 400000000 as the band's bottom.
        EXPECT_EQ(state.comPort, 1) << c.what;  // the defaults
        EXPECT_EQ(state.language, kLanguageOfTheSystem) << c.what;
        EXPECT_EQ(state.curBandMin, 400000000u) << c.what;
        // The save refuses. The file keeps its type, its mode and, for a regular file, its text.
        EXPECT_FALSE(saved.ok) << c.what;
        EXPECT_EQ(std::filesystem::status(file).type(), before.type()) << c.what;
        EXPECT_EQ(std::filesystem::status(file).permissions(), before.permissions()) << c.what;
        if (!textBefore.empty()) {
            EXPECT_EQ(ReadText(file), textBefore) << c.what;
        }
        // The folder holds one entry, so no temporary or replacement file was left beside the
        // settings file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << c.what;
    }
}
#endif

TEST(SettingsTest, AByteOrderMarkIsNotPartOfTheFirstSection) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    // A UTF-8 byte order mark comes before the first header, and the lines end in CRLF.
    WriteAll(file, "\xEF\xBB\xBF[config]\r\nPort=2\r\nLanguage=2\r\n[Band]\r\nband min=430000000\r\n");
    ConfigState state;
    ProgramSettings settings;
    ASSERT_EQ(LoadSettings(file, state, settings).state, SettingsRead::Read);
    EXPECT_EQ(state.comPort, 2);
    EXPECT_EQ(state.language, 2);

    state.language = 0;
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));
    const std::string text = ReadText(file);
    // The saved text begins with the mark, then [config] with an LF end: the mark stays before the
    // header and is not moved into its name.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[config]\n", 0), 0u) << text;  // the mark stays where it was
    // Had the mark been read into the section's name, the save would have added a second [config].
    // find and rfind agree only when there is one.
    EXPECT_EQ(text.find("[config]"), text.rfind("[config]")) << "a second [config]:\n" << text;
    EXPECT_EQ(IniFile::Parse(text).ReadInteger("config", "Language", -1), 0);
}

// SlowStart is the user's to set: read, and kept as it is by a save.
TEST(SettingsTest, SlowStartIsReadAndKept) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    for (const char* value : {"1", "0"}) {
        // Both values are tried in turn; each is read into slowStart and written back as the same
        // text.
        WriteAll(file, std::string("[config]\nPort=1\nSlowStart=") + value + "\n");
        ConfigState state;
        ProgramSettings settings;
        ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
        EXPECT_EQ(state.slowStart, std::string(value) == "1");
        ASSERT_TRUE(SaveSettings(file, state, settings.grid));
        EXPECT_EQ(IniFile::Parse(ReadText(file)).Value("config", "SlowStart"), value);
    }
    ConfigState fresh;
    ProgramSettings settings;
    // A file created at first start has no SlowStart key, and slowStart reads false.
    LoadSettings(folder / "new.ini", fresh, settings);
    EXPECT_FALSE(fresh.slowStart);
    EXPECT_FALSE(IniFile::Parse(ReadText(folder / "new.ini")).Value("config", "SlowStart"));
}

// "[]" opens a section of its own: its keys never move into the section above.
TEST(SettingsTest, ASectionWithoutANameKeepsItsKeys) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    // COM1 sits under "[]", so it is not a port: ports[0] stays empty while COM2 under [ports]
    // fills ports[1].
    WriteAll(file, "[config]\nPort=1\n[ports]\nCOM2=/dev/ttyUSB1\n[]\nCOM1=/dev/ttyUSB7\n");
    ConfigState state;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
    EXPECT_EQ(settings.ports[0], "");
    EXPECT_EQ(settings.ports[1], "/dev/ttyUSB1");

    // The file is saved twice in a row. The second save must still give the same ports and keep
    // the "[]" section with its key.
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));
    ASSERT_TRUE(SaveSettings(file, state, settings.grid));
    ProgramSettings after;
    ReadSettingsFile(file, state, after);
    EXPECT_EQ(after.ports, settings.ports);
    EXPECT_NE(ReadText(file).find("[]\nCOM1=/dev/ttyUSB7\n"), std::string::npos) << ReadText(file);
}

// Old editors end lines with a CR alone; others with LF or CRLF, and a file
// edited in turns may hold all three. Each reads alike, and a save keeps
// everything the user wrote: the port map, the presets, SlowStart, keys and
// sections the program does not know, a remark after a section header.
TEST(SettingsTest, EveryLineEndReadsAlikeAndASaveKeepsWhatTheUserWrote) {
    // Eleven lines: a header with a remark after it, a key the program does not know, a preset, a
    // port and a section of its own.
    const std::vector<std::string> lines = {
        "[config] ; mine",  "Port=3",          "SlowStart=1",         "Theme=dark",
        "[Band]",           "band-1 min=144000000", "band-1 max=146000000", "[ports]",
        "COM3=/dev/ttyUSB0", "[extra]",        "note = kept",
    };
    struct Case {
        const char* what;
        std::vector<std::string> ends;  // the line end after each line, the last one repeated
    };
    const Case cases[] = {
        {"CR", {"\r"}},
        {"LF", {"\n"}},
        {"CRLF", {"\r\n"}},
        {"mixed, and no end after the last line", {"\r", "\r\n", "\n", "\r", "\n", "\r\n", "\r", "\r", "\n", "\r", ""}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder / "_config.ini";
        std::string text;
        // The index stops at the last end given, so a one-entry case puts that end after every
        // line. The mixed case lists one end per line, with the last one empty.
        for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + c.ends[std::min(i, c.ends.size() - 1)];
        WriteAll(file, text);
        ConfigState state;
        ProgramSettings settings;
        ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read) << c.what;
        EXPECT_EQ(state.comPort, 3) << c.what;
        EXPECT_TRUE(state.slowStart) << c.what;
        EXPECT_EQ(state.iniBands[0].min, 144000000u) << c.what;
        EXPECT_EQ(state.iniBands[0].max, 146000000u) << c.what;
        EXPECT_EQ(settings.ports[2], "/dev/ttyUSB0") << c.what;

        state.language = 0;
        ASSERT_TRUE(SaveSettings(file, state, settings)) << c.what;
        const std::string saved = ReadText(file);
        // Each line must appear followed by LF, so a save ends its lines with LF whatever the
        // input had.
        for (const std::string& line : lines)
            EXPECT_NE(saved.find(line + "\n"), std::string::npos) << c.what << ": " << line << " is gone from\n" << saved;
        EXPECT_EQ(IniFile::Parse(saved).ReadInteger("config", "Language", -1), 0) << c.what;
        // Read back, the saved file gives the same port, flag, preset and ports.
        ConfigState again;
        ProgramSettings settingsAgain;
        ASSERT_EQ(ReadSettingsFile(file, again, settingsAgain).state, SettingsRead::Read) << c.what;
        EXPECT_EQ(again.comPort, 3) << c.what;
        EXPECT_TRUE(again.slowStart) << c.what;
        EXPECT_EQ(again.iniBands[0].min, 144000000u) << c.what;
        EXPECT_EQ(settingsAgain.ports, settings.ports) << c.what;
    }
}

// A recent file whose name holds a line end would turn into lines of their
// own (a "[config]" in a name would open a section): it is not stored.
TEST(SettingsTest, ARecentFileWithALineEndInItsNameIsNotStored) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    WriteAll(file, "[config]\nPort=2\n");
    ConfigState state;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
    // Between two names holding CR or LF, one of which spells a [config] header and a Port=9 line,
    // is one plain name.
    settings.recentFiles = {"/home/u/odd\r[config]\rPort=9.Kvf", "/home/u/a.Kvf", "/home/u/b\nc.Kvf"};
    ASSERT_TRUE(SaveSettings(file, state, settings));
    ConfigState again;
    ProgramSettings settingsAgain;
    ASSERT_EQ(ReadSettingsFile(file, again, settingsAgain).state, SettingsRead::Read);
    // Port stays 2, so no line from a name became a key; only the plain name is kept.
    EXPECT_EQ(again.comPort, 2);
    EXPECT_EQ(settingsAgain.recentFiles, std::vector<std::string>{"/home/u/a.Kvf"});
}

// The main window's place: read back as written, and a [window] section with
// a key missing or unreadable, or values no desktop has, gives no place (the window then
// takes its default size in the middle of the screen).
TEST(SettingsTest, TheWindowPlaceIsWrittenAndReadBack) {
    TempFolder folder;
    const auto file = folder / "_config.ini";
    WriteAll(file, "[config]\nPort=2\n");
    ConfigState state;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
    // A file with no [window] section gives no place.
    EXPECT_FALSE(settings.window.has_value());
    // A negative left edge must be written and read back as it is.
    settings.window = WindowPlace{-1700, 24, 900, 610, true};
    ASSERT_TRUE(SaveSettings(file, state, settings));
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("[window]"), std::string::npos) << text;
    EXPECT_NE(text.find("Left=-1700"), std::string::npos) << text;
    EXPECT_NE(text.find("Maximized=1"), std::string::npos) << text;
    ConfigState again;
    ProgramSettings settingsAgain;
    ASSERT_EQ(ReadSettingsFile(file, again, settingsAgain).state, SettingsRead::Read);
    ASSERT_TRUE(settingsAgain.window.has_value());
    EXPECT_EQ(settingsAgain.window->left, -1700);
    EXPECT_EQ(settingsAgain.window->top, 24);
    EXPECT_EQ(settingsAgain.window->width, 900);
    EXPECT_EQ(settingsAgain.window->height, 610);
    EXPECT_TRUE(settingsAgain.window->maximized);
    EXPECT_EQ(again.comPort, 2);
}

TEST(SettingsTest, AWindowSectionWithoutAUsableSizeGivesNoPlace) {
    const struct {
        const char* section;
        bool place;
    } cases[] = {
        {"Left=10\nTop=20\nWidth=800\nHeight=500\n", true},
        {"Left=-1910\nTop=-40\nWidth=800\nHeight=500\nMaximized=1\n", true},
        {"Width=800\nHeight=500\n", false},
        {"Left=10\nTop=20\nWidth=800\n", false},
        {"Left=10\nTop=20\nWidth=0\nHeight=500\n", false},
        {"Left=10\nTop=20\nWidth=800\nHeight=-5\n", false},
        {"Left=10\nTop=20\nWidth=wide\nHeight=500\n", false},
        {"Left=99999999999\nTop=20\nWidth=800\nHeight=500\n", false},
        {"Left=10\nTop=20\nWidth=800\nHeight=4294967796\n", false},
    };
    // A full set of keys, with or without Maximized and even with a negative Left and Top, gives a
    // place. A missing key, a zero or negative size, a word, or a number past 32 bits gives none.
    // Worked number: 4294967796 is 2^32 + 500, which cut to 32 bits would pass as a height of 500.
    for (const auto& c : cases) {
        TempFolder folder;
        const auto file = folder / "_config.ini";
        WriteAll(file, std::string("[window]\n") + c.section);
        ConfigState state;
        ProgramSettings settings;
        ASSERT_EQ(ReadSettingsFile(file, state, settings).state, SettingsRead::Read);
        EXPECT_EQ(settings.window.has_value(), c.place) << c.section;
    }
}

}  // namespace
}  // namespace z62
