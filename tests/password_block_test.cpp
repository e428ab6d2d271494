// The radio's password block: built from a text, checked against a typed text.
#include <gtest/gtest.h>

#include <set>

#include "config/password_block.h"

namespace z62 {
namespace {

// Adds bytes 0..14 and keeps the low 8 bits, the value checksum byte 15 must hold. For example, a
// sum of 0x1A3 gives 0xA3.
std::uint8_t Sum(const PasswordBlock& block) {
    unsigned sum = 0;
    for (int i = 0; i < 15; ++i) sum += block[i];
    return static_cast<std::uint8_t>(sum);
}

// The generator returns 0x10, 0x11 and so on in turn, so every random byte can be predicted. Byte
// 0 is the length, byte 1 is the first value drawn, and 0x15 in byte 5 is the sixth value drawn.
TEST(PasswordBlockTest, LayoutWithKnownRandomBytes) {
    std::uint8_t next = 0x10;
    const PasswordBlock block = PasswordBlockEncode("AB", [&] { return next++; });
    // a = 0x10, b = 0x11: key NOT(0x21) XOR 0x10 = 0xCE; 'A' NOT(0x52) XOR 0x11 = 0xBC; 'B' -> 0xBD.
    EXPECT_EQ(block[0], 2);
    EXPECT_EQ(block[1], 0x10);
    EXPECT_EQ(block[2], 0xCE);
    EXPECT_EQ(block[3], 0xBC);
    EXPECT_EQ(block[4], 0xBD);
    EXPECT_EQ(block[5], 0x15);  // filler keeps its random value
    EXPECT_EQ(block[15], Sum(block));
}

TEST(PasswordBlockTest, EncodeThenCheck) {
    // Twelve characters is the longest password kept. Flipping only the lowest bit of the last
    // character must already fail the check.
    for (const char* password : {"1", "secret", "123456789012"}) {
        const PasswordBlock block = PasswordBlockEncode(password);
        EXPECT_TRUE(PasswordBlockCheck(block, password)) << password;
        EXPECT_FALSE(PasswordBlockCheck(block, "")) << password;
        EXPECT_FALSE(PasswordBlockCheck(block, "other1")) << password;
        std::string changed = password;
        changed.back() ^= 1;
        EXPECT_FALSE(PasswordBlockCheck(block, changed)) << password;
    }
}

// A length of 0 means no password, so any typed text opens the radio.
TEST(PasswordBlockTest, AnEmptyPasswordLeavesTheRadioOpen) {
    const PasswordBlock block = PasswordBlockEncode("");
    EXPECT_EQ(block[0], 0);
    EXPECT_TRUE(PasswordBlockCheck(block, ""));
    EXPECT_TRUE(PasswordBlockCheck(block, "anything"));
}

// An erased block of 0xFF bytes, a wrong checksum, or a length over 12 with a correct checksum all
// read as no password. The sum is recomputed so that only the length is wrong.
TEST(PasswordBlockTest, BlankAndDamagedBlocksLetEveryoneIn) {
    PasswordBlock blank;
    blank.fill(0xFF);
    EXPECT_TRUE(PasswordBlockCheck(blank, "whatever"));

    PasswordBlock badChecksum = PasswordBlockEncode("secret");
    badChecksum[15] ^= 0x01;
    EXPECT_TRUE(PasswordBlockCheck(badChecksum, "wrong"));
    EXPECT_TRUE(PasswordBlockCheck(badChecksum, ""));

    PasswordBlock tooLong = PasswordBlockEncode("secret");
    tooLong[0] = 13;
    tooLong[15] = Sum(tooLong);
    EXPECT_TRUE(PasswordBlockCheck(tooLong, "x"));
}

TEST(PasswordBlockTest, APasswordOfThirteenCharactersIsCutToTwelve) {
    const PasswordBlock block = PasswordBlockEncode("1234567890123");
    EXPECT_EQ(block[0], 12);
    EXPECT_TRUE(PasswordBlockCheck(block, "123456789012"));
}

// All 64 blocks differ, and the key byte takes more than 16 values. Even with no password, bytes
// 1..14 hold more than four distinct values, so the filler is not constant.
TEST(PasswordBlockTest, RandomBytesDifferWithinOneBlockAndBetweenBlocks) {
    std::set<std::uint8_t> keys;
    std::set<PasswordBlock> blocks;
    for (int i = 0; i < 64; ++i) {
        const PasswordBlock block = PasswordBlockEncode("pw");
        keys.insert(block[1]);
        blocks.insert(block);
    }
    EXPECT_GT(keys.size(), 16u);
    EXPECT_EQ(blocks.size(), 64u);
    const PasswordBlock one = PasswordBlockEncode("");
    EXPECT_GT(std::set<std::uint8_t>(one.begin() + 1, one.begin() + 15).size(), 4u);
}

}  // namespace
}  // namespace z62
