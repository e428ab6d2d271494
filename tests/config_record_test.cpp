// The configuration record: its defaults byte for byte, the in-use bits, the
// new-channel defaults and the tone check word.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "config/config_defaults.h"
#include "config/config_record.h"

namespace z62 {
namespace {

// Every byte is first set to 0xA5 and a last-write time is stored, so the test shows that
// ResetConfig rewrites the whole record and clears the timestamp, not only the fields that get
// defaults. A byte it skipped would still read 0xA5.
TEST(ConfigRecordTest, NewRecordIsZeroExceptTheDefaults) {
    ConfigState state;
    std::memset(RecordBytes(state.record), 0xA5, kConfigRecordSize);
    state.lastWrite = {2017, 5, 6, 7, 8};
    ResetConfig(state);

    // Offsets and little-endian bytes of every default a new configuration holds.
    const std::map<std::size_t, std::uint8_t> expected = {
        {0xB02, 1},    {0xB0B, 5},    {0xB0C, 3},    {0xB14, 3},   {0xB1C, 0xD0}, {0xB1D, 0x07},
        {0xB1E, 180},  {0xB21, 5},    {0xB25, 1},    {0xB2B, 1},   {0xB2D, 1},    {0xB2E, 3},
        {0xB32, 1},    {0xB38, 3},    {0xB3C, 1},    {0xB3E, 1},   {0xB3F, 1},    {0xB42, 100},
        {0xB43, 100},  {0xB44, 100},  {0xB46, 0xF4}, {0xB47, 0x01}, {0xB48, 50},  {0xB95, 1},
        {0xB99, 5},    {0xB9A, 10},   {0xB9B, 2},    {0xB9C, 1},   {0xB9D, 8},    {0xB9F, 3},
        {0xBA1, 0x70}, {0xBA2, 0x17},
    };
    const std::uint8_t* bytes = RecordBytes(state.record);
    // Every offset of the record is checked. A byte missing from the map must therefore be zero,
    // and each two-byte default appears as two little-endian entries.
    for (std::size_t offset = 0; offset < kConfigRecordSize; ++offset) {
        const auto it = expected.find(offset);
        EXPECT_EQ(bytes[offset], it == expected.end() ? 0 : it->second) << "offset 0x" << std::hex << offset;
    }
    EXPECT_EQ(state.lastWrite.year, 0);
    EXPECT_EQ(state.lastWrite.minute, 0);
}

// The band, language and port are set to values that differ from the defaults, so a reset that
// touched any of them would fail here.
TEST(ConfigRecordTest, ResetKeepsBandLanguageAndPort) {
    ConfigState state;
    state.curBandMin = 136000000;
    state.curBandMax = 174000000;
    state.language = 0;
    state.comPort = 3;
    ResetConfig(state);
    EXPECT_EQ(state.curBandMin, 136000000u);
    EXPECT_EQ(state.curBandMax, 174000000u);
    EXPECT_EQ(state.language, 0);
    EXPECT_EQ(state.comPort, 3);
}

// One in-use case: the channel number, the byte of chUsedBits it lands in and the mask within that
// byte.
struct BitCase {
    int n;
    std::size_t byte;
    std::uint8_t mask;
};

// Taken together, the cases show that channel n is bit n % 8 of byte n / 8. For example, 1 → byte
// 0, mask 0x02; 8 → byte 1, mask 0x01; 16 → byte 2, mask 0x01.
TEST(ConfigRecordTest, ChannelInUseBitsSitWhereTheFileKeepsThem) {
    for (const BitCase c : {BitCase{1, 0, 0x02}, BitCase{7, 0, 0x80}, BitCase{8, 1, 0x01}, BitCase{15, 1, 0x80},
                            BitCase{16, 2, 0x01}}) {
        ConfigRecord record{};
        SetChannelUsed(record, c.n, true);
        // All 16 bytes are scanned, so a bit that lands in the wrong byte also fails.
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(record.chUsedBits[i], i == c.byte ? c.mask : 0) << "channel " << c.n << " byte " << i;
        EXPECT_TRUE(CheckChannelUsed(record, c.n));
        SetChannelUsed(record, c.n, false);
        EXPECT_FALSE(CheckChannelUsed(record, c.n));
        EXPECT_EQ(record.chUsedBits[c.byte], 0);
    }
}

// Numbers outside 1 to 16 are neither stored nor read. Setting them leaves the record all zero.
// With every bit of chUsedBits set, channels 0 and 17 still read false while channel 16 reads
// true.
TEST(ConfigRecordTest, IndexesOutsideOneToSixteenAreIgnored) {
    ConfigRecord record{};
    for (int n : {-1, 0, 17, 100}) {
        SetChannelUsed(record, n, true);
        SetAddrBookUsed(record, n, true);
    }
    ConfigRecord empty{};
    EXPECT_EQ(std::memcmp(&record, &empty, sizeof record), 0);

    std::memset(record.chUsedBits, 0xFF, sizeof record.chUsedBits);
    EXPECT_FALSE(CheckChannelUsed(record, 0));
    EXPECT_FALSE(CheckChannelUsed(record, 17));
    EXPECT_TRUE(CheckChannelUsed(record, 16));
}

// The address-book field uses the same bit layout from offset 0x07A: entry 1 → 0x07A, mask 0x02;
// entry 16 → 0x07C, mask 0x01. Channel 16 staying unused shows that the two fields do not overlap.
TEST(ConfigRecordTest, AddressBookBitsUseTheirOwnField) {
    ConfigRecord record{};
    SetAddrBookUsed(record, 16, true);
    SetAddrBookUsed(record, 1, true);
    EXPECT_EQ(RecordBytes(record)[0x07A], 0x02);
    EXPECT_EQ(RecordBytes(record)[0x07C], 0x01);
    EXPECT_TRUE(CheckAddrBookUsed(record, 16));
    EXPECT_FALSE(CheckChannelUsed(record, 16));
}

// The row is filled with 0x5A, so any field the fill leaves alone keeps that value. The check
// words and the name must keep it. txFreq copies rxFreq, and row 4 must stay zero.
TEST(ConfigRecordTest, NewChannelGetsItsDefaultsAndKeepsNameAndCheckWords) {
    ConfigRecord record{};
    ChInfor& row = record.chInfor[5];
    std::memset(static_cast<void*>(&row), 0x5A, sizeof row);
    row.rxFreq = 446006250;
    StringGridAutoFullRow(record, 5);

    EXPECT_EQ(row.txFreq, 446006250u);
    EXPECT_EQ(row.rxToneType, 0);
    EXPECT_EQ(row.rxTone, 0);
    EXPECT_EQ(row.txToneType, 0);
    EXPECT_EQ(row.txTone, 0);
    EXPECT_EQ(row.chFlags1, 0);
    EXPECT_EQ(row.chFlags2, 0xB0);  // wide, high power, scan add
    EXPECT_EQ(row.scrambler, 0);
    EXPECT_EQ(row.flagsSpare, 0);
    EXPECT_EQ(row.rxToneCheck, 0x5A5A);
    EXPECT_EQ(row.txToneCheck, 0x5A5A);
    EXPECT_EQ(row.name[0], 0x5A);
    EXPECT_EQ(record.chInfor[4].rxFreq, 0u);  // other rows untouched
}

struct CheckWordCase {
    std::uint8_t type;
    std::uint16_t value;
    std::uint16_t word;
};

TEST(ConfigRecordTest, ToneCheckWord) {
    const CheckWordCase cases[] = {
        {1, 885, 1755},     // 88.5 Hz: swap 0x7503 = 29955, mod 600 = 555, base 1200
        {1, 2541, 681},     // 254.1 Hz: b >= 1800, base 600
        {1, 1500, 2325},    // 150.0 Hz: 1200 <= b < 1800, base 1800
        {2, 0x2813, 1520},  // D023N: b = 0x13 * 5 = 95
        {3, 0x2813, 1520},  // D023I: same value, same word
        {0, 0xFFFF, 0},     // off
        {0, 0, 0},
    };
    // The type is printed through int because a uint8_t would stream as a character.
    for (const auto& c : cases) EXPECT_EQ(ToneCheckWord(c.type, c.value), c.word) << int(c.type) << "/" << c.value;
}

}  // namespace
}  // namespace z62
