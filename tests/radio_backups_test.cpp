// The backup folder's list: times and ports from the names SaveBackup gives,
// newest first, configurations counted, other files by their modification time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "link/radio_backups.h"
#include "service/alignment_file.h"
#include "temp_folder.h"

namespace z62 {
namespace {

using testing::TempFolder;

// Checks how backup file names are parsed and how a backup folder is listed. ParseBackupName must
// read back the date, time, port and copy number that SaveBackup puts into a stem. ListBackups
// must return only regular files, newest first, with the highest copy of one second ahead.
// SaveConfigWithChannels writes a configuration whose first N channels are marked used, so a
// listed channel count can be checked against N. SetLocalModificationTime gives a file without a
// program-made name a chosen local time, which is what ListBackups uses to place such a file.
void SaveConfigWithChannels(const std::filesystem::path& file, int channels) {
    ConfigState state;
    ResetConfig(state);
    // Channels 1 up to the given count are marked used and all others cleared, so the file's
    // channel count equals that count.
    for (int n = 1; n <= kChannelCount; ++n) SetChannelUsed(state.record, n, n <= channels);
    ASSERT_TRUE(SaveConfigFile(file, state));
}

void SetLocalModificationTime(const std::filesystem::path& file, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // The value -1 lets mktime decide whether daylight saving applies, so the given wall-clock
    // time is kept either way.
    local.tm_isdst = -1;
    const auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    // Converting through system_clock to file_clock sets the file's modification time to that
    // local instant.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(system));
}

TEST(RadioBackupsTest, NamesAreReadAsSaveBackupWritesThem) {
    struct Case {
        std::string stem;
        bool ok;
        std::string port;
        int copy;
    };
    // The refused stems cover month 13, hour 24 with minute 63, an empty port, a four-digit time
    // and a name that is no backup at all.
    const Case cases[] = {
        {"2026-12-01_140305_COM2", true, "COM2", 1},
        {"2026-12-01_140305_COM2_2", true, "COM2", 2},
        {"2026-12-01_140305_ttyUSB0_12", true, "ttyUSB0", 12},
        {"2026-12-01_140305_pts_3", true, "pts_3", 1},  // /dev/pts/3: the _3 is the port's own
        {"2026-12-01_140305_pts_3_2", true, "pts_3", 2},
        {"2026-12-01_140305_COM2_1", true, "COM2_1", 1},  // no copy is numbered 1
        {"2026-13-01_140305_COM2", false, "", 0},
        {"2026-12-01_246305_COM2", false, "", 0},
        {"2026-12-01_140305_", false, "", 0},
        {"2026-12-01_1403_COM2", false, "", 0},
        {"customer", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        LocalDateTime when{};
        std::string port;
        int copy = 0;
        ASSERT_EQ(ParseBackupName(c.stem, when, port, copy), c.ok);
        // The outputs of a refused stem are left unchecked.
        if (!c.ok) continue;
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(copy, c.copy);
        EXPECT_EQ(when.year, 2026);
        EXPECT_EQ(when.month, 12);
        EXPECT_EQ(when.day, 1);
        EXPECT_EQ(when.hour, 14);
        EXPECT_EQ(when.minute, 3);
        EXPECT_EQ(when.second, 5);
    }
}

// Three backups of one port in the same second come back as that port, the last one first.
TEST(RadioBackupsTest, BackupsOfOneSecondListTheLastFirst) {
    TempFolder folder;
    const LocalDateTime when{2026, 12, 1, 14, 3, 5};
    const std::vector<std::uint8_t> bytes(164, 0);
    std::vector<std::filesystem::path> saved;
    // Saving three times in the same second for the same port gives copies 1, 2 and 3.
    for (int i = 0; i < 3; ++i) saved.push_back(SaveBackup(folder.path(), when, "/dev/pts/3", "kvfa", bytes).file);

    const auto entries = ListBackups(folder.path());
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The last save comes first, so entry i is save 2 - i.
        EXPECT_EQ(entries[i].file, saved[2 - i]);
        EXPECT_EQ(entries[i].port, "pts_3");
        EXPECT_EQ(entries[i].copy, 3 - static_cast<int>(i));
        EXPECT_EQ(entries[i].kind, BackupEntry::Kind::Alignment);
        EXPECT_TRUE(entries[i].readable);
        // An alignment backup has no channel count, which is reported as -1.
        EXPECT_EQ(entries[i].channelsInUse, -1);
    }
}

TEST(RadioBackupsTest, AFolderListsItsBackupsNewestFirst) {
    TempFolder folder;
    SaveConfigWithChannels(folder / "2026-12-01_140305_COM2.Kvf", 3);
    SaveConfigWithChannels(folder / "2026-12-01_140305_COM2_2.Kvf", 16);
    AlignmentRecord alignment{};
    ASSERT_TRUE(SaveAlignmentFile(folder / "2026-12-02_090000_ttyUSB0.kvfa", alignment));
    testing::WriteAll(folder / "2026-11-30_235959_pts_3.Kvf", std::string(100, 'x'));  // cut short
    SaveConfigWithChannels(folder / "customer.Kvf", 0);
    // Noon on the same day as the COM2 backups places this unnamed file right after them and
    // before the pts_3 one.
    SetLocalModificationTime(folder / "customer.Kvf", 2026, 12, 1, 12, 0);
    testing::WriteAll(folder / "notes.txt", "not a backup");
    std::filesystem::create_directory(folder / "2026-12-03_000000_COM1.Kvf");  // a folder, not a file

    const auto entries = ListBackups(folder.path());
    // notes.txt and the folder carrying a backup's name are left out, which leaves five entries.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].file.filename(), "2026-12-02_090000_ttyUSB0.kvfa");
    EXPECT_EQ(entries[0].kind, BackupEntry::Kind::Alignment);
    EXPECT_EQ(entries[0].port, "ttyUSB0");
    EXPECT_TRUE(entries[0].readable);

    EXPECT_EQ(entries[1].file.filename(), "2026-12-01_140305_COM2_2.Kvf");
    EXPECT_EQ(entries[1].channelsInUse, 16);
    EXPECT_EQ(entries[2].file.filename(), "2026-12-01_140305_COM2.Kvf");
    EXPECT_EQ(entries[2].kind, BackupEntry::Kind::Configuration);
    EXPECT_EQ(entries[2].port, "COM2");
    EXPECT_EQ(entries[2].channelsInUse, 3);
    EXPECT_TRUE(entries[2].namedByProgram);

    EXPECT_EQ(entries[3].file.filename(), "customer.Kvf");
    EXPECT_FALSE(entries[3].namedByProgram);
    EXPECT_EQ(entries[3].port, "");
    EXPECT_EQ(entries[3].when.day, 1);
    EXPECT_EQ(entries[3].when.hour, 12);
    EXPECT_EQ(entries[3].channelsInUse, 0);
    EXPECT_TRUE(entries[3].readable);

    EXPECT_EQ(entries[4].file.filename(), "2026-11-30_235959_pts_3.Kvf");
    EXPECT_FALSE(entries[4].readable);
    EXPECT_EQ(entries[4].channelsInUse, -1);
    // The problem text names the 100 bytes the cut-short file holds.
    EXPECT_NE(entries[4].problem.find("100"), std::string::npos) << entries[4].problem;
}

TEST(RadioBackupsTest, AMissingFolderListsNothing) {
    TempFolder folder;
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(ListBackups(folder / "none").empty());
}

}  // namespace
}  // namespace z62
