// The radio's calibration area: the block built from the record and read back
// into it, the squelch and VOX tables, the per-channel calibration values and
// the squelch-offset frequency rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <new>
#include <set>
#include <vector>

#include "service/alignment_record.h"
#include "service/calibration.h"

namespace z62 {
namespace {

using Table = std::array<std::uint8_t, 10>;

// Tests the conversion between the alignment record and the radio's 112-byte calibration block,
// and the table and lookup functions built on it. GetAdjustmentData builds the block and a
// CalibrationSnapshot of points and squelch-offset rows from a record. SetAdjustmentData reads a
// block back into a record and changes only the record bytes that RecordBytesCarriedByTheBlock
// lists. AnalyseTmpAdjustmentData reads a snapshot straight from a block. Further tests cover the
// ten-entry squelch and VOX tables, interpolation between the five points for a channel, the
// offset row picked for a frequency, and the row labels of a band.
void FillWithPattern(AlignmentRecord& record, int seed) {
    std::uint8_t* bytes = AlignmentBytes(record);
    for (std::size_t i = 0; i < kAlignmentRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
}

std::vector<std::uint8_t> ImageOf(const AlignmentRecord& record) {
    return {AlignmentBytes(record), AlignmentBytes(record) + kAlignmentRecordSize};
}

// Record offsets of the fields a block read replaces.
std::set<std::size_t> RecordBytesCarriedByTheBlock() {
    std::set<std::size_t> carried;
    auto add = [&carried](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) carried.insert(i);
    };
    // Of each 7-byte point, bytes 3 and 6 stay out of the block and keep their values through a
    // read.
    for (std::size_t k = 0; k < 5; ++k) {
        add(7 * k, 3);      // frequency, high power
        add(7 * k + 4, 2);  // low power, tune
    }
    add(35, 6);    // devWide, devWideSpe1, devWideSpe2
    add(43, 2);    // CTCSS and DCS deviation, wide
    add(55, 5);    // squelch levels 1, 5, 9, VOX levels 1, 9
    add(60, 1);    // battWait[0]
    add(63, 1);    // battTx[0]
    add(68, 5);    // micGainFine, micGain, pga, noiseTh
    add(76, 4);    // rssi3Th, noise2Th
    add(82, 2);    // noiseThNar
    // Rows 12..19 of each offset table live in the record only.
    add(107, 12);  // wide offsets of rows 0..11
    add(127, 12);  // narrow offsets of rows 0..11
    add(160, 4);   // agingFreq
    return carried;
}

// Any byte outside the carried set must equal its value from before the read.
void ExpectOnlyCarriedBytesChanged(const std::vector<std::uint8_t>& before, const AlignmentRecord& after) {
    const auto carried = RecordBytesCarriedByTheBlock();
    const auto image = ImageOf(after);
    for (std::size_t i = 0; i < kAlignmentRecordSize; ++i) {
        if (!carried.count(i)) {
            EXPECT_EQ(image[i], before[i]) << "record byte " << i << " is not in the block";
        }
    }
}

std::vector<std::uint8_t> BlockOf(const CalibrationBlock& block) { return {block.begin(), block.end()}; }

// The block of the defaults for the band 400..480 MHz, written out by hand.
std::vector<std::uint8_t> DefaultBlockFor400To480() {
    // All 112 bytes start at 0, so ranges that are not named, such as byte 61 and bytes 103..111,
    // must stay 0.
    std::vector<std::uint8_t> block(112, 0);
    // In the block, point frequencies go high byte first, unlike the little-endian record: 400 is
    // 0x01, 0x90.
    const std::pair<std::size_t, std::vector<std::uint8_t>> parts[] = {
        {0, {0x01, 0x90, 7, 0, 0, 0x01, 0xB8, 7, 0, 0, 0x01, 0xE0, 7, 0, 0}},   // 400, 440, 480 MHz
        {25, {0, 22, 22, 22, 22, 23, 23, 24, 24, 25}},                         // squelch open
        {35, {0, 20, 20, 20, 20, 21, 21, 22, 22, 23}},                         // squelch close
        {45, {0, 200, 180, 160, 140, 120, 100, 80, 60, 40}},                   // VOX
        {55, {0x02, 0x8A, 0x02, 0xBC}},                                        // 650, 700
        {62, {20, 4, 1, 5}},
        {90, {43, 1, 15}},
        {93, {0x85, 0xDA, 0x95, 0xA9, 0}},                                     // 435.025 MHz
        {98, {10, 0x02, 0x8A, 0x02, 0xBC}},                                    // 10, 650, 700
    };
    for (const auto& [offset, bytes] : parts) std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
    return block;
}

// Compares only the points and the twelve offset rows, which are the parts the block carries.
void ExpectSameSnapshot(const CalibrationSnapshot& a, const CalibrationSnapshot& b) {
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(a.points[k].freqMhz, b.points[k].freqMhz) << k;
        EXPECT_EQ(a.points[k].powerHigh, b.points[k].powerHigh) << k;
        EXPECT_EQ(a.points[k].powerLow, b.points[k].powerLow) << k;
        EXPECT_EQ(a.points[k].tune, b.points[k].tune) << k;
    }
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(a.wideOffsets[row], b.wideOffsets[row]) << row;
        EXPECT_EQ(a.narrowOffsets[row], b.narrowOffsets[row]) << row;
    }
}

