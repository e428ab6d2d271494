// The radio's memory image and the record: channel records of variants B and
// S byte for byte, the settings block, the scan list, the band and the
// calibration bytes of each channel.
#include <gtest/gtest.h>

#include <cstring>

#include "config/config_defaults.h"
#include "config/password_block.h"
#include "config/synth_codec.h"
#include "link/memory_map.h"
#include "service/alignment_record.h"

namespace z62 {
namespace {

struct Channel {
    std::uint32_t rx, tx;
    std::uint8_t rxType;
    std::uint16_t rxTone;
    std::uint8_t txType;
    std::uint16_t txTone;
    std::uint8_t flags2, flags1 = 0, scrambler = 0;
};

// Copies every Channel field into row n of the record and then marks n as used; the write path
// emits all-zero records for rows whose used bit is clear, so without that last call the row would
// vanish from the image.
void Put(ConfigState& state, int n, const Channel& c) {
    ChInfor& row = state.record.chInfor[n];
    row.rxFreq = c.rx;
    row.txFreq = c.tx;
    row.rxToneType = c.rxType;
    row.rxTone = c.rxTone;
    row.txToneType = c.txType;
    row.txTone = c.txTone;
    row.chFlags2 = c.flags2;
    row.chFlags1 = c.flags1;
    row.scrambler = c.scrambler;
    SetChannelUsed(state.record, n, true);
}

// The fixture keeps one default configuration and a calibration snapshot built from a reset
// alignment in which only the row 0 squelch offsets are changed, to -3 wide and 4 narrow, so
// channel records can show where those offsets land.
class MemoryMapTest : public ::testing::Test {
protected:
    MemoryMapTest() {
        // ResetConfig must run first because ResetAlignment reads the band limits that it sets in
        // state.
        ResetConfig(state);
        AlignmentRecord alignment{};
        ResetAlignment(alignment, state.curBandMin, state.curBandMax);  // points 400/440/480, high power 7
        alignment.sqOffsetWide[0] = -3;
        alignment.sqOffsetNar[0] = 4;
        CalibrationBlock block{};
        GetAdjustmentData(alignment, block, snapshot);
    }
    // Copies kChannelRecordSize bytes of channel n from the image at ChannelRecordOffset(n); the
    // tests compare these copies with 21-byte vectors, so they rely on records being 21 bytes
    // long.
    std::vector<std::uint8_t> Record(int n) const {
        const auto* r = image.data() + ChannelRecordOffset(n);
        return {r, r + kChannelRecordSize};
    }

