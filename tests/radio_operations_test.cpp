// Whole programming runs against the simulated radio: every operation with its
// block sequence, the passwords, and what each run leaves in the records.
#include <gtest/gtest.h>

#include <cstring>

#include "config/password_block.h"
#include "link/memory_map.h"
#include "link_bench.h"
#include "service/calibration.h"

namespace z62 {
namespace {

using testing::Blocks;
using testing::kHandshake;
using testing::LinkBench;
using testing::operator+;
using testing::PutChannel;

// For both variants, a source bench writes a configuration into its simulated radio and that
// memory image is copied into a fresh radio. Reading it back must then give the same channels,
// tones and squelch.
TEST(RadioOperationsTest, ReadMovesTwentyFourBlocksAndFillsTheRecordAfterTheMessage) {
    for (char variant : {'B', 'S'}) {
        // A radio programmed from another configuration.
        LinkBench source(variant);
        PutChannel(source.config, 1, 400006250, ToneCtcss, 885);
        PutChannel(source.config, 16, 479993750, ToneDcsInverted, 0x2813);
        source.config.record.sql = 8;
        ASSERT_EQ(source.Run(OperationConfig, DirectionWrite), RunOutcome::Success);

        LinkBench bench(variant);
        // Copying the whole image makes the second radio hold exactly what the write left, without
        // rebuilding it channel by channel.
        bench.radio.MemoryImage() = source.radio.MemoryImage();
        bool recordFilledDuringMessage = true;
        // The callback samples the record when the result message appears. If channel 1 is not yet
        // marked used at that point, the record is filled only after the message.
        bench.view.onMessage = [&] { recordFilledDuringMessage = CheckChannelUsed(bench.config.record, 1); };
        ASSERT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success) << variant;

        // After the handshake, three blocks at 0x4000 plus twenty-one at 0x8080 make the
        // twenty-four blocks the test name counts.
        EXPECT_EQ(bench.RequestLog(), kHandshake + Blocks('R', 0x4000, 3) + Blocks('R', 0x8080, 21));
        EXPECT_EQ(bench.radio.WakeUps(), 1);
        EXPECT_EQ(bench.radio.Endings(), 1);
        EXPECT_EQ(bench.view.messages, std::vector<std::string>{"SUCCESS"});
        EXPECT_FALSE(recordFilledDuringMessage);  // the data arrive after the message
        EXPECT_EQ(bench.view.closes, 1);
        // The engine's variant comes from the run, and it must equal the character the bench was
        // built with.
        EXPECT_EQ(bench.engine.Variant(), static_cast<RadioVariant>(variant));
        EXPECT_TRUE(CheckChannelUsed(bench.config.record, 1));
        EXPECT_TRUE(CheckChannelUsed(bench.config.record, 16));
        EXPECT_FALSE(CheckChannelUsed(bench.config.record, 2));
        EXPECT_EQ(bench.config.record.chInfor[1].rxFreq, 400006250u);
        EXPECT_EQ(bench.config.record.chInfor[1].rxTone, 885);
        EXPECT_EQ(bench.config.record.chInfor[16].rxToneType, ToneDcsInverted);
        EXPECT_EQ(bench.config.record.sql, 8);
        EXPECT_EQ(bench.config.lastWrite.year, 2017);
        EXPECT_EQ(bench.port.OpenNumber(), 0) << "the port is closed after the run";
    }
}

TEST(RadioOperationsTest, WriteReadsTheCalibrationThenWritesSettingsAndChannels) {
    LinkBench bench('B');
    PutChannel(bench.config, 3, 440000000);
    // The radio's own calibration: 30 at 400 MHz rising to 70 at 480 MHz.
    std::uint8_t* calibration = bench.radio.Memory(0x81D0);
    // Each point is five bytes: a big-endian frequency in MHz (0x0190 is 400, 0x01B8 is 440,
    // 0x01E0 is 480) followed by three values. A channel at 440 MHz must take the middle point.
    const std::uint8_t points[] = {0x01, 0x90, 30, 1, 11, 0x01, 0xB8, 50, 2, 12, 0x01, 0xE0, 70, 3, 13};
    std::copy(std::begin(points), std::end(points), calibration);

    ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    // The seven calibration blocks are read before anything is written, so the channel power bytes
    // come from the radio rather than from the bench's own alignment.
    EXPECT_EQ(bench.RequestLog(),
              kHandshake + Blocks('R', 0x81D0, 7) + Blocks('W', 0x4000, 3) + Blocks('W', 0x8080, 21));
    // Channels lie 21 bytes apart from 0x8080, so channel 3 starts at 0x8080 + 2 * 21 = 0x80AA.
    const std::uint8_t* channel3 = bench.radio.Memory(0x8080 + 2 * 21);
    EXPECT_EQ(channel3[18], 50);  // high power at 440 MHz from the radio's calibration
    // Byte 19 takes the fifth byte of the same 440 MHz point, 12, so bytes 18 and 19 both come
    // from one calibration point.
    EXPECT_EQ(channel3[19], 12);
    EXPECT_EQ(bench.radio.Memory(0x4000)[0x0D], 5);
    EXPECT_EQ(bench.radio.Memory(0x4000)[0], 0x07);  // the programming date
    // Together with byte 0 this reads 0x07E1, which is 2017, the year the read test finds in
    // lastWrite.
    EXPECT_EQ(bench.radio.Memory(0x4000)[1], 0xE1);
    EXPECT_EQ(0, std::memcmp(bench.radio.Memory(0x81D0), points, sizeof points)) << "the calibration stays";
}

// Channel names live in the file only: the radio has no place for them. A
// write with names leaves the radio's memory byte for byte as one without.
TEST(RadioOperationsTest, ChannelNamesNeverReachTheRadio) {
    // Both benches start from the same factory memory and get identical channels, so any
    // difference after the write could only come from the names.
    for (char variant : {'B', 'S'}) {
        SCOPED_TRACE(variant);
        LinkBench plain(variant);
        LinkBench named(variant);
        for (LinkBench* bench : {&plain, &named}) {
            PutChannel(bench->config, 1, 446006250, ToneCtcss, 885);
            PutChannel(bench->config, 16, 479993750, ToneDcsInverted, 0x2813);
        }
        std::memcpy(named.config.record.chInfor[1].name, "PMR 01", 6);
        std::memcpy(named.config.record.chInfor[16].name, "\xD6\xD0\xBC\xCC\xCC\xA8", 6);  // GBK Chinese
        std::memcpy(named.config.record.chInfor[5].name, "unused", 6);  // a channel not in use has one too
        const auto factory = plain.radio.MemoryImage();
        ASSERT_EQ(plain.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
        ASSERT_EQ(named.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
        // This guards against a write that changes nothing, which would make the equality below
        // hold trivially.
        ASSERT_NE(plain.radio.MemoryImage(), factory) << "the write changed the radio";
        EXPECT_EQ(named.radio.MemoryImage(), plain.radio.MemoryImage());
        // The request logs match as well, so names add no block and change no block count.
        EXPECT_EQ(named.RequestLog(), plain.RequestLog());
    }
}

TEST(RadioOperationsTest, WriteWithNewPasswordSendsThePasswordBlockLast) {
    LinkBench bench('S');
    std::strcpy(bench.config.record.newRadioPassword, "7777");
    bench.config.record.writeWithNewPassword = 1;
    ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    const auto log = bench.RequestLog();
    // The count is the two handshake entries, seven calibration reads, twenty-four configuration
    // writes and one password block, and the password block must be the last request.
    ASSERT_EQ(log.size(), 2u + 7 + 24 + 1);
    EXPECT_EQ(log.back(), "W4040");

    // The typed password still opens nothing but the old lock: the radio now wants "7777".
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::PasswordError);
    std::strcpy(bench.config.record.accessPassword, "7777");
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
}

TEST(RadioOperationsTest, AWrongPasswordEndsTheRunBeforeAnyBlockMoves) {
    LinkBench bench('B');
    bench.radio.SetPassword("secret");
    PutChannel(bench.config, 1, 446000000);
    const auto before = bench.radio.MemoryImage();
    // The three typed passwords are an empty string, one differing only in letter case, and one
    // with an extra character. Each must fail, so the match is exact.
    for (const char* typed : {"", "secreT", "secret1"}) {
        std::strcpy(bench.config.record.accessPassword, typed);
        EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::PasswordError) << typed;
        // Only the handshake is logged, so no block is read or written once the password is
        // refused.
        EXPECT_EQ(bench.RequestLog(), kHandshake);
        EXPECT_EQ(bench.view.messages.back(), "Password Error\nNothing was written to the radio.");
    }
    // After three refused writes, the radio memory is unchanged.
    EXPECT_EQ(bench.radio.MemoryImage(), before);
    std::strcpy(bench.config.record.accessPassword, "secret");
    EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
}

TEST(RadioOperationsTest, PasswordWriteStoresTheNewBlockAndLocksOutTheOldPassword) {
    LinkBench bench('B');
    std::strcpy(bench.config.record.newRadioPassword, "abc");
    ASSERT_EQ(bench.Run(OperationPassword, DirectionWrite), RunOutcome::Success);
    // A password operation moves only the 16-byte block at 0x4040.
    EXPECT_EQ(bench.RequestLog(), kHandshake + std::vector<std::string>{"W4040"});
    PasswordBlock stored;
    std::copy_n(bench.radio.Memory(0x4040), 16, stored.begin());
    EXPECT_TRUE(PasswordBlockCheck(stored, "abc"));
    // The bench's access password is still the old one, so the radio now refuses it.
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::PasswordError);