TEST(CalibrationBlockTest, DefaultsGiveTheBlockOfTheWorkedExamples) {
    AlignmentRecord record;
    ResetAlignment(record, 400000000, 480000000);
    CalibrationBlock block;
    block.fill(0xEE);  // bytes 61 and 103..111 must come out 0 whatever the buffer held
    CalibrationSnapshot snapshot;
    GetAdjustmentData(record, block, snapshot);
    EXPECT_EQ(BlockOf(block), DefaultBlockFor400To480());

    EXPECT_EQ(snapshot.points[1].freqMhz, 440);
    EXPECT_EQ(snapshot.points[2].powerHigh, 7);
    // Point 4 is unused in the defaults, so its frequency is 0 in the snapshot as well.
    EXPECT_EQ(snapshot.points[4].freqMhz, 0);
}

TEST(CalibrationBlockTest, ARecordWrittenToABlockAndReadBackKeepsEveryCarriedField) {
    AlignmentRecord source;
    FillWithPattern(source, 3);
    // Values the block can carry: single-byte deviations, a frequency on the grid.
    source.devWide = 200;
    source.devWideSpe1 = 7;
    source.devWideSpe2 = 255;
    source.agingFreq = 446006250;
    source.sqOffsetWide[0] = -50;
    source.sqOffsetNar[11] = -1;
    CalibrationBlock block;
    CalibrationSnapshot snapshot;
    GetAdjustmentData(source, block, snapshot);
    // Byte 61 and the tail 103..111 come out 0 even from a patterned record.
    EXPECT_EQ(block[61], 0);
    for (std::size_t i = 103; i < 112; ++i) EXPECT_EQ(block[i], 0) << i;

    AlignmentRecord target;
    // Seeds 3 and 101 differ by 98 at every byte, so each carried byte differs before the read and
    // a missed copy shows up.
    FillWithPattern(target, 101);
    const std::vector<std::uint8_t> before = ImageOf(target);
    SetAdjustmentData(block.data(), target);

    const auto image = ImageOf(target);
    const auto expected = ImageOf(source);
    // The carried bytes equal the source, including the single-byte deviations and the on-grid
    // aging frequency set above.
    for (std::size_t i : RecordBytesCarriedByTheBlock()) EXPECT_EQ(image[i], expected[i]) << "record byte " << i;
    ExpectOnlyCarriedBytesChanged(before, target);
}