    ConfigState state;
    CalibrationSnapshot snapshot;
    // Value-initialised to zeros, so any byte the write path leaves alone reads back as zero.
    RadioImage image{};
    // Written into the first six bytes of the settings block by every GetDataForWrite call below.
    const LocalDateTime date{2017, 5, 6, 7, 8};
};

// The expected vector is the whole variant B record; ReadDecodesRecordsWrittenByTheRadio feeds the
// same 21 bytes back in, so the two tests pin both directions of the layout.
TEST_F(MemoryMapTest, VariantBChannelRecord) {
    // 400.00625 MHz, decode CTCSS 88.5, encode D023N, wide, high power, busy inhibit, in the scan list.
    Put(state, 1, {400006250, 400006250, ToneCtcss, 885, ToneDcsNormal, 0x2813, 0xB0, 0x10});
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    const std::vector<std::uint8_t> expected = {0x61, 0xA8, 0x64, 0, 0x61, 0xA8, 0x64, 0, 0x03, 0x75, 0x22,
                                                0x92, 0x00, 0x64, 0x0E, 0x37, 0x09, 0x38, 7,    0,    0xFD};
    EXPECT_EQ(Record(1), expected);
}

// Receive and transmit frequencies differ here and flags2 is zero, so the record must take the low
// power and narrow columns of the calibration snapshot.
TEST_F(MemoryMapTest, VariantBSpurClassesAndLowPowerNarrow) {
    Put(state, 2, {409500000, 455000000, ToneOff, 0xFFFF, ToneDcsInverted, 0x2813, 0x00});
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    const auto r = Record(2);
    EXPECT_EQ(r[8], 0);  // an off tone sends no words
    EXPECT_EQ(r[11], 0);
    EXPECT_EQ((std::vector<std::uint8_t>(r.begin() + 12, r.begin() + 16)), (std::vector<std::uint8_t>{0x00, 0x1B, 0xF1, 0xC8}));
    // The two spur classes sit in two-bit fields at bits 4 and 6, so 0x0C | 0x10 | 0x80 gives
    // 0x9C.
    EXPECT_EQ(r[16], 0x0C | 1 << 4 | 2 << 6);  // encode DCS inverted, spur classes 1 and 2
    EXPECT_EQ(r[17], 0x00);
    EXPECT_EQ(r[18], 0);   // low power column
    // The 4 is the narrow squelch offset that the fixture set on row 0.
    EXPECT_EQ(r[20], 4);   // narrow offset of row 0
}

// For variant S the scrambler goes into the upper nibble of byte 16 and flags move to byte 17;
// with scrambler 5 this gives 0x01 | 0x08 | 0x50 = 0x59 and 0x1D, the same values that
// ReadDecodesRecordsWrittenByTheRadio decodes.
TEST_F(MemoryMapTest, VariantSChannelRecord) {
    // Receive CTCSS 88.5 (second word doubled), encode D023N sent with the other polarity.
    Put(state, 3, {446006250, 446006250, ToneCtcss, 885, ToneDcsNormal, 0x2813, 0xB1, 0x10, 5});
    GetDataForWrite(image, state, snapshot, RadioVariant::S, date);
    const auto r = Record(3);
    const std::vector<std::uint8_t> words = {0x03, 0x75, 0x09, 0xD0, 0x00, 0x9C, 0x07, 0xEC};
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 8, r.begin() + 16), words);
    EXPECT_EQ(r[16], 0x01 | 0x08 | 5 << 4);
    EXPECT_EQ(r[17], 0x01 | 0x04 | 0x08 | 0x10);  // compander, busy inhibit, wide, high power
    std::uint8_t synth[4];
    // Variant S frequency bytes are checked against the synth codec's own encoding rather than
    // against literal bytes.
    StoreSynthWord(synth, FreqToSynthWord(446006250));
    EXPECT_EQ(0, std::memcmp(r.data(), synth, 4));
}

// Swaps the tone kinds of the previous test, DCS on receive and CTCSS on transmit, and flags2 0x70
// has to appear as 0x38 in byte 17.
TEST_F(MemoryMapTest, VariantSEncryptedDcsAndTransmitCtcss) {
    Put(state, 4, {446000000, 446000000, ToneDcsNormal, 0x2813, ToneCtcss, 885, 0x70});
    GetDataForWrite(image, state, snapshot, RadioVariant::S, date);
    const auto r = Record(4);
    const std::vector<std::uint8_t> words = {0x06, 0x40, 0x0E, 0x37, 0x03, 0x75, 0x04, 0xE8};
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 8, r.begin() + 16), words);
    EXPECT_EQ(r[17], 0x08 | 0x10 | 0x20);
}

