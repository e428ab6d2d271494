// The configuration file: New, Save and Open byte for byte, short and long
// files, and a save that fails without harming the old file.
#include <gtest/gtest.h>
#ifndef _WIN32  // for the tests of POSIX alone
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <utility>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/texts.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "unprivileged_user.h"
#endif

namespace z62 {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void FillWithPattern(ConfigRecord& record) {
    std::uint8_t* bytes = RecordBytes(record);
    for (std::size_t i = 0; i < kConfigRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

TEST(ConfigFileTest, NewThenSaveWritesTheDefaultsAndTheBand) {
    TempFolder folder;
    ConfigState state;
    ResetConfig(state);
    ConfigRecord defaults = state.record;
    ASSERT_TRUE(SaveConfigFile(folder / "new.Kvf", state));

    const auto bytes = ReadAll(folder / "new.Kvf");
    ASSERT_EQ(bytes.size(), 3030u);
    EXPECT_EQ(LittleEndianAt(bytes, 0xBAE), 480000000u);
    EXPECT_EQ(LittleEndianAt(bytes, 0xBB2), 400000000u);
    defaults.bandMax = 480000000;
    defaults.bandMin = 400000000;
    EXPECT_EQ(std::memcmp(bytes.data(), RecordBytes(defaults), 3030), 0);
}

TEST(ConfigFileTest, SavedAndOpenedAgainIsByteIdenticalReservedAreasIncluded) {
    TempFolder folder;
    ConfigState saved;
    FillWithPattern(saved.record);
    ASSERT_TRUE(SaveConfigFile(folder / "a.Kvf", saved));

    ConfigState opened;
    ASSERT_TRUE(LoadConfigFile(folder / "a.Kvf", opened));
    EXPECT_EQ(std::memcmp(&opened.record, &saved.record, kConfigRecordSize), 0);
}

TEST(ConfigFileTest, OpenTakesTheFilesBandBack) {
    TempFolder folder;
    ConfigState state;
    ResetConfig(state);
    ASSERT_TRUE(SaveConfigFile(folder / "band.Kvf", state));
    state.curBandMin = 136000000;
    state.curBandMax = 174000000;
    ASSERT_TRUE(LoadConfigFile(folder / "band.Kvf", state));
    EXPECT_EQ(state.curBandMin, 400000000u);
    EXPECT_EQ(state.curBandMax, 480000000u);
}

// A half-copied backup, a text file, an empty file or an alignment file is not
// a configuration: it is refused with its size and nothing of it is taken.
TEST(ConfigFileTest, AFileOfAnotherSizeIsRefusedAndChangesNothing) {
    ApplyLanguage(0, "");
    TempFolder folder;
    const std::pair<const char*, std::size_t> cases[] = {
        {"half.Kvf", 2000}, {"text.Kvf", 6}, {"empty.Kvf", 0}, {"cal.kvfa", 164}, {"long.Kvf", 3031}, {"big.Kvf", 40000},
    };
    for (const auto& [name, size] : cases) {
        WriteAll(folder / name, std::string(size, '\x11'));
        ConfigState state;
        FillWithPattern(state.record);
        state.curBandMin = 136000000;
        state.curBandMax = 174000000;
        const ConfigState before = state;
        std::string why;
        EXPECT_FALSE(LoadConfigFile(folder / name, state, &why)) << name;
        EXPECT_EQ(why, "it is not a configuration file: it holds " + std::to_string(size) +
                           " bytes, a configuration file holds 3030 bytes") << name;
        EXPECT_EQ(std::memcmp(&state.record, &before.record, kConfigRecordSize), 0) << name;
        EXPECT_EQ(state.curBandMin, 136000000u);
        EXPECT_EQ(state.curBandMax, 174000000u);
    }
}

// The band goes into the settings file and bounds every edit: a file whose band
// is no range is refused rather than leaving 0-0 behind.
TEST(ConfigFileTest, AFileWhoseBandIsNoRangeIsRefused) {
    ApplyLanguage(0, "");
    TempFolder folder;
    const std::pair<std::uint32_t, std::uint32_t> bands[] = {
        {0, 0}, {480000000, 400000000}, {400000000, 400000000}, {90000000, 480000000}, {400000000, 600005000}};
    for (const auto& [min, max] : bands) {
        ConfigState saved;
        ResetConfig(saved);
        saved.curBandMin = min;
        saved.curBandMax = max;
        ASSERT_TRUE(SaveConfigFile(folder / "band.Kvf", saved));
        ConfigState state;
        ResetConfig(state);
        std::string why;
        EXPECT_FALSE(LoadConfigFile(folder / "band.Kvf", state, &why)) << min << "-" << max;
        EXPECT_NE(why.find("is not a range the radio can hold"), std::string::npos) << why;
        EXPECT_EQ(state.curBandMin, 400000000u);
        EXPECT_EQ(state.curBandMax, 480000000u);
    }
    ConfigState edges;
    ResetConfig(edges);
    edges.curBandMin = 100000000;
    edges.curBandMax = 600000000;
    ASSERT_TRUE(SaveConfigFile(folder / "edges.Kvf", edges));
    ConfigState state;
    EXPECT_TRUE(LoadConfigFile(folder / "edges.Kvf", state));
    EXPECT_EQ(state.curBandMax, 600000000u);
}

#ifndef _WIN32  // signals and fork: POSIX only
// Ctrl+C or SIGTERM during a save: the temporary file goes, the old file stays,
// and the signal ends the program once the save has stepped back.
TEST(ConfigFileTest, AStopDuringASaveLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    for (const int signal : {SIGINT, SIGTERM}) {
        WriteAll(folder / "mine.Kvf", "the old file");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The program as it runs: the signal's default action ends it.
            ::signal(signal, SIG_DFL);
            SetBeforeReplaceHookForTests([signal] { ::raise(signal); });
            ConfigState state;
            ResetConfig(state);
            const SaveResult saved = SaveConfigFile(folder / "mine.Kvf", state);
            ::_exit(saved.ok ? 10 : 11);  // reached only when the signal did not end the program
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(testing::ReadText(folder / "mine.Kvf"), "the old file");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file";
    }
}
#endif

// Only regular files are read: a pipe or a device would block or never end.
TEST(ConfigFileTest, AFileThatCannotBeOpenedChangesNothing) {
    TempFolder folder;
    std::vector<std::pair<std::filesystem::path, const char*>> cases = {
        {folder / "missing.Kvf", "No such file"},
        {folder.path(), "Is a directory"},
    };
#ifdef _WIN32
    cases.push_back({"NUL", "not a regular file"});  // Windows's device that reads as nothing
#else
    ASSERT_EQ(::mkfifo((folder / "pipe.Kvf").c_str(), 0666), 0);
    cases.push_back({folder / "pipe.Kvf", "not a regular file"});
    cases.push_back({"/dev/zero", "not a regular file"});
#endif
    for (const auto& [path, reason] : cases) {
        ConfigState state;
        FillWithPattern(state.record);
        const ConfigState before = state;
        std::string why;
        EXPECT_FALSE(LoadConfigFile(path, state, &why)) << path;
        EXPECT_NE(why.find(reason), std::string::npos) << path << ": " << why;
        EXPECT_EQ(std::memcmp(&state.record, &before.record, kConfigRecordSize), 0);
        EXPECT_EQ(state.curBandMin, before.curBandMin);
    }
}

#ifndef _WIN32  // a file size limit stands for the full disk: POSIX only
TEST(ConfigFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto file = folder / "keep.Kvf";
    WriteAll(file, "old contents");

    // The disk fills up after 1000 bytes.
    ConfigState state;
    SaveResult result;
    {
        testing::FullDisk full(1000);
        result = SaveConfigFile(file, state);
    }

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(testing::ReadText(file), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}
#endif

#ifndef _WIN32  // file modes and symbolic links: POSIX only
TEST(ConfigFileTest, ASaveKeepsTheFilesPermissionsAndItsLink) {
    TempFolder folder;
    const auto real = folder / "real.Kvf";
    WriteAll(real, "old");
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(real, folder / "link.Kvf");
    ConfigState state;
    ASSERT_TRUE(SaveConfigFile(folder / "link.Kvf", state));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.Kvf"));
    EXPECT_EQ(ReadAll(real).size(), 3030u);
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
#endif

#ifndef _WIN32  // file modes and symbolic links: POSIX only
// A link whose file does not exist yet is a name for that file: the save
// creates the file and the link stays a link.
TEST(ConfigFileTest, ASaveThroughALinkToAMissingFileWritesItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "radios");
    std::filesystem::create_symlink("radios/new.Kvf", folder / "relative.Kvf");
    std::filesystem::create_symlink(folder / "radios" / "other.Kvf", folder / "absolute.Kvf");
    for (const char* link : {"relative.Kvf", "absolute.Kvf"}) {
        ConfigState state;
        ASSERT_TRUE(SaveConfigFile(folder / link, state)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
        EXPECT_EQ(ReadAll(folder / link).size(), 3030u) << link;
    }
    EXPECT_EQ(ReadAll(folder / "radios" / "new.Kvf").size(), 3030u);
    EXPECT_EQ(ReadAll(folder / "radios" / "other.Kvf").size(), 3030u);
}
#endif

#ifndef _WIN32  // an unprivileged user: POSIX only
// The temporary file and the rename need only the folder's permission; a file
// the user may not write is refused all the same, and stays as it was.
TEST(ConfigFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
    TempFolder folder;
    testing::OpenToEveryone(folder.path());
    const auto file = folder / "protected.Kvf";
    WriteAll(file, "the user's own radio");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    struct stat before{};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    SaveResult result;
    {
        testing::AsUnprivilegedUser user;
        ConfigState state;
        result = SaveConfigFile(file, state);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
    EXPECT_EQ(testing::ReadText(file), "the user's own radio");
    struct stat after{};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}
#endif

#ifndef _WIN32  // file owners: POSIX only
// The superuser saving over a user's file leaves it the user's file (CI runs
// as the superuser; anyone else can only save over files they may write).
TEST(ConfigFileTest, ASaveKeepsTheFilesOwner) {
    TempFolder folder;
    const auto file = folder / "users.Kvf";
    WriteAll(file, "old");
    const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    ConfigState state;
    ASSERT_TRUE(SaveConfigFile(file, state));
    struct stat after{};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_size, 3030);
}
#endif

TEST(ConfigFileTest, SaveIntoAMissingFolderFails) {
    TempFolder folder;
    ConfigState state;
    EXPECT_FALSE(SaveConfigFile(folder / "no-such-folder" / "x.Kvf", state).ok);
}

TEST(ConfigFileTest, DefaultExtension) {
    EXPECT_EQ(WithDefaultExtension("/tmp/radio", "Kvf"), "/tmp/radio.Kvf");
    EXPECT_EQ(WithDefaultExtension("/tmp/radio.Kvf", "Kvf"), "/tmp/radio.Kvf");
}

}  // namespace
}  // namespace z62