TEST(CalibrationBlockTest, AReadTakesTheBlockAsTheRadioHoldsIt) {
    std::vector<std::uint8_t> block(112, 0xFF);  // 61 and 103..111 included: ignored
    const std::pair<std::size_t, std::vector<std::uint8_t>> parts[] = {
        {0, {0x01, 0x9A, 0x50, 0x20, 0x80}},               // point 0: 410 MHz
        {25, {0, 30, 99, 99, 99, 40, 99, 99, 99, 50}},     // only levels 1, 5, 9 count
        {45, {0, 150, 1, 1, 1, 1, 1, 1, 1, 70}},           // only levels 1, 9 count
        {55, {0x1F, 0xFF}},
        {62, {0xC8}},
        {66, {0xF6}}, {77, {0x32}}, {78, {0xCE}},
        {93, {0x89, 0x3B, 0x13, 0xB1, 1}},                 // the word of 446 MHz under band code 1
        {101, {0x12, 0x34}},
    };
    for (const auto& [offset, bytes] : parts) std::copy(bytes.begin(), bytes.end(), block.begin() + offset);

    AlignmentRecord record;
    ResetAlignment(record, 400000000, 480000000);
    record.points[0].powerMid = 33;
    record.points[0].rssi = 44;
    record.devNarrow = 1234;
    record.battTable[4] = 55;
    record.chipVolume[3] = 66;
    record.chipStatus.statBattery = 77;
    record.sqOffsetWide[12] = 12;
    const std::vector<std::uint8_t> before = ImageOf(record);
    SetAdjustmentData(block.data(), record);

    EXPECT_EQ(record.points[0].freqMhz, 410);
    EXPECT_EQ(record.points[0].powerHigh, 0x50);
    EXPECT_EQ(record.points[0].powerLow, 0x20);
    EXPECT_EQ(record.points[0].tune, 0x80);
    EXPECT_EQ(record.points[1].freqMhz, 0xFFFF);
    EXPECT_EQ(record.sqLevel1, 30);
    EXPECT_EQ(record.sqLevel5, 40);
    EXPECT_EQ(record.sqLevel9, 50);
    EXPECT_EQ(record.voxLevel1, 150);
    EXPECT_EQ(record.voxLevel9, 70);
    // Bytes 0x1F, 0xFF at byte 55 are read high byte first, giving 8191.
    EXPECT_EQ(record.noiseTh, 8191);
    // The last two bytes, 0x12 and 0x34, also read high byte first, give 0x1234.
    EXPECT_EQ(record.rssi3Th, 0x1234);
    // Byte 62 alone holds devWide: 0xC8 is 200.
    EXPECT_EQ(record.devWide, 200);
    EXPECT_EQ(record.devWideSpe1, 255);  // a single byte: the high byte is 0
    // Offsets are signed bytes: 0xF6 at byte 66 is -10, 0x32 at byte 77 is 50, and 0xCE at byte 78
    // is -50.
    EXPECT_EQ(record.sqOffsetWide[0], -10);
    EXPECT_EQ(record.sqOffsetWide[11], 50);
    EXPECT_EQ(record.sqOffsetNar[0], -50);
    EXPECT_EQ(record.agingFreq, 223000000u);
    // What the block does not carry stays as it was.
    EXPECT_EQ(record.points[0].powerMid, 33);
    EXPECT_EQ(record.points[0].rssi, 44);
    EXPECT_EQ(record.devNarrow, 1234);
    EXPECT_EQ(record.battTable[4], 55);
    EXPECT_EQ(record.chipVolume[3], 66);
    EXPECT_EQ(record.chipStatus.statBattery, 77);
    EXPECT_EQ(record.sqOffsetWide[12], 12);
    ExpectOnlyCarriedBytesChanged(before, record);
}

