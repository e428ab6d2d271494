// DCS code words and their layouts in the radio's memory.
#include "config/dcs_codec.h"

#include <array>

#include "config/byte_order.h"
#include "config/config_record.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// The generator has degree 11, so every remainder fits in the 11 parity bits.
constexpr std::uint32_t kGolayGenerator = 0xC75;  // x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1

// Parity of a single data bit, by long division of bit * x^11 by the generator.
constexpr std::uint16_t ParityOfBit(int bit) {
    // Each set bit i, from the top down, is cancelled by XOR with the generator shifted so its
    // x^11 term lands on bit i. What remains below bit 11 is the parity.
    std::uint32_t remainder = 1u << (bit + 11);
    for (int i = bit + 11; i >= 11; --i)
        if (remainder & (1u << i)) remainder ^= kGolayGenerator << (i - 11);
    return static_cast<std::uint16_t>(remainder);
}

// The parity of every data bit; the parity of a word is the exclusive or of its bits' entries.
constexpr std::array<std::uint16_t, 12> kParityTable = [] {
    // The code is linear, so these twelve entries are enough for every 12-bit word.
    std::array<std::uint16_t, 12> table{};
    for (int bit = 0; bit < 12; ++bit) table[static_cast<std::size_t>(bit)] = ParityOfBit(bit);
    return table;
}();

// Bits at or above `width` are ignored: ReverseBits(0b0000011, 7) gives 0b1100000.
std::uint32_t ReverseBits(std::uint32_t value, int width) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < width; ++i)
        if (value & (1u << i)) reversed |= 1u << (width - 1 - i);
    return reversed;
}

}  // namespace

std::uint16_t GolayParity(std::uint16_t data12) {
    std::uint16_t parity = 0;
    // Only bits 0..11 of data12 are read.
    for (int bit = 0; bit < 12; ++bit)
        if (data12 & (1u << bit)) parity ^= kParityTable[static_cast<std::size_t>(bit)];
    return parity;
}

std::uint32_t DcsCodeWord(std::uint16_t dcsValue) {
    // Only the low 12 bits of the value are kept, and bit 11 is always set.
    const auto data = static_cast<std::uint16_t>((dcsValue & 0x0FFF) | 0x800);
    return data | (static_cast<std::uint32_t>(GolayParity(data)) << 12);
}

ToneWords DcsToWordsB(std::uint16_t dcsValue, std::uint8_t toneType) {
    const std::uint32_t w = DcsCodeWord(dcsValue);
    // Word0 holds code-word bits 0..6 reversed into 7 bits. Word1 holds bits 7..22 reversed into
    // 16 bits, so code-word bit 7 lands in word1's bit 15 and bit 8 lands in bit 14.
    auto word0 = static_cast<std::uint16_t>(ReverseBits(w & 0x7F, 7));
    auto word1 = static_cast<std::uint16_t>(ReverseBits(w >> 7, 16));
    // Inversion complements each word only within its own width, so the unused high bits stay
    // zero.
    if (toneType == ToneDcsInverted) {
        word0 = static_cast<std::uint16_t>(~word0 & 0x7F);
        word1 = static_cast<std::uint16_t>(~word1 & 0xFFFF);
    }
    return {word0, word1};
}

ToneWords DcsToWordsS(std::uint16_t dcsValue, std::uint8_t toneType) {
    const std::uint32_t w = DcsCodeWord(dcsValue);
    // Word0 is the 11 parity bits and word1 is the 12 data bits.
    auto word0 = static_cast<std::uint16_t>((w >> 12) & 0x7FF);
    auto word1 = static_cast<std::uint16_t>(w & 0xFFF);
    if (toneType == ToneDcsInverted) {
        word0 = static_cast<std::uint16_t>(~word0 & 0x7FF);
        word1 = static_cast<std::uint16_t>(~word1 & 0xFFF);
    }
    return {word0, word1};
}

ToneWords DcsToWordsSEncrypt(std::uint16_t dcsValue, std::uint8_t toneType) {
    const ToneWords b = DcsToWordsB(dcsValue, toneType);
    // The variant B words are joined into the 23-bit value word0 << 16 | word1, then cut again as
    // variant S into bits 12..22 and bits 0..11. The B encoder has already applied any inversion.
    const std::uint32_t c = (static_cast<std::uint32_t>(b.word0) << 16) | b.word1;
    return {static_cast<std::uint16_t>((c >> 12) & 0x7FF), static_cast<std::uint16_t>(c & 0xFFF)};
}

std::uint16_t DcsFromWordsB(std::uint8_t toneType, const std::uint8_t bytes[4]) {
    // In the layout StoreToneWords writes, bytes[1] is the low byte of word0 and bytes[2] is the
    // high byte of word1. bytes[0] and bytes[3] are not read.
    std::uint8_t x = bytes[1];
    std::uint8_t y = bytes[2];
    if (toneType == ToneDcsInverted) {
        x = static_cast<std::uint8_t>(~x);
        y = static_cast<std::uint8_t>(~y);
    }
    std::uint16_t code = static_cast<std::uint16_t>(ReverseBits(x & 0x7F, 7));
    // Word1's bits 15 and 14 are code-word bits 7 and 8, so only code bits 0..8 are recovered.
    if (y & 0x80) code |= 0x080;
    if (y & 0x40) code |= 0x100;
    return static_cast<std::uint16_t>(kDcsValueBase + code);
}

std::uint16_t DcsFromWordsS(std::uint8_t toneType, const std::uint8_t bytes[4]) {
    std::uint8_t b2 = bytes[2];
    std::uint8_t b3 = bytes[3];
    // bytes[2] and bytes[3] hold the data word; they are complemented first when the type is
    // inverted.
    if (toneType == ToneDcsInverted) {
        b2 = static_cast<std::uint8_t>(~b2);
        b3 = static_cast<std::uint8_t>(~b3);
    }
    // Masking with 0x1FF keeps code bits 0..8 and drops the 0x800 marker and bits 9 and 10.
    return static_cast<std::uint16_t>(kDcsValueBase + (((b2 << 8) | b3) & 0x1FF));
}

std::uint16_t DcsFromWordsSEncrypt(std::uint8_t toneType, const std::uint8_t bytes[4]) {
    const std::uint32_t u = ReadBigEndian16(bytes) & 0x7FFu;
    const std::uint32_t v = ReadBigEndian16(bytes + 2) & 0xFFFu;
    // u * 4096 + v equals u << 12 | v, the joined value the encoder cut. Placing its upper bytes
    // where DcsFromWordsB reads them reuses that decoder, including its inversion.
    const std::uint32_t c = u * 4096 + v;
    const std::uint8_t asWordsB[4] = {0, static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                      static_cast<std::uint8_t>(c)};
    return DcsFromWordsB(toneType, asWordsB);
}

void StoreToneWords(std::uint8_t bytes[4], ToneWords words) {
    // Word0 goes to bytes 0..1 and word1 to bytes 2..3, each with the high byte first.
    WriteBigEndian16(bytes, words.word0);
    WriteBigEndian16(bytes + 2, words.word1);
}

}  // namespace z62
