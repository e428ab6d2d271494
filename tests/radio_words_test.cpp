// The words of the radio's memory: synthesizer words, spur classes, DCS code
// words in the three layouts, and DTMF digit codes.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "config/config_record.h"
#include "config/dcs_codec.h"
#include "config/dtmf_codec.h"
#include "config/synth_codec.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// Round-trips a word through its four stored bytes, so the tests check the byte layout as well as
// the arithmetic.
std::uint32_t Decode(std::uint8_t bandCode, SynthWord word) {
    std::uint8_t bytes[4];
    StoreSynthWord(bytes, word);
    return SynthWordToFreq(bandCode, bytes);
}

TEST(SynthCodecTest, WorkedExamples) {
    EXPECT_EQ(FreqToSynthWord(446000000), (SynthWord{35131, 5041}));
    EXPECT_EQ(FreqToSynthWord(136000000), (SynthWord{10712, 40329}));
    std::uint8_t bytes[4];
    StoreSynthWord(bytes, {35131, 5041});
    // Each 16-bit half is stored big-endian: 35131 is 0x893B and 5041 is 0x13B1.
    EXPECT_EQ(bytes[0], 0x89);
    EXPECT_EQ(bytes[1], 0x3B);
    EXPECT_EQ(bytes[2], 0x13);
    EXPECT_EQ(bytes[3], 0xB1);
}

TEST(SynthCodecTest, EveryGridFrequencyComesBack) {
    // Every 5 kHz and 6.25 kHz step from 100 to 600 MHz must decode back exactly with band code 0,
    // whose divider is 8.
    for (std::uint32_t step : {5000u, 6250u})
        for (std::uint32_t hz = 100000000; hz <= 600000000; hz += step)
            ASSERT_EQ(Decode(0, FreqToSynthWord(hz)), hz) << hz;
}

TEST(SynthCodecTest, OtherBandCodesUseTheirDividers) {
    EXPECT_EQ(SynthDivider(0), 8u);
    EXPECT_EQ(SynthDivider(1), 16u);
    EXPECT_EQ(SynthDivider(2), 12u);
    EXPECT_EQ(SynthDivider(3), 24u);
    // The word of 446 MHz read with divider 16 is half of it, to the nearest 1250 Hz.
    EXPECT_EQ(Decode(1, FreqToSynthWord(446000000)), 223000000u);
    // An off-grid frequency comes back rounded to a multiple of 1250 Hz.
    EXPECT_EQ(Decode(0, FreqToSynthWord(435012300)) % 1250, 0u);
}

TEST(SynthCodecTest, SpurClasses) {
    EXPECT_EQ(SpurClass(136500000), 1);
    EXPECT_EQ(SpurClass(500500000), 1);
    EXPECT_EQ(SpurClass(170625000), 2);
    // 455 MHz is still class 2 while one hertz above it is class 0, so that edge is inclusive.
    EXPECT_EQ(SpurClass(455000000), 2);
    EXPECT_EQ(SpurClass(455000001), 0);
    EXPECT_EQ(SpurClass(446000000), 0);
}

// 0x763 and the data 0x813 are the two words DcsToWordsS gives for 0x2813, whose low 12 bits are
// 0x813.
TEST(DcsCodecTest, GolayParityOfD023) { EXPECT_EQ(GolayParity(0x813), 0x763); }

TEST(DcsCodecTest, CodeWordsFormAGolayCodeOfDistanceSeven) {
    std::vector<std::uint32_t> words;
    for (std::uint16_t data = 0; data < 4096; ++data)
        words.push_back(data | (static_cast<std::uint32_t>(GolayParity(data)) << 12));
    int minimum = 23;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) minimum = std::min(minimum, std::popcount(words[i] ^ words[j]));
    EXPECT_EQ(minimum, 7);
}

TEST(DcsCodecTest, WorkedExamples) {
    EXPECT_EQ(DcsToWordsB(0x2813, ToneDcsNormal), (ToneWords{0x0064, 0x0E37}));
    // The inverted B words are the normal ones complemented: 0x0064 ^ 0x001B = 0x007F and 0x0E37 ^
    // 0xF1C8 = 0xFFFF.
    EXPECT_EQ(DcsToWordsB(0x2813, ToneDcsInverted), (ToneWords{0x001B, 0xF1C8}));
    EXPECT_EQ(DcsToWordsS(0x2813, ToneDcsNormal), (ToneWords{0x0763, 0x0813}));
    // In the S layout, inversion complements 11 and 12 bits: 0x0763 ^ 0x009C = 0x07FF and 0x0813 ^
    // 0x07EC = 0x0FFF.
    EXPECT_EQ(DcsToWordsS(0x2813, ToneDcsInverted), (ToneWords{0x009C, 0x07EC}));
    EXPECT_EQ(DcsToWordsSEncrypt(0x2813, ToneDcsNormal), (ToneWords{0x0640, 0x0E37}));
}

TEST(DcsCodecTest, EveryCodeComesBackThroughEachLayout) {
    using Encoder = ToneWords (*)(std::uint16_t, std::uint8_t);
    using Decoder = std::uint16_t (*)(std::uint8_t, const std::uint8_t*);
    const std::pair<Encoder, Decoder> layouts[] = {
        {DcsToWordsB, DcsFromWordsB}, {DcsToWordsS, DcsFromWordsS}, {DcsToWordsSEncrypt, DcsFromWordsSEncrypt}};
    for (std::size_t layout = 0; layout < 3; ++layout)
        for (std::uint8_t type : {ToneDcsNormal, ToneDcsInverted})
            for (std::uint16_t code : kDcsCodes) {
                // The value under test is kDcsValueBase plus the code, and the failure message
                // prints the code in octal.
                const auto value = static_cast<std::uint16_t>(kDcsValueBase + code);
                std::uint8_t bytes[4];
                StoreToneWords(bytes, layouts[layout].first(value, type));
                EXPECT_EQ(layouts[layout].second(type, bytes), value)
                    << "layout " << layout << " type " << int(type) << " code " << std::oct << code;
            }
}

TEST(DtmfCodecTest, DigitsAndCodes) {
    const std::string digits = "0123456789ABCD*#";
    // The code is the digit's index in the string, so codes 10 to 13 are A to D, 14 is '*' and 15
    // is '#'.
    for (std::uint8_t code = 0; code < 16; ++code) {
        EXPECT_EQ(DtmfCharToCode(digits[code]), code);
        EXPECT_EQ(DtmfCodeToChar(code), digits[code]);
    }
}

}  // namespace
}  // namespace z62