TEST(CalibrationBlockTest, WhatTheBlockCannotHoldComesBackChanged) {
    struct Case {
        std::uint16_t devWide;
        std::uint32_t agingFreq;
        std::uint16_t devWideBack;
        std::uint32_t agingFreqBack;
    };
    const Case cases[] = {
        {20, 435025000, 20, 435025000},
        {300, 435012300, 44, 435012500},   // low byte only; the nearest 1250 Hz
        {8191, 435006250, 255, 435006250},
        {256, 136001000, 0, 136001250},
    };
    for (const Case& c : cases) {
        AlignmentRecord record;
        ResetAlignment(record, 400000000, 480000000);
        record.devWide = c.devWide;
        record.agingFreq = c.agingFreq;
        CalibrationBlock block;
        CalibrationSnapshot snapshot;
        GetAdjustmentData(record, block, snapshot);
        // In the round trip devWide keeps only its low byte: 300 becomes 44, 256 becomes 0 and
        // 8191 becomes 255. The aging frequency returns on a 1250 Hz step: 435012300 goes to the
        // nearest step, 435012500, and 136001000 goes to 136001250.
        SetAdjustmentData(block.data(), record);
        EXPECT_EQ(record.devWide, c.devWideBack) << c.devWide;
        EXPECT_EQ(record.agingFreq, c.agingFreqBack) << c.agingFreq;
        EXPECT_EQ(record.agingFreq % 1250, 0u);
    }
}

TEST(CalibrationBlockTest, TheRadiosAreaGivesTheSameSnapshotAsTheRecord) {
    AlignmentRecord record;
    FillWithPattern(record, 9);
    CalibrationBlock block;
    CalibrationSnapshot fromRecord;
    GetAdjustmentData(record, block, fromRecord);

    CalibrationSnapshot fromRadio;
    // The snapshot read from the block matches the one built with it, so reading the radio's area
    // and reading the record agree.
    AnalyseTmpAdjustmentData(block.data(), fromRadio);
    ExpectSameSnapshot(fromRadio, fromRecord);
    // The snapshot frequency is the record's value cut to 16 bits.
    EXPECT_EQ(fromRadio.points[3].freqMhz, static_cast<std::uint16_t>(record.points[3].freqMhz));
    EXPECT_EQ(fromRadio.wideOffsets[5], record.sqOffsetWide[5]);
    EXPECT_EQ(fromRadio.narrowOffsets[11], record.sqOffsetNar[11]);

    // A hand-made area: big-endian frequencies, two's complement offsets.
    std::vector<std::uint8_t> area(112, 0);
    // Each point takes 5 bytes in the block, so point 4 starts at byte 20, and 0x02, 0x08 there is
    // 520.
    area[20] = 0x02;
    area[21] = 0x08;  // point 4: 520 MHz
    area[22] = 1;
    area[23] = 2;
    area[24] = 3;
    area[66] = 0xCE;
    // Byte 89 is narrow row 11, and 0x80 reads as -128, the lowest signed byte.
    area[89] = 0x80;
    CalibrationSnapshot snapshot;
    AnalyseTmpAdjustmentData(area.data(), snapshot);
    EXPECT_EQ(snapshot.points[4].freqMhz, 520);
    EXPECT_EQ(snapshot.points[4].powerHigh, 1);
    EXPECT_EQ(snapshot.points[4].powerLow, 2);
    EXPECT_EQ(snapshot.points[4].tune, 3);
    EXPECT_EQ(snapshot.wideOffsets[0], -50);
    EXPECT_EQ(snapshot.narrowOffsets[11], -128);
}

TEST(CalibrationBlockTest, ASnapshotStartsAllZero) {
    // The storage is filled with 0xAB and then default-initialized by placement new, so all-zero
    // points and rows show that the type zeroes itself without value-initialization.
    alignas(CalibrationSnapshot) unsigned char storage[sizeof(CalibrationSnapshot)];
    std::fill(std::begin(storage), std::end(storage), 0xAB);
    const auto* snapshot = new (storage) CalibrationSnapshot;
    const CalibrationSnapshot zero{};
    ExpectSameSnapshot(*snapshot, zero);
    EXPECT_EQ(snapshot->points[2].tune, 0);
    EXPECT_EQ(snapshot->narrowOffsets[7], 0);
}