    // An empty new password leaves the radio open again.
    std::strcpy(bench.config.record.accessPassword, "abc");
    bench.config.record.newRadioPassword[0] = '\0';
    // The access password has to be "abc" for this run itself to get past the lock set above.
    ASSERT_EQ(bench.Run(OperationPassword, DirectionWrite), RunOutcome::Success);
    EXPECT_EQ(*bench.radio.Memory(0x4040), 0);
}

TEST(RadioOperationsTest, OldRadiosAreNeitherReadNorWritten) {
    // Variant 'C' is refused right after the handshake in both directions, and only the write
    // message adds that nothing was written.
    for (int direction : {DirectionRead, DirectionWrite}) {
        LinkBench bench('C');
        PutChannel(bench.config, 1, 446000000);
        // Filling channel memory with 0x42 means any read that slipped through would change the
        // configuration record, and the memcmp below would catch that.
        std::fill_n(bench.radio.Memory(0x8080), 21, 0x42);
        const auto radioBefore = bench.radio.MemoryImage();
        const ConfigState configBefore = bench.config;
        EXPECT_EQ(bench.Run(OperationConfig, direction), RunOutcome::OldVersion);
        EXPECT_EQ(bench.view.messages, std::vector<std::string>{direction == DirectionRead
                                                                     ? "The device is an old version"
                                                                     : "The device is an old version\nNothing was written to the radio."});
        EXPECT_EQ(bench.RequestLog(), kHandshake);
        EXPECT_EQ(bench.radio.Endings(), 1) << "the link is closed with 'E'";
        EXPECT_EQ(bench.radio.MemoryImage(), radioBefore);
        EXPECT_EQ(0, std::memcmp(&bench.config.record, &configBefore.record, sizeof(ConfigRecord)));
    }
}

