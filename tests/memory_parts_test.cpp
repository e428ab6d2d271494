// The parts of the radio's memory by name: every kind of byte of the settings
// block, the block boundaries of the channels and the calibration, in words.
#include <gtest/gtest.h>

#include "link/memory_parts.h"

namespace z62 {
namespace {

// Each case pairs an address with the English name of the part it falls in. Read together, the
// channel cases put channel 1 at 0x8080..0x8094, which is 21 bytes, so channel 7 starts at 0x8080
// + 6 × 21 = 0x80FE and channel 16 ends at 0x81CF, with the calibration right after it.
TEST(MemoryPartsTest, EveryAddressNamesItsPart) {
    struct Case {
        std::uint16_t address;
        const char* english;
    };
    // Bytes such as 0x4011, 0x4015 and 0x4025..0x403F have no name of their own and read as the
    // settings block. 0x3FFF, 0x807F and 0x8240 lie just outside the named parts and read as the
    // whole memory.
    const Case cases[] = {
        {0x4000, "the programming date"}, {0x4005, "the programming date"},
        {0x4006, "the option TOT(S)"},    {0x4007, "the option TOT(S)"},
        {0x4008, "the option TOA(S)"},    {0x4009, "the option Key Beep"},
        {0x400A, "the option Battery Save"}, {0x400B, "the option Batt.Saving Rate"},
        {0x400C, "the option Batt.Saving Rate"}, {0x400D, "the option SQL"},
        {0x400E, "the option Voice"},     {0x400F, "the scan list"},
        {0x4010, "the scan list"},        {0x4011, "the settings block"},
        {0x4012, "the option VOX Gain"},  {0x4013, "the option VOX Delay(S)"},
        {0x4014, "the option VOX Delay(S)"}, {0x4015, "the settings block"},
        {0x4016, "the settings block"},   {0x4017, "the side keys"},
        {0x4018, "the side keys"},        {0x4019, "the band"},
        {0x4020, "the band"},             {0x4021, "the alarm settings"},
        {0x4023, "the alarm settings"},   {0x4024, "the option Tx Beep"},
        {0x4025, "the settings block"},   {0x403F, "the settings block"},
        {0x4040, "the radio's password"}, {0x404F, "the radio's password"},
        {0x4050, "the radio's identity"}, {0x8080, "channel 1"},
        {0x8094, "channel 1"},            {0x8095, "channel 2"},
        {0x80FD, "channel 6"},            {0x80FE, "channel 7"},
        {0x81CF, "channel 16"},           {0x81D0, "the calibration"},
        {0x823F, "the calibration"},      {0x8240, "the radio's memory"},
        {0x807F, "the radio's memory"},   {0x3FFF, "the radio's memory"},
    };
    // Language 0 gives the English texts the cases expect. The tables are selected after it,
    // because a table holds the texts of the language in force when it is selected.
    ApplyLanguage(0, "");
    const TextTable main = SelectTextTable(TextFamily::Main);
    const TextTable own = SelectTextTable(TextFamily::Program);
    // On a failure the address prints in hex, so it can be matched against the case table.
    for (const Case& c : cases)
        EXPECT_EQ(PlaceText(PlaceOfAddress(c.address), main, own), c.english) << std::hex << c.address;
}

TEST(MemoryPartsTest, TheNamesFollowTheLanguage) {
    struct Case {
        int language;
        std::uint16_t address;
        const char* text;
    };
    const Case cases[] = {
        {1, 0x80FE, "信道 7"}, {1, 0x4006, "选项“超时禁发(秒)”"}, {2, 0x4006, "選項「超時禁發(秒)」"},
        {2, 0x4019, "頻段"},   {2, 0x81D0, "校準數據"},
    };
    // The tables are selected again after each language change, so each case reads the texts of
    // its own language.
    for (const Case& c : cases) {
        ApplyLanguage(c.language, "");
        EXPECT_EQ(PlaceText(PlaceOfAddress(c.address), SelectTextTable(TextFamily::Main), SelectTextTable(TextFamily::Program)),
                  c.text);
    }
    // The language applies to the whole process, so going back to English leaves later tests with
    // the texts they expect.
    ApplyLanguage(0, "");
}

}  // namespace
}  // namespace z62
