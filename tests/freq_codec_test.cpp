// Frequency texts, the channel grid snap and the two clamps.
#include <gtest/gtest.h>

#include "config/freq_codec.h"

namespace z62 {
namespace {

TEST(FreqCodecTest, TextToHz) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"446.00625", 446006250}, {"145.5", 145500000},     {"446", 446000000},
        {"145.123", 145123000},   {"145.123456", 145123456}, {"0", 0},
        {".5", 5000000},           // a leading point reads the rest as MHz
        {"145.1234567", 145123456},  // digits finer than 1 Hz are dropped
        {"4294", 4294000000u},
        {"4295", 4294967295u},       // MHz beyond 32 bits saturate instead of wrapping
        {"99999999999.5", 4294967295u},
    };
    for (const auto& [text, hz] : cases) {
        const FreqParse parsed = FreqTextToHz(text);
        EXPECT_TRUE(parsed.ok) << text;
        EXPECT_EQ(parsed.hz, hz) << text;
    }
}

TEST(FreqCodecTest, TextThatIsNotANumberIsReportedWithTheText) {
    for (const char* text : {"446.", "4a5", "", ".", "446.x", "4 46", "-5", "446..5", "+446"}) {
        const FreqParse parsed = FreqTextToHz(text);
        EXPECT_FALSE(parsed.ok) << text;
        EXPECT_EQ(parsed.text, text);
    }
}

TEST(FreqCodecTest, HzToText) {
    EXPECT_EQ(HzToFreqText(446006250), "446.00625");
    EXPECT_EQ(HzToFreqText(446006255), "446.00625");  // units of Hz are dropped
    EXPECT_EQ(HzToFreqText(50000000), "050.00000");
    EXPECT_EQ(HzToFreqText(400000000), "400.00000");
    EXPECT_EQ(HzToFreqText(0), "0");
}

TEST(FreqCodecTest, GridSnapKeepsFiveKilohertzAndTruncatesToSixPointTwoFive) {
    EXPECT_EQ(SnapToChannelGrid(446003000), 446000000u);
    EXPECT_EQ(SnapToChannelGrid(446006250), 446006250u);
    EXPECT_EQ(SnapToChannelGrid(446010000), 446010000u);
    EXPECT_EQ(SnapToChannelGrid(446012400), 446006250u);
}

TEST(FreqCodecTest, ClampToBand) {
    EXPECT_EQ(ClampToBand(399000000, 400000000, 480000000), 400000000u);
    EXPECT_EQ(ClampToBand(481000000, 400000000, 480000000), 480000000u);
    EXPECT_EQ(ClampToBand(446003000, 400000000, 480000000), 446000000u);
    EXPECT_EQ(ClampToBand(4294967295u, 400000000, 480000000), 480000000u);
    // A band edge off the grid: the snap may move the value below it, and that stands.
    EXPECT_EQ(ClampToBand(300000000, 400003000, 480000000), 400000000u);
}

TEST(FreqCodecTest, ClampToRadioRange) {
    EXPECT_EQ(ClampToRadioRange(50000000), 100000000u);
    EXPECT_EQ(ClampToRadioRange(700000000), 600000000u);
    EXPECT_EQ(ClampToRadioRange(0), 100000000u);
    EXPECT_EQ(ClampToRadioRange(435012500), 435012500u);  // 435.0125 -> 435.01250
    EXPECT_EQ(ClampToRadioRange(435012300), 435006250u);  // 435.0123 -> 435.00625
}

}  // namespace
}  // namespace z62