// The source writes calibration with a distinctive powerHigh and devWide, and the bench then reads
// that image.
TEST(RadioOperationsTest, AlignmentReadTouchesOnlyTheCalibrationArea) {
    LinkBench bench('B');
    LinkBench source('B');
    source.alignment.points[1].powerHigh = 99;
    source.alignment.devWide = 33;
    ASSERT_EQ(source.Run(OperationAlignment, DirectionWrite), RunOutcome::Success);
    bench.radio.MemoryImage() = source.radio.MemoryImage();

    // Fields the read does not take from the radio must keep the bench's values, so
    // points[1].powerMid stays 77 and battTable[3] stays 66.
    bench.alignment.points[1].powerMid = 77;
    bench.alignment.battTable[3] = 66;
    const ConfigState configBefore = bench.config;
    ASSERT_EQ(bench.Run(OperationAlignment, DirectionRead), RunOutcome::Success);
    // Only the seven calibration blocks at 0x81D0 are read.
    EXPECT_EQ(bench.RequestLog(), kHandshake + Blocks('R', 0x81D0, 7));
    EXPECT_EQ(bench.alignment.points[1].powerHigh, 99);
    EXPECT_EQ(bench.alignment.devWide, 33);
    EXPECT_EQ(bench.alignment.points[1].powerMid, 77);
    EXPECT_EQ(bench.alignment.battTable[3], 66);
    // The configuration record is compared byte for byte, so no setting or channel field may
    // change.
    EXPECT_EQ(0, std::memcmp(&bench.config.record, &configBefore.record, sizeof(ConfigRecord)));
}