TEST_F(MemoryMapTest, ReadDecodesRecordsWrittenByTheRadio) {
    // Channel 2 as a variant B radio holds it, channel 7 as a variant S radio holds it.
    const std::uint8_t recordB[21] = {0x61, 0xA8, 0x64, 0, 0x61, 0xA8, 0x64, 0, 0x03, 0x75, 0x22,
                                      0x92, 0x00, 0x64, 0x0E, 0x37, 0x09, 0x38, 7,    0,    0xFD};
    const std::uint8_t recordS[21] = {0x89, 0x3B, 0x91, 0xBA, 0x89, 0x3B, 0x91, 0xBA, 0x03, 0x75, 0x09,
                                      0xD0, 0x00, 0x9C, 0x07, 0xEC, 0x59, 0x1D, 0,    0,    0};
    image.fill(0);
    // Scan bits run from bit 0 of byte 0x10 for channel 1 (so 0x02 is channel 2), and channel 9 is
    // bit 0 of byte 0x0F, as ScanListHasBitsOnlyForChannelsInUse shows.
    image[0x10] = 0x02;  // channel 2 in the scan list, channel 7 not
    std::copy(std::begin(recordB), std::end(recordB), image.begin() + static_cast<std::ptrdiff_t>(ChannelRecordOffset(2)));
    SetDataToSoftware(image, state, RadioVariant::B);
    const ChInfor& b = state.record.chInfor[2];
    EXPECT_EQ(b.rxFreq, 400006250u);
    EXPECT_EQ(b.txFreq, 400006250u);
    EXPECT_EQ(b.rxToneType, ToneCtcss);
    EXPECT_EQ(b.rxTone, 885);
    EXPECT_EQ(b.txToneType, ToneDcsNormal);
    EXPECT_EQ(b.txTone, 0x2813);
    EXPECT_EQ(b.chFlags2, 0xB0);  // wide, high power, scan add
    EXPECT_EQ(b.chFlags1, 0x10);  // busy inhibit

    // Clearing the image before the second read makes channel 2's record all zeros, so the check
    // below shows that a read replaces the used bits instead of merging them with the earlier
    // state.
    image.fill(0);
    std::copy(std::begin(recordS), std::end(recordS), image.begin() + static_cast<std::ptrdiff_t>(ChannelRecordOffset(7)));
    SetDataToSoftware(image, state, RadioVariant::S);
    EXPECT_FALSE(CheckChannelUsed(state.record, 2));
    const ChInfor& s = state.record.chInfor[7];
    EXPECT_EQ(s.rxFreq, 446006250u);
    EXPECT_EQ(s.txFreq, 446006250u);
    EXPECT_EQ(s.rxToneType, ToneCtcss);
    EXPECT_EQ(s.rxTone, 885);
    EXPECT_EQ(s.txToneType, ToneDcsNormal);  // sent with the other polarity, stored as it was typed
    EXPECT_EQ(s.txTone, 0x2813);
    EXPECT_EQ(s.chFlags2, 0x31);  // compander, wide, high power, not scanned
    EXPECT_EQ(s.chFlags1, 0x10);
    EXPECT_EQ(s.scrambler, 5);
}

// Writes four channels into rows 2, 6, 10 and 14 with each variant and reads them back; DCS codes
// are built as 0x2800 plus an octal literal, and the last channel has a zero transmit frequency
// with receive tone off.
TEST_F(MemoryMapTest, ChannelsComeBackThroughBothVariants) {
    const Channel channels[] = {
        {400006250, 410000000, ToneCtcss, 885, ToneCtcss, 2541, 0xB0, 0x10, 0},
        {446100000, 446100000, ToneDcsInverted, 0x2800 + 0754, ToneDcsNormal, 0x2800 + 0023, 0x00},
        {479993750, 400000000, ToneDcsNormal, 0x2800 + 0115, ToneDcsInverted, 0x2800 + 0631, 0xF1, 0x10, 8},
        {455000000, 0, ToneOff, 0, ToneDcsNormal, 0x2800 + 0245, 0x30},
    };
    for (RadioVariant variant : {RadioVariant::B, RadioVariant::S}) {
        // Both copies start from the fixture state, so each variant begins with no channel in use.
        ConfigState written = state;
        for (int i = 0; i < 4; ++i) Put(written, 2 + 4 * i, channels[i]);
        GetDataForWrite(image, written, snapshot, variant, date);
        ConfigState read = state;
        SetDataToSoftware(image, read, variant);
        for (int i = 0; i < 4; ++i) {
            const int n = 2 + 4 * i;
            const ChInfor& a = written.record.chInfor[n];
            const ChInfor& b = read.record.chInfor[n];
            SCOPED_TRACE("variant " + std::string(1, static_cast<char>(variant)) + " channel " + std::to_string(n));
            EXPECT_TRUE(CheckChannelUsed(read.record, n));
            EXPECT_EQ(b.rxFreq, a.rxFreq);
            EXPECT_EQ(b.txFreq, a.txFreq);
            EXPECT_EQ(b.rxToneType, a.rxToneType);
            EXPECT_EQ(b.rxTone, a.rxTone);
            EXPECT_EQ(b.txToneType, a.txToneType);
            EXPECT_EQ(b.txTone, a.txTone);
            // Only the chFlags2 bits a variant stores are compared: the upper nibble for B, plus
            // bit 0 for S; the scrambler exists only in S records.
            const std::uint8_t carried = variant == RadioVariant::B ? 0xF0 : 0xF1;
            EXPECT_EQ(b.chFlags2 & carried, a.chFlags2 & carried);
            EXPECT_EQ(b.chFlags1, a.chFlags1);
            if (variant == RadioVariant::S) {
                EXPECT_EQ(b.scrambler, a.scrambler);
            }
        }
        // Channel 1 was never written, so reading must leave it unused.
        EXPECT_FALSE(CheckChannelUsed(read.record, 1));
    }
}

