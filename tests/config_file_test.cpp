// The configuration file: New, Save and Open byte for byte, short and long
// files, and a save that fails without harming the old file.
#include <gtest/gtest.h>


#include <cstring>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "temp_folder.h"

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

TEST(ConfigFileTest, AShortFileReplacesOnlyItsOwnBytes) {
    TempFolder folder;
    WriteAll(folder / "short.Kvf", std::string(100, '\x11'));
    ConfigState state;
    FillWithPattern(state.record);
    const ConfigRecord before = state.record;

    ASSERT_TRUE(LoadConfigFile(folder / "short.Kvf", state));
    const std::uint8_t* bytes = RecordBytes(state.record);
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0x11) << i;
    EXPECT_EQ(std::memcmp(bytes + 100, RecordBytes(before) + 100, kConfigRecordSize - 100), 0);
    EXPECT_EQ(state.curBandMax, static_cast<std::uint32_t>(before.bandMax));  // whatever the record holds
}

TEST(ConfigFileTest, BytesAfterTheRecordAreNotRead) {
    TempFolder folder;
    WriteAll(folder / "long.Kvf", std::string(3030, '\x22') + std::string(500, '\x33'));
    ConfigState state;
    ASSERT_TRUE(LoadConfigFile(folder / "long.Kvf", state));
    EXPECT_EQ(RecordBytes(state.record)[3029], 0x22);
}

TEST(ConfigFileTest, AFileThatCannotBeOpenedChangesNothing) {
    TempFolder folder;
    ConfigState state;
    FillWithPattern(state.record);
    const ConfigState before = state;
    EXPECT_FALSE(LoadConfigFile(folder / "missing.Kvf", state));
    EXPECT_FALSE(LoadConfigFile(folder.path(), state));  // a folder
    EXPECT_EQ(std::memcmp(&state.record, &before.record, kConfigRecordSize), 0);
    EXPECT_EQ(state.curBandMin, before.curBandMin);
}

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