TEST(RadioOperationsTest, AlignmentWriteRewritesCalibrationAndChannelBytesButNotSettings) {
    LinkBench bench('S');
    PutChannel(bench.config, 2, 440000000);
    // A configuration write first puts channel 2 into the radio, so there is a channel whose power
    // byte the alignment write must update.
    ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    const auto settingsBefore = std::vector<std::uint8_t>(bench.radio.Memory(0x4000), bench.radio.Memory(0x4030));
    // Channel 2 occupies the 21 bytes that start at 0x8080 + 21.
    const auto channelBefore = std::vector<std::uint8_t>(bench.radio.Memory(0x8080 + 21), bench.radio.Memory(0x8080 + 42));

    bench.alignment.points[1].powerHigh = 88;  // 440 MHz
    ASSERT_EQ(bench.Run(OperationAlignment, DirectionWrite), RunOutcome::Success);
    // The calibration is written, then the channel blocks are read and written back. This
    // read-modify-write lets only the power bytes change.
    EXPECT_EQ(bench.RequestLog(), kHandshake + Blocks('W', 0x81D0, 7) + Blocks('R', 0x8080, 21) + Blocks('W', 0x8080, 21));
    EXPECT_EQ(std::vector<std::uint8_t>(bench.radio.Memory(0x4000), bench.radio.Memory(0x4030)), settingsBefore);
    const std::uint8_t* channel = bench.radio.Memory(0x8080 + 21);
    EXPECT_EQ(channel[18], 88);
    // The channel's first 18 bytes stay as before; only the power bytes from 18 on may change.
    EXPECT_EQ(0, std::memcmp(channel, channelBefore.data(), 18));
    // Byte 7 of the calibration area is the third byte of the second five-byte point (5 + 2), the
    // 440 MHz powerHigh.
    EXPECT_EQ(bench.radio.Memory(0x81D0)[7], 88);
}

TEST(RadioOperationsTest, ChipStatusNeedsNoWakeupAndSendsNoEnd) {
    LinkBench bench('B');
    // Of the eleven status bytes, the test reads the first as statBattery (142), the ninth as
    // statModu (55) and the last two, big-endian, as statOffset (0x01, 0x02 give 0x0102).
    bench.radio.SetChipStatus({142, 20, 30, 0x20 | 0x08, 0, 0x80, 0x80, 0, 55, 0x01, 0x02});
    ASSERT_EQ(bench.Run(OperationChipStatus, DirectionRead), RunOutcome::Success);
    // Chip status skips the block protocol: no wake-up, no end, no logged block request, and
    // exactly one status request.
    EXPECT_EQ(bench.radio.WakeUps(), 0);
    EXPECT_EQ(bench.radio.Endings(), 0);
    EXPECT_EQ(bench.radio.StatusRequests(), 1);
    EXPECT_TRUE(bench.RequestLog().empty());
    EXPECT_EQ(bench.alignment.chipStatus.statBattery, 142);
    EXPECT_EQ(bench.alignment.chipStatus.statModu, 55);
    EXPECT_EQ(bench.alignment.chipStatus.statOffset, 0x0102);
}

TEST(RadioOperationsTest, CustomIdentityReadAndWrite) {
    LinkBench bench('B');
    // The frame carries the identity 255 as sixteen 0xFF bytes.
    bench.customId = 255;
    ASSERT_EQ(bench.Run(OperationCustomId, DirectionWrite), RunOutcome::Success);
    ASSERT_EQ(bench.RequestLog(), kHandshake + std::vector<std::string>{"W4050"});
    // The frame is taken from the second-to-last port write. Its header is 'W', address 0x40 0x50
    // and length 16.
    const auto& frame = bench.port.Writes()[bench.port.Writes().size() - 2];
    EXPECT_EQ(frame, (std::vector<std::uint8_t>{'W', 0x40, 0x50, 16, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    *bench.radio.Memory(0x4050) = 7;
    bench.customId = 12;
    ASSERT_EQ(bench.Run(OperationCustomId, DirectionRead), RunOutcome::Success);
    // A read asks for only six bytes, and the identity comes from the byte at 0x4050, here 7.
    EXPECT_EQ(bench.radio.Requests().back().length, 6);
    EXPECT_EQ(bench.customId, 7);

    // With the radio silent the read fails and customId keeps its earlier 12, so a failed read
    // does not overwrite it.
    bench.radio.faults().silent = true;
    bench.customId = 12;
    EXPECT_EQ(bench.Run(OperationCustomId, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.customId, 12);
}

}  // namespace
}  // namespace z62
