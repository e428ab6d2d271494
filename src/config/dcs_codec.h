// DCS codes in the radio's channel records: the 23-bit Golay code word and the
// three word layouts (variant B, variant S, variant S with DCS encryption).
#pragma once

#include <cstdint>

namespace z62 {

struct ToneWords {
    std::uint16_t word0;
    std::uint16_t word1;
    friend bool operator==(const ToneWords&, const ToneWords&) = default;
};

// The 11 parity bits of the Golay (23,12) code for 12 data bits.
std::uint16_t GolayParity(std::uint16_t data12);
// The code word of a DCS value (0x2800 + code): data 0x800 + code in bits 0..11,
// parity in bits 12..22.
std::uint32_t DcsCodeWord(std::uint16_t dcsValue);

// Encoders: DCS value and type (2 normal, 3 inverted) -> two words.
ToneWords DcsToWordsB(std::uint16_t dcsValue, std::uint8_t toneType);
ToneWords DcsToWordsS(std::uint16_t dcsValue, std::uint8_t toneType);
ToneWords DcsToWordsSEncrypt(std::uint16_t dcsValue, std::uint8_t toneType);

// Decoders: type and the four bytes as the radio holds them -> DCS value.
std::uint16_t DcsFromWordsB(std::uint8_t toneType, const std::uint8_t bytes[4]);
std::uint16_t DcsFromWordsS(std::uint8_t toneType, const std::uint8_t bytes[4]);
std::uint16_t DcsFromWordsSEncrypt(std::uint8_t toneType, const std::uint8_t bytes[4]);

// Writes the two words as four big-endian bytes.
void StoreToneWords(std::uint8_t bytes[4], ToneWords words);

}  // namespace z62