// The image opens with the settings block; other tests rely on its offsets: squelch at 0x0D, the
// rate word at 0x0B and the band limits as big-endian words at 0x19 and 0x1D.
TEST_F(MemoryMapTest, SettingsBlockAndDate) {
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    const std::vector<std::uint8_t> expected = {
        0x07, 0xE1, 5, 6, 7, 8,           // 2017-05-06 07:08
        0x00, 0xB4, 5, 1, 1, 0x02, 0x58,  // TOT 180, TOA 5, key beep, battery save, rate 3 x 200
        5, 1, 0x00, 0x00, 0,              // squelch 5, voice Chinese, no channel in the scan list
        0, 0x07, 0xD0, 0, 10, 8, 3,       // VOX off, delay 2000, always 0 and 10, side keys Scan and Monitor Momentary
        0x17, 0xD7, 0x84, 0x00, 0x1C, 0x9C, 0x38, 0x00,  // band 400..480 MHz
        0x17, 0x70, 0, 0};                // alarm 60.00 Hz, no distance alarm, no transmit beep
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 0x25), expected);
    // Bytes 0x25 to 0x2F must stay zero after the settings block.
    EXPECT_TRUE(std::all_of(image.begin() + 0x25, image.begin() + 0x30, [](std::uint8_t b) { return b == 0; }));
}

// Channel 16 lacks the 0x80 scan flag and gets no bit; channel 2 is cleared after Put, so it gets
// neither a scan bit nor a record.
TEST_F(MemoryMapTest, ScanListHasBitsOnlyForChannelsInUse) {
    Put(state, 1, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0xB0});
    Put(state, 9, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0xB0});
    Put(state, 16, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0x30});  // not in the scan list
    Put(state, 2, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0xB0});
    SetChannelUsed(state.record, 2, false);
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    EXPECT_EQ(image[0x0F], 0x01);  // channel 9
    EXPECT_EQ(image[0x10], 0x01);  // channel 1
    EXPECT_EQ(Record(2), std::vector<std::uint8_t>(21, 0));
}

// The new radio password is expected as a 16-byte PasswordBlock at offsets 0x40 to 0x4F; the check
// must accept the typed password and reject one that differs only in its last digit.
TEST_F(MemoryMapTest, NewPasswordBlockIsInTheImage) {
    std::strcpy(state.record.newRadioPassword, "4711");
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    PasswordBlock block;
    std::copy(image.begin() + 0x40, image.begin() + 0x50, block.begin());
    EXPECT_EQ(block[0], 4);
    EXPECT_TRUE(PasswordBlockCheck(block, "4711"));
    EXPECT_FALSE(PasswordBlockCheck(block, "4712"));
}

// The rate word is divided by 200 on read: the default 600 gives 3, while the 1999 written here
// gives 9 because the division is integer. Squelch comes from 0x0D and overrides the preset sql of
// 1.
TEST_F(MemoryMapTest, ReadTakesSettingsDateAndRadioBand) {
    GetDataForWrite(image, state, snapshot, RadioVariant::B, date);
    WriteBigEndian32(image.data() + 0x19, 136000000);
    WriteBigEndian32(image.data() + 0x1D, 174000000);
    WriteBigEndian16(image.data() + 0x0B, 1999);  // rate 9 after the integer division
    image[0x0D] = 7;
    ConfigState read;
    ResetConfig(read);
    read.record.sql = 1;
    SetDataToSoftware(image, read, RadioVariant::B);
    EXPECT_EQ(read.curBandMin, 136000000u);
    EXPECT_EQ(read.curBandMax, 174000000u);
    EXPECT_EQ(read.record.battSaveRate, 9);
    EXPECT_EQ(read.record.sql, 7);
    EXPECT_EQ(read.lastWrite.year, 2017);
    EXPECT_EQ(read.lastWrite.minute, 8);
}

