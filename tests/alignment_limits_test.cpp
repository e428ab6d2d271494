// The check of an alignment before a write: the defaults pass, every value the
// dialog would not take is refused with its caption, place and range, and
// random bytes never pass.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "config/texts.h"
#include "service/alignment_limits.h"
#include "service/alignment_record.h"

namespace z62 {
namespace {

// Tests CheckAlignmentForRadio and the texts that describe its problems. The default records of
// six preset bands pass. Each checked field is refused just past its limit and accepted at it.
// Fields that are only carried in the file or only shown take any value. The descriptions follow
// the chosen language, and seeded random records always give at least one problem. The fixture
// resets the language to index 0 before and after each test, so the messages compared are the
// English ones and a language switch cannot leak into other tests.
class AlignmentLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { ApplyLanguage(0, ""); }
    void TearDown() override { ApplyLanguage(0, ""); }
};

// Writes value little-endian into width bytes at offset, least significant byte first. Negative
// values go through unsigned long, so -51 in one byte stores 0xCD, its two's complement.
void Put(AlignmentRecord& record, std::size_t offset, int width, long value) {
    std::uint8_t* at = AlignmentBytes(record) + offset;
    for (int i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(static_cast<unsigned long>(value) >> (8 * i));
}

// Defaults for 400..480 MHz are the base that each case alters, so the field under test is the
// only one out of range.
AlignmentRecord Defaults() {
    AlignmentRecord record{};
    ResetAlignment(record, 400000000, 480000000);
    return record;
}

TEST_F(AlignmentLimitsTest, TheDefaultsOfEveryPresetBandPass) {
    const std::pair<std::uint32_t, std::uint32_t> bands[] = {{136000000, 174000000}, {400000000, 490000000},
                                                             {245000000, 246000000}, {400000000, 480000000},
                                                             {450000000, 520000000}, {470000000, 520000000}};
    for (const auto& [low, high] : bands) {
        AlignmentRecord record{};
        ResetAlignment(record, low, high);
        EXPECT_TRUE(CheckAlignmentForRadio(record).empty()) << low << " - " << high;
    }
}

// Each checked field just outside what the dialog takes, and its edge just inside.
TEST_F(AlignmentLimitsTest, EachFieldJustOutsideItsRangeIsRefusedAndItsEdgePasses) {
    struct Case {
        std::size_t offset;
        int width;
        long refused;
        long edge;  // accepted
        const char* caption;
    };
    // The last three rows share offset 160: 100 and 600 MHz are the limits, and 446006250 lies on
    // the 6.25 kHz grid while 446003000 lies on neither grid.
    const Case cases[] = {
        {0, 2, 129, 130, "频点 1"},
        {28, 2, 521, 520, "频点 5"},
        {35, 2, 256, 255, "宽带频偏"},  // the radio keeps one byte of it
        {37, 2, 256, 255, "音频频偏"},
        {39, 2, 256, 255, "窄带频偏"},
        {43, 1, 64, 63, "CTC频偏"},
        {44, 1, 64, 63, "DCS频偏"},
        {45, 2, 8192, 8191, "devNarrow"},
        {47, 2, 8192, 8191, "devNarrowSpe1"},
        {49, 2, 8192, 8191, "devNarrowSpe2"},
        {53, 1, 64, 63, "ctcssDevNarrow"},
        {54, 1, 64, 63, "dcsDevNarrow"},
        {68, 1, 128, 127, "RX模拟AGC"},
        {69, 1, 128, 127, "MIC增益"},
        {70, 1, 32, 31, "RX数字AGC"},
        {71, 2, 8192, 8191, "噪声阀门 宽带 开"},
        {76, 2, 8192, 8191, "噪声阀门 窄带 关"},
        {78, 2, 8192, 8191, "噪声阀门 窄带 开"},
        {80, 1, 2, 1, "moduDetect"},
        {81, 1, 2, 1, "pkdetDetect"},
        {82, 2, 8192, 8191, "噪声阀门 宽带 关"},
        {107, 1, 51, 50, "SQ偏差 宽带 1"},
        {119, 1, -51, -50, "SQ偏差 宽带 13"},  // row 12: an up-down of its own, kept in the file
        {127, 1, -51, -50, "SQ偏差 窄带 1"},
        {139, 1, 51, 50, "SQ偏差 窄带 13"},
        {148, 1, 2, 1, "battLowPowerOff"},
        {149, 1, 2, 1, "chipXtal"},
        {160, 4, 95000000, 100000000, "老化频点"},
        {160, 4, 605000000, 600000000, "老化频点"},
        {160, 4, 446003000, 446006250, "老化频点"},
    };
    for (const Case& c : cases) {
        AlignmentRecord record = Defaults();
        // The edge goes in first and must pass on its own. The refused value then overwrites the
        // same bytes, so exactly one problem, with this caption and offset, must follow.
        Put(record, c.offset, c.width, c.edge);
        EXPECT_TRUE(CheckAlignmentForRadio(record).empty()) << c.caption << " " << c.edge;
        Put(record, c.offset, c.width, c.refused);
        const std::vector<AlignmentProblem> problems = CheckAlignmentForRadio(record);
        ASSERT_EQ(problems.size(), 1u) << c.caption << " " << c.refused;
        EXPECT_EQ(problems[0].caption, c.caption);
        EXPECT_EQ(problems[0].offset, c.offset);
    }
}

TEST_F(AlignmentLimitsTest, WhatTravelsInTheFileOnlyOrIsOnlyShownTakesAnyValue) {
    AlignmentRecord record = Defaults();
    record.points[1].rssi = 0;                  // the defaults store 0 there
    record.points[1].powerMid = 255;
    record.points[1].tune = 255;
    record.chipStatus.statOffset = 0xFFFF;
    record.sqOffsetWide[13] = -128;             // rows 13..19 have no editor
    record.sqOffsetNar[19] = 127;
    record.chipVolume[0] = 200;
    record.battTable[9] = 255;
    record.points[3].freqMhz = 0;               // a point not used
    // Points, chip status, rows 13..19, the volume table and the battery table are outside the
    // checked set, so none of these extremes is reported.
    EXPECT_TRUE(CheckAlignmentForRadio(record).empty());
}

TEST_F(AlignmentLimitsTest, TheProblemsAreDescribedInTheUsersLanguage) {
    AlignmentRecord record = Defaults();
    record.devWide = 300;
    record.points[2].freqMhz = 600;
    record.agingFreq = 446003000;
    record.sqOffsetNar[4] = -60;
    // The problems come back in offset order (14, 35, 131, 160), not in the order the fields were
    // set.
    const std::vector<AlignmentProblem> problems = CheckAlignmentForRadio(record);
    EXPECT_EQ(DescribeAlignmentProblems(problems),
              "Nothing was written. The alignment holds values the alignment dialog does not accept:\n"
              "频点 3 600 (byte 14 of the file): neither 0 (a point not used) nor within 130 - 520 MHz\n"
              "宽带频偏 300 (byte 35 of the file): outside 0 - 255\n"
              "SQ偏差 窄带 5 -60 (byte 131 of the file): outside -50 - 50\n"
              "老化频点 446.00300 (byte 160 of the file): not on the 5 kHz or 6.25 kHz channel grid");
    // Languages 1 and 2 change the description text while the captions stay as stored; problems[1]
    // is the devWide entry from the list above.
    ApplyLanguage(1, "");
    EXPECT_EQ(DescribeAlignmentProblem(problems[1]), "宽带频偏 300（文件第 35 字节）：超出 0 - 255 的范围");
    ApplyLanguage(2, "");
    EXPECT_EQ(DescribeAlignmentProblem(problems[0]),
              "频点 3 600（文件第 14 字節）：既不是 0（不用的頻點），也不在 130 - 520 MHz 之內");
}

TEST_F(AlignmentLimitsTest, RandomBytesAreRefused) {
    std::mt19937 random(23);
    for (int round = 0; round < 100; ++round) {
        AlignmentRecord record{};
        std::uint8_t* bytes = AlignmentBytes(record);
        // The seed is fixed, so the 100 rounds are the same on every run and any failing round can
        // be repeated.
        for (std::size_t i = 0; i < kAlignmentRecordSize; ++i) bytes[i] = static_cast<std::uint8_t>(random());
        const std::vector<AlignmentProblem> problems = CheckAlignmentForRadio(record);
        EXPECT_FALSE(problems.empty()) << round;
        for (const AlignmentProblem& problem : problems) EXPECT_FALSE(DescribeAlignmentProblem(problem).empty());
    }
}

}  // namespace
}  // namespace z62