TEST(CalibrationTablesTest, SquelchTables) {
    struct Case {
        std::uint8_t sq1, sq5, sq9;
        Table open, close;
    };
    const Case cases[] = {
        // The defaults.
        {22, 23, 25, {0, 22, 22, 22, 22, 23, 23, 24, 24, 25}, {0, 20, 20, 20, 20, 21, 21, 22, 22, 23}},
        // A level below 2 wraps round in the close table.
        {1, 23, 25, {0, 1, 6, 12, 17, 23, 23, 24, 24, 25}, {0, 255, 4, 10, 15, 21, 21, 22, 22, 23}},
        {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 254, 254, 254, 254, 254, 254, 254, 254, 254}},
        // Falling thresholds fill downward, truncated toward the level the segment starts at.
        {30, 20, 10, {0, 30, 28, 25, 23, 20, 18, 15, 13, 10}, {0, 28, 26, 23, 21, 18, 16, 13, 11, 8}},
        // Rising: the product comes before the division.
        {10, 20, 33, {0, 10, 12, 15, 17, 20, 23, 26, 29, 33}, {0, 8, 10, 13, 15, 18, 21, 24, 27, 31}},
        {0, 255, 255, {0, 0, 63, 127, 191, 255, 255, 255, 255, 255}, {0, 254, 61, 125, 189, 253, 253, 253, 253, 253}},
    };
    for (const Case& c : cases) {
        AlignmentRecord record{};
        record.sqLevel1 = c.sq1;
        record.sqLevel5 = c.sq5;
        record.sqLevel9 = c.sq9;
        Table open{}, close{};
        // In the rising case 10, 20, 33, level 6 is 20 + 13 × 1 / 4 = 23.25, cut to 23. The close
        // table is the open table minus 2, wrapping below 0, so 1 gives 255 and 0 gives 254; entry
        // 0 stays 0.
        BuildSquelchTables(record, open.data(), close.data());
        EXPECT_EQ(open, c.open) << int(c.sq1) << " " << int(c.sq5) << " " << int(c.sq9);
        EXPECT_EQ(close, c.close) << int(c.sq1) << " " << int(c.sq5) << " " << int(c.sq9);
    }
}

