// Tone texts to stored tones and back, the tone list and the standard tones.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config_record.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

struct ParseCase {
    const char* text;
    bool accepted;
    std::uint8_t type;
    std::uint16_t value;
};

TEST(ToneCodecTest, ParseToneText) {
    const ParseCase cases[] = {
        {"88.5", true, ToneCtcss, 885},
        {"67", true, ToneCtcss, 670},
        {"60", true, ToneCtcss, 600},
        {"260", true, ToneCtcss, 2600},
        {"254.1", true, ToneCtcss, 2541},
        {"88.", true, ToneCtcss, 880},
        {"88.50", true, ToneCtcss, 885},   // a second decimal is dropped
        {"D023N", true, ToneDcsNormal, 0x2813},
        {"D023I", true, ToneDcsInverted, 0x2813},
        {"D754N", true, ToneDcsNormal, 0x2800 + 0754},
        {"D123N567", true, ToneDcsNormal, 0x2800 + 0123},  // characters after the fifth are ignored
        {"Off", true, ToneOff, 0xFFFF},
        {"关闭", true, ToneOff, 0xFFFF},  // the off tone in the other languages of the grid
        {"關閉", true, ToneOff, 0xFFFF},
        {"关", false, 0, 0},
        {"", true, ToneOff, 0xFFFF},
        {"260.1", false, 0, 0},
        {"D028N", false, 0, 0},
        {"45.0", false, 0, 0},   // may not start with 3, 4 or 5
        {"1234", false, 0, 0},   // four characters need a point
        {"D077", false, 0, 0},
        {"X023N", false, 0, 0},
        {"off", false, 0, 0},
        {"8", false, 0, 0},
        {"888888", false, 0, 0},
        {"10.05", false, 0, 0},  // 10.0 Hz, below the range
        {"25.00", false, 0, 0},
        {"8..5", false, 0, 0},
        {"040", false, 0, 0},    // a leading zero or blank does not get past the first-character rule
        {" 33", false, 0, 0},
        {"088.5", false, 0, 0},
        {" 88", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint8_t type = 7;
        std::uint16_t value = 1234;
        EXPECT_EQ(ParseToneText(c.text, type, value), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(type, c.type) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(type, 7) << c.text;  // a rejection leaves both untouched
            EXPECT_EQ(value, 1234) << c.text;
        }
    }
}

// Every CTCSS text the parser accepts shows as a text that it accepts again, with the same tone.
TEST(ToneCodecTest, EveryAcceptedToneReadsBackFromItsText) {
    const std::string alphabet = "0123456789. ";
    std::string text;
    const std::function<void(std::size_t)> tryAll = [&](std::size_t length) {
        if (text.size() == length) {
            std::uint8_t type = 0;
            std::uint16_t value = 0;
            if (!ParseToneText(text, type, value)) return;
            const std::string shown = ToneToText(value, type);
            std::uint8_t typeAgain = 0;
            std::uint16_t valueAgain = 0;
            ASSERT_TRUE(ParseToneText(shown, typeAgain, valueAgain)) << '"' << text << "\" shows as " << shown;
            EXPECT_EQ(typeAgain, type) << text;
            EXPECT_EQ(valueAgain, value) << text;
            return;
        }
        for (char c : alphabet) {
            text.push_back(c);
            tryAll(length);
            text.pop_back();
        }
    };
    for (std::size_t length = 1; length <= 5; ++length) tryAll(length);
}

TEST(ToneCodecTest, ToneTextToTenths) {
    EXPECT_EQ(ToneTextToTenths("88.5"), 885);
    EXPECT_EQ(ToneTextToTenths("100"), 1000);
    EXPECT_EQ(ToneTextToTenths("88."), 880);
    EXPECT_EQ(ToneTextToTenths("  67"), 670);
}

TEST(ToneCodecTest, ToneToText) {
    EXPECT_EQ(ToneToText(885, ToneCtcss), "88.5");
    EXPECT_EQ(ToneToText(670, ToneCtcss), "67.0");
    EXPECT_EQ(ToneToText(0x2813, ToneDcsNormal), "D023N");
    EXPECT_EQ(ToneToText(0x2813, ToneDcsInverted), "D023I");
    EXPECT_EQ(ToneToText(0x2800 + 0754, ToneDcsInverted), "D754I");
    EXPECT_EQ(ToneToText(0, ToneCtcss), "Off");
    EXPECT_EQ(ToneToText(0xFFFF, ToneDcsNormal), "Off");
}

TEST(ToneCodecTest, EveryListEntryParsesAndPrintsBackTheSame) {
    const auto& list = ToneListEntries();
    ASSERT_EQ(list.size(), 261u);
    EXPECT_EQ(list.front(), "Off");
    EXPECT_EQ(list[1], "67.0");
    EXPECT_EQ(list[50], "254.1");
    EXPECT_EQ(list[51], "D023N");
    EXPECT_EQ(list[156], "D023I");
    EXPECT_EQ(list.back(), "D754I");
    for (std::size_t i = 1; i < list.size(); ++i) {
        std::uint8_t type = 0;
        std::uint16_t value = 0;
        ASSERT_TRUE(ParseToneText(list[i], type, value)) << list[i];
        EXPECT_EQ(ToneToText(value, type), list[i]);
        EXPECT_TRUE(IsStandardTone(value, type)) << list[i];
    }
}

TEST(ToneCodecTest, NonStandardTones) {
    EXPECT_TRUE(IsStandardTone(0, ToneOff));
    EXPECT_TRUE(IsStandardTone(1234, ToneOff));
    EXPECT_FALSE(IsStandardTone(886, ToneCtcss));
    EXPECT_FALSE(IsStandardTone(600, ToneCtcss));
    EXPECT_FALSE(IsStandardTone(0x2800 + 0024, ToneDcsNormal));
    EXPECT_FALSE(IsStandardTone(0x2800 + 0024, ToneDcsInverted));
}

TEST(ToneCodecTest, WhatTheToneEditorTakesAsStored) {
    struct Case {
        std::uint16_t value;
        std::uint8_t type;
        bool accepted;
    };
    const Case cases[] = {
        {0, ToneCtcss, true},                  // off, whatever the type
        {0xFFFF, 7, true},
        {885, ToneCtcss, true},
        {600, ToneCtcss, true},                // 60.0 Hz, the lowest the editor takes
        {599, ToneCtcss, false},
        {300, ToneCtcss, false},               // "30.0": the editor refuses a tone starting with 3
        {2600, ToneCtcss, true},
        {2601, ToneCtcss, false},
        {0x2800 + 0777, ToneDcsNormal, true},  // any DCS code, standard or not
        {0x2800 + 0023, ToneDcsInverted, true},
        {885, 4, false},                       // a type the radio does not know
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneEditorAccepts(c.value, c.type), c.accepted) << c.value << " type " << int(c.type);
}

}  // namespace
}  // namespace z62
