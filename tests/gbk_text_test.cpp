// GBK text of channel names: UTF-8 to GBK and back, characters GBK lacks,
// broken bytes, and cutting at a character boundary.
#include <gtest/gtest.h>

#include "config/gbk_text.h"

namespace z62 {
namespace {

struct ConversionCase {
    const char* utf8;
    const char* gbk;
    bool lossless;
};

TEST(GbkTextTest, Utf8ToGbk) {
    const ConversionCase cases[] = {
        {"CH-1", "CH-1", true},
        {"中文", "\xD6\xD0\xCE\xC4", true},
        {"A对讲机", "A\xB6\xD4\xBD\xB2\xBB\xFA", true},
        {"A\xF0\x9F\x98\x80" "B", "A?B", false},  // an emoji has no GBK code
        {"A\xFF" "B", "A?B", false},              // not UTF-8 at all
        {"\xE4\xB8", "?", false},                 // a character cut short
        {"\xE4\xB8" "AB", "?AB", false},          // ... followed by good text, which survives
        {"A\xF3\xA0\x81\xA7" "B", "A?B", false},  // a tag character, which the converter drops without a word
        {"", "", true},
    };
    for (const ConversionCase& c : cases) {
        bool lossless = !c.lossless;
        EXPECT_EQ(Utf8ToGbk(c.utf8, lossless), c.gbk) << c.utf8;
        EXPECT_EQ(lossless, c.lossless) << c.utf8;
    }
}

TEST(GbkTextTest, GbkToUtf8) {
    const ConversionCase cases[] = {
        {"CH-1", "CH-1", true},
        {"对讲机", "\xB6\xD4\xBD\xB2\xBB\xFA", true},
        {"对讲?", "\xB6\xD4\xBD\xB2\xBB", true},  // a lead byte with nothing after it
        {"?A", "\x80" "A", true},                   // 0x80 starts no character
    };
    for (const ConversionCase& c : cases) EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
}

TEST(GbkTextTest, PrefixEndsOnACharacterBoundary) {
    const std::string name = "A\xB6\xD4\xBD\xB2\xBB\xFA";  // A对讲机, 7 bytes
    EXPECT_EQ(GbkPrefixLength(name, 6), 5u);  // not 6: that would split 机
    EXPECT_EQ(GbkPrefixLength(name, 5), 5u);
    EXPECT_EQ(GbkPrefixLength(name, 2), 1u);
    EXPECT_EQ(GbkPrefixLength(name, 7), 7u);
    EXPECT_EQ(GbkPrefixLength("ABCDEFGH", 6), 6u);
}

}  // namespace
}  // namespace z62