TEST(CalibrationTablesTest, VoxTable) {
    struct Case {
        std::uint8_t vox1, vox9;
        Table vox;
    };
    const Case cases[] = {
        {200, 40, {0, 200, 180, 160, 140, 120, 100, 80, 60, 40}},  // the defaults
        {40, 200, {0, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        // The step is cut down first, so level 8 does not meet level 9.
        {200, 37, {0, 200, 180, 160, 140, 120, 100, 80, 60, 37}},
        {0, 255, {0, 0, 31, 62, 93, 124, 155, 186, 217, 255}},
        {50, 50, {0, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
        {10, 17, {0, 10, 10, 10, 10, 10, 10, 10, 10, 17}},
    };
    for (const Case& c : cases) {
        AlignmentRecord record{};
        record.voxLevel1 = c.vox1;
        record.voxLevel9 = c.vox9;
        Table vox{};
        // Falling from 200 to 37, the step 163 / 8 is cut to 20, so levels 2..8 fall by 20 down to
        // 60 and level 9 takes 37 itself. With 10 and 17 the step cuts to 0.
        BuildVoxTable(record, vox.data());
        EXPECT_EQ(vox, c.vox) << int(c.vox1) << " " << int(c.vox9);
    }
}

// The list is copied from points[0] on, and every other field stays 0, as a default snapshot
// starts.
CalibrationSnapshot SnapshotOf(std::initializer_list<CalibrationSnapshot::Point> points) {
    CalibrationSnapshot snapshot;
    std::copy(points.begin(), points.end(), snapshot.points);
    return snapshot;
}

struct PointCase {
    std::uint32_t hz;
    std::uint8_t high, low, tune;
};

// Each column is interpolated on its own at the same frequency.
void ExpectPointValues(const CalibrationSnapshot& snapshot, const PointCase& c) {
    EXPECT_EQ(InterpolatePoint(snapshot, c.hz, CalColumn::HighPower), c.high) << c.hz;
    EXPECT_EQ(InterpolatePoint(snapshot, c.hz, CalColumn::LowPower), c.low) << c.hz;
    EXPECT_EQ(InterpolatePoint(snapshot, c.hz, CalColumn::Tune), c.tune) << c.hz;
}

TEST(CalibrationChannelTest, InterpolatePoint) {
    const CalibrationSnapshot snapshot = SnapshotOf({
        {400, 100, 10, 50},
        {440, 120, 30, 40},
        {480, 200, 20, 40},
        {500, 220, 60, 45},
        {520, 250, 60, 30},
    });
    const PointCase cases[] = {
        {300000000, 100, 10, 50},  // below the first point: the first point's values
        {400999999, 100, 10, 50},  // whole MHz only
        {401000000, 100, 10, 49},  // truncated toward the smaller point value, rising and falling
        {420000000, 110, 20, 45},
        {440000000, 120, 30, 40},
        {470000000, 180, 22, 40},
        {510000000, 235, 60, 37},
        // Above the last point the last segment continues; it stops at the ends of the byte range.
        {530000000, 255, 60, 23},
        {600000000, 255, 60, 0},
    };
    // At 420 MHz, halfway from 400 to 440, high power is 100 + 20 × 20 / 40 = 110. At 470 MHz low
    // power falls from 30 toward 20 by 7.5 and ends at 22, the smaller side.
    for (const PointCase& c : cases) ExpectPointValues(snapshot, c);
}

TEST(CalibrationChannelTest, InterpolatePointOnEqualPointFrequencies) {
    const CalibrationSnapshot snapshot = SnapshotOf({
        {400, 100, 10, 50},
        {440, 120, 30, 40},
        {440, 90, 91, 92},
        {480, 80, 81, 82},
        {480, 70, 71, 72},
    });
    const PointCase cases[] = {
        {440000000, 120, 30, 40},  // the segment 400..440 ends at the first point of 440 MHz
        {460000000, 85, 86, 87},   // from the second point of 440 MHz on
        {480000000, 80, 81, 82},
        {500000000, 70, 71, 72},   // no line between two points of one frequency: the higher point
    };
    for (const PointCase& c : cases) ExpectPointValues(snapshot, c);
}

TEST(CalibrationChannelTest, PickRowOffset) {
    CalibrationSnapshot snapshot;
    for (int row = 0; row < 12; ++row) {
        // Each row gets its own value, so the returned byte names the row: wide row r holds r - 6
        // and narrow row r holds 20 + r.
        snapshot.wideOffsets[row] = static_cast<std::int8_t>(row - 6);
        snapshot.narrowOffsets[row] = static_cast<std::int8_t>(20 + row);
    }
    struct Case {
        std::uint32_t curBandMin, hz;
        int row;
    };
    // Row 1 starts at the first edge above curBandMin, and each later edge is the next row
    // frequency. For a band at 250 MHz the edges are 260 and then 320, so 265 MHz stays in row 1.
    // Row 11 takes everything beyond.
    const Case cases[] = {
        {400000000, 300000000, 0},   // below the band
        {400000000, 409999999, 0},   // below the lower edge of row 1
        {400000000, 410000000, 1},
        {400000000, 455000000, 5},
        {405000000, 409999999, 0},   // row 1 starts at the next 10 MHz
        {405000000, 410000000, 1},
        {400000000, 519999999, 11},
        {400000000, 520000000, 11},  // beyond the twelfth edge
        {400000000, 600000000, 11},
        {136000000, 139999999, 0},   // 5 MHz rows below 200 MHz
        {136000000, 140000000, 1},
        {136000000, 172000000, 7},
        {180000000, 199999999, 3},
        {180000000, 215000000, 5},   // 185, 190, 195, 200, 210
        {250000000, 265000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.curBandMin << " " << c.hz);
        // The wide result is a raw byte, so row - 6 is compared after the same unsigned cast.
        EXPECT_EQ(PickRowOffset(snapshot, c.hz, true, c.curBandMin), static_cast<std::uint8_t>(c.row - 6));
        EXPECT_EQ(PickRowOffset(snapshot, c.hz, false, c.curBandMin), 20 + c.row);
    }
}

TEST(CalibrationChannelTest, Row12IsKeptInTheRecordButNeitherSentNorPicked) {
    AlignmentRecord record;
    ResetAlignment(record, 400000000, 480000000);
    record.sqOffsetWide[11] = -3;
    record.sqOffsetWide[12] = 44;
    record.sqOffsetNar[12] = 45;
    CalibrationBlock block;
    CalibrationSnapshot snapshot;
    GetAdjustmentData(record, block, snapshot);
    // -3 goes out as 0xFD at byte 77, wide row 11. Row 12 has no place in the block, so byte 78 is
    // narrow row 0, still 0 in the defaults.
    EXPECT_EQ(block[77], 0xFD);
    EXPECT_EQ(block[78], 0);  // narrow row 0 follows wide row 11
    EXPECT_EQ(block[90], 43);  // micGain follows narrow row 11
    // Beyond the last edge the pick is row 11, never the record's row 12 values 44 and 45.
    EXPECT_EQ(PickRowOffset(snapshot, 600000000, true, 400000000), 0xFD);
    EXPECT_EQ(PickRowOffset(snapshot, 600000000, false, 400000000), 0);
}

TEST(CalibrationRowsTest, FrequencyRowLabels) {
    struct Case {
        std::uint32_t min, max;
        std::vector<std::uint16_t> labels;
    };
    const Case cases[] = {
        {400000000, 480000000, {400, 410, 420, 430, 440, 450, 460, 470, 480}},
        {136000000, 174000000, {135, 140, 145, 150, 155, 160, 165, 170}},
        {450000000, 520000000, {450, 460, 470, 480, 490, 500, 510, 520}},
        // At most 13 rows; labels below 130 and in 171..199 MHz move up.
        {100000000, 600000000, {100, 130, 135, 140, 145, 150, 155, 160, 165, 170, 200, 210, 220}},
        {250000000, 350000000, {250, 260, 320, 330, 340, 350}},
        {500000000, 600000000, {500, 510, 520}},  // nothing above 520 MHz
        {400000000, 409999999, {400}},
    };
    // The first label is the lower limit in MHz rounded down to its row step (136 gives 135). Each
    // later label is NextRowFrequency of the one before, until the upper limit, 520 MHz or 13
    // labels.
    for (const Case& c : cases) EXPECT_EQ(FrequencyRowLabels(c.min, c.max), c.labels) << c.min << ".." << c.max;
}

TEST(CalibrationRowsTest, NextRowFrequency) {
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {100, 130}, {125, 130}, {130, 135}, {165, 170}, {170, 200}, {171, 200}, {190, 200}, {200, 210},
        {250, 260}, {255, 320}, {260, 320}, {319, 329}, {510, 520}, {515, 520}, {520, 520}, {65535, 520},
    };
    // Every label below 130 goes to 130, and from 130 to 165 the step is 5. Labels from 170 to 199
    // go to 200, and 255 and 260 both go to 320, while 319 steps by 10 to 329. No result passes
    // 520.
    for (const auto& [label, next] : cases) EXPECT_EQ(NextRowFrequency(label), next) << label;
}

}  // namespace
}  // namespace z62
