// Frequencies: the MHz texts of the editors, and the band clamp with its snap
// to the 5 kHz / 6.25 kHz channel grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace z62 {

// The result of reading a frequency text. When `ok` is false the text (or part
// of it) is not a number; `text` is what the user typed, for the message.
struct FreqParse {
    bool ok = false;
    std::uint32_t hz = 0;
    std::string text;
};

// "446.00625" -> 446006250 Hz. The part before the point is MHz, up to six
// digits after it are the fraction (further digits are dropped). A text that
// starts with the point reads the rest as MHz. MHz beyond 32 bits saturate.
FreqParse FreqTextToHz(std::string_view text);

// 446006250 -> "446.00625" (MHz with five decimals, units of Hz dropped); 0 -> "0".
std::string HzToFreqText(std::uint32_t hz);

// A multiple of 5000 Hz stays; anything else is truncated to a multiple of 6250 Hz.
std::uint32_t SnapToChannelGrid(std::uint32_t hz);

// Into the band [bandMin, bandMax], then onto the grid.
std::uint32_t ClampToBand(std::uint32_t hz, std::uint32_t bandMin, std::uint32_t bandMax);

// Into 100..600 MHz, then onto the grid.
std::uint32_t ClampToRadioRange(std::uint32_t hz);

inline constexpr std::uint32_t kRadioRangeMin = 100000000;
inline constexpr std::uint32_t kRadioRangeMax = 600000000;

// A channel frequency the radio can tune: a multiple of 5 kHz or of 6.25 kHz.
inline constexpr bool OnChannelGrid(std::uint64_t hz) { return hz % 5000 == 0 || hz % 6250 == 0; }
inline constexpr bool InRadioRange(std::uint64_t hz) { return hz >= kRadioRangeMin && hz <= kRadioRangeMax; }

}  // namespace z62
