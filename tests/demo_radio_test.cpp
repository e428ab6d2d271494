// The demo radio: a Read brings ten channels that use what the grid can show,
// options away from their defaults, a programming date and a calibration of its own.
#include <gtest/gtest.h>

#include "config/tone_codec.h"
#include "link_bench.h"
#include "sim/demo_memory.h"
#include "sim/factory_memory.h"

namespace z62 {
namespace {

using testing::LinkBench;

// One expected demo channel. n is its number; rx and tx are in Hz; the tone texts are as
// ToneToText writes them. flags2 holds the expected bits of chFlags2 under the mask the loop
// checks, busyInhibit says whether busy inhibit is set to carrier, and scrambler is the value
// under kScramblerMask.
struct ChannelCase {
    int n;
    std::uint32_t rx, tx;
    const char* rxTone;
    const char* txTone;
    std::uint8_t flags2;
    bool busyInhibit;
    int scrambler;
};

TEST(DemoRadioTest, AReadBringsTheDemoChannelsAndOptions) {
    LinkBench bench('S');
    // The demo memory is loaded into the simulated radio before the Read, so the config that comes
    // back is the demo's.
    LoadDemoMemory(bench.radio);
    ASSERT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    const ConfigRecord& r = bench.config.record;

    // One-letter aliases keep the table rows short. flags2 is compared only against these and the
    // compander and DCS-encrypt bits.
    constexpr std::uint8_t W = kFlags2Wide, H = kFlags2HighPower, S = kFlags2ScanAdd;
    const ChannelCase channels[] = {
        {1, 446006250, 446006250, "Off", "Off", S, false, 0},
        {2, 446018750, 446018750, "88.5", "88.5", S, false, 0},
        {3, 439125000, 431525000, "Off", "123.0", W | H | S, false, 0},  // a repeater pair
        {4, 433500000, 433500000, "D023N", "D023N", W | H | S, true, 0},
        {5, 435000000, 435000000, "D754I", "D754I", W | H | S, false, 0},
        {6, 462562500, 462562500, "100.0", "100.0", W | H | S | kFlags2Compander, true, 3},
        {7, 409750000, 409750000, "67.0", "67.0", 0, false, 0},  // narrow, low, out of the scan list
        {8, 430125000, 430125000, "D125N", "D125N", W | H | S | kFlags2DcsEncrypt, false, 0},
        {9, 450250000, 455250000, "131.8", "131.8", W | S, true, 0},
        {10, 477000000, 477000000, "Off", "Off", W | H, false, 0},
    };
    for (const ChannelCase& c : channels) {
        const ChInfor& row = r.chInfor[c.n];
        ASSERT_TRUE(CheckChannelUsed(r, c.n)) << c.n;
        EXPECT_EQ(row.rxFreq, c.rx) << c.n;
        EXPECT_EQ(row.txFreq, c.tx) << c.n;
        EXPECT_EQ(ToneToText(row.rxTone, row.rxToneType), c.rxTone) << c.n;
        EXPECT_EQ(ToneToText(row.txTone, row.txToneType), c.txTone) << c.n;
        // Only the five listed bits are compared, so any other bit of chFlags2 cannot fail a row.
        EXPECT_EQ(row.chFlags2 & (W | H | S | kFlags2Compander | kFlags2DcsEncrypt), c.flags2) << c.n;
        EXPECT_EQ((row.chFlags1 & kFlags1BusyInhibitMask) == kFlags1BusyInhibitCarrier, c.busyInhibit) << c.n;
        EXPECT_EQ(row.scrambler & kScramblerMask, c.scrambler) << c.n;
        // Every demo receive frequency has to lie inside the band that the Read set.
        EXPECT_GE(row.rxFreq, bench.config.curBandMin) << c.n;
        EXPECT_LE(row.rxFreq, bench.config.curBandMax) << c.n;
    }
    // Channels 11 to kChannelCount must be unused, so the demo holds exactly ten channels.
    for (int n = 11; n <= kChannelCount; ++n) EXPECT_FALSE(CheckChannelUsed(r, n)) << n;

    EXPECT_EQ(r.sql, 3);
    EXPECT_EQ(r.tot, 120);
    EXPECT_EQ(r.voice, 2);
    EXPECT_EQ(r.voxGain, 2);
    EXPECT_EQ(r.battSave, 1);
    EXPECT_EQ(r.battSaveRate, 3);
    // The programming date that the Read brings is compared field by field with kDemoProgramDate.
    EXPECT_EQ(bench.config.lastWrite.year, kDemoProgramDate.year);
    EXPECT_EQ(bench.config.lastWrite.month, kDemoProgramDate.month);
    EXPECT_EQ(bench.config.lastWrite.day, kDemoProgramDate.day);
}

// Two benches read the alignment, one from demo memory and one from factory memory. The demo's
// three points must equal DemoAlignment, and each powerHigh must differ from the factory's, so the
// demo is not the factory calibration.
TEST(DemoRadioTest, ItsCalibrationIsItsOwn) {
    LinkBench demo('S');
    LoadDemoMemory(demo.radio);
    ASSERT_EQ(demo.Run(OperationAlignment, DirectionRead), RunOutcome::Success);
    LinkBench factory('S');
    LoadFactoryMemory(factory.radio);
    ASSERT_EQ(factory.Run(OperationAlignment, DirectionRead), RunOutcome::Success);
    const AlignmentRecord expected = DemoAlignment();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(demo.alignment.points[i].powerHigh, expected.points[i].powerHigh) << i;
        EXPECT_EQ(demo.alignment.points[i].tune, expected.points[i].tune) << i;
        EXPECT_NE(demo.alignment.points[i].powerHigh, factory.alignment.points[i].powerHigh) << i;
    }
}

}  // namespace
}  // namespace z62
