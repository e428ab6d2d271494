// The radio's frequency words: the synthesizer word of variant S radios and of
// the aging frequency, and the spur class of variant B channel records.
#pragma once

#include <cstdint>

namespace z62 {

// 1 or 2 for the frequencies the radio treats specially, else 0.
int SpurClass(std::uint32_t hz);

// The band code of every frequency this program encodes: 0 (divider 8).
std::uint8_t SynthBand(std::uint32_t hz);
// Dividers of band codes 0..3: 8, 16, 12, 24.
std::uint32_t SynthDivider(std::uint8_t bandCode);

struct SynthWord {
    std::uint16_t integer;
    std::uint16_t fraction;
    friend bool operator==(const SynthWord&, const SynthWord&) = default;
};

// 446000000 Hz -> (35131, 5041).
SynthWord FreqToSynthWord(std::uint32_t hz);
// Back from the four bytes (integer high, low, fraction high, low) to Hz,
// rounded to the nearest 1250 Hz.
std::uint32_t SynthWordToFreq(std::uint8_t bandCode, const std::uint8_t bytes[4]);

// Writes the word as four big-endian bytes.
void StoreSynthWord(std::uint8_t bytes[4], SynthWord word);

}  // namespace z62