// A zero band, a band whose top is too high and one whose bottom is too low each make the read
// fall back to 400 to 480 MHz; the limits start at 1 and 2 so the test can see that they were
// assigned.
TEST_F(MemoryMapTest, ABandOutsideTheRadioRangeBecomesTheStartBand) {
    for (const auto& [low, high] : {std::pair{0u, 0u}, std::pair{136000000u, 700000000u}, std::pair{99999999u, 174000000u}}) {
        image.fill(0);
        WriteBigEndian32(image.data() + 0x19, low);
        WriteBigEndian32(image.data() + 0x1D, high);
        ConfigState read;
        read.curBandMin = 1;
        read.curBandMax = 2;
        SetDataToSoftware(image, read, RadioVariant::S);
        EXPECT_EQ(read.curBandMin, 400000000u);
        EXPECT_EQ(read.curBandMax, 480000000u);
    }
}

// An all-0xFF record counts as empty on read, and a read clears every used bit, including stray
// ones, while leaving every chInfor row byte for byte as it was.
TEST_F(MemoryMapTest, AChannelEmptyInTheRadioDisappearsButKeepsItsRow) {
    Put(state, 5, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0xB0});
    std::memset(state.record.chUsedBits + 3, 0xFF, 13);  // stray bits beyond channel 16
    const ConfigState before = state;
    image.fill(0);
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(ChannelRecordOffset(6)), 21, 0xFF);
    SetDataToSoftware(image, state, RadioVariant::B);
    EXPECT_FALSE(CheckChannelUsed(state.record, 5));
    EXPECT_EQ(state.record.chInfor[5].rxFreq, 446000000u);
    EXPECT_TRUE(std::all_of(std::begin(state.record.chUsedBits), std::end(state.record.chUsedBits),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(0, std::memcmp(&state.record.chInfor, &before.record.chInfor, sizeof before.record.chInfor));
}

// Variant C gets no channel records, but the settings block is still written.
TEST_F(MemoryMapTest, OldRadiosGetNoChannels) {
    Put(state, 1, {446000000, 446000000, ToneOff, 0, ToneOff, 0, 0xB0});
    GetDataForWrite(image, state, snapshot, RadioVariant::C, date);
    EXPECT_EQ(Record(1), std::vector<std::uint8_t>(21, 0));
    EXPECT_EQ(image[0x0D], 5);  // the settings block is built all the same
}

// ReAnalyseChInfor rewrites only bytes 18 to 20 of each used record from a different snapshot.
// Channel 1 receives at 440 and sends at 400 MHz, so byte 18 takes the high power value of the 400
// MHz point, while bytes 19 and 20 take values for 440 MHz.
TEST_F(MemoryMapTest, ReAnalyseRecomputesOnlyTheCalibrationBytes) {
    Put(state, 1, {440000000, 400000000, ToneCtcss, 885, ToneOff, 0, 0xB0});
    Put(state, 2, {480000000, 480000000, ToneOff, 0, ToneOff, 0, 0x00});
    for (RadioVariant variant : {RadioVariant::B, RadioVariant::S}) {
        GetDataForWrite(image, state, snapshot, variant, date);
        RadioImage before = image;
        CalibrationSnapshot other = snapshot;
        other.points[0].powerHigh = 50;  // 400 MHz
        other.points[1].tune = 20;       // 440 MHz
        other.points[2].powerLow = 9;    // 480 MHz
        other.wideOffsets[4] = 6;        // 440..450 MHz
        ReAnalyseChInfor(image, other, variant, state.curBandMin);
        const auto r1 = Record(1);
        const auto r2 = Record(2);
        EXPECT_EQ(r1[18], 50);
        EXPECT_EQ(r1[19], 20);
        EXPECT_EQ(r1[20], 6);
        // Channel 2 is low power at 480 MHz, so its byte 18 takes the changed powerLow of the 480
        // MHz point.
        EXPECT_EQ(r2[18], 9);
        // The frequency and tone bytes of the record must not change, and neither may any byte
        // outside records 1 and 2, which the loop takes to end where record 3 begins.
        EXPECT_EQ(0, std::memcmp(r1.data(), before.data() + ChannelRecordOffset(1), 18));
        for (std::size_t i = 0; i < image.size(); ++i)
            if (i < ChannelRecordOffset(1) || i >= ChannelRecordOffset(3)) {
                ASSERT_EQ(image[i], before[i]) << i;
            }
    }
}

}  // namespace
}  // namespace z62
