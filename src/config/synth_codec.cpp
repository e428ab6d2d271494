// Synthesizer words and spur classes.
#include "config/synth_codec.h"

#include <algorithm>
#include <iterator>

#include "config/byte_order.h"

namespace z62 {
namespace {

constexpr std::uint32_t kSpurClass1[] = {136500000, 147875000, 159250000, 409500000, 420875000, 432250000,
                                         443625000, 466375000, 477750000, 489125000, 500500000};
constexpr std::uint32_t kSpurClass2[] = {170625000, 455000000, 511875000};
constexpr std::uint32_t kDividers[] = {8, 16, 12, 24};

}  // namespace

// Exact matches only: a frequency 1 Hz off a listed value is class 0.
int SpurClass(std::uint32_t hz) {
    if (std::find(std::begin(kSpurClass1), std::end(kSpurClass1), hz) != std::end(kSpurClass1)) return 1;
    if (std::find(std::begin(kSpurClass2), std::end(kSpurClass2), hz) != std::end(kSpurClass2)) return 2;
    return 0;
}

std::uint8_t SynthBand(std::uint32_t) { return 0; }

// Only the low two bits pick the divider, so band code 5 gives the same 16 as code 1.
std::uint32_t SynthDivider(std::uint8_t bandCode) { return kDividers[bandCode & 3]; }

SynthWord FreqToSynthWord(std::uint32_t hz) {
    // Always uses divider 8, and anything below 50 Hz is dropped first. For 446000000 Hz:
    // 446000000 / 50 = 8920000, times 32 gives 285440000, which is 35131 whole units of 8125 with
    // 625 left over; that remainder scaled to 65536ths gives 5041.
    const std::uint32_t n = (hz / 50) * SynthDivider(0) * 4;
    const auto integer = static_cast<std::uint16_t>(n / 8125);
    const auto fraction = static_cast<std::uint16_t>((static_cast<std::uint64_t>(n % 8125) * 65536) / 8125);
    return {integer, fraction};
}

std::uint32_t SynthWordToFreq(std::uint8_t bandCode, const std::uint8_t bytes[4]) {
    const std::uint64_t divider = SynthDivider(bandCode);
    const std::uint64_t hi = ReadBigEndian16(bytes);
    const std::uint64_t lo = ReadBigEndian16(bytes + 2);
    const std::uint64_t f1 = ((hi * 8125) / 4) / divider * 50;
    const std::uint64_t f2 = ((((lo * 8125) / 4) / divider) * 50) / 65536;
    const std::uint64_t f = f1 + f2;
    // Each step above truncates, so (35131, 5041) comes back as 445999976; rounding half up to a
    // multiple of 1250 Hz turns its remainder of 1226 into 446000000.
    std::uint64_t q = f / 1250;
    if (f % 1250 >= 625) ++q;
    return static_cast<std::uint32_t>(q * 1250);
}

void StoreSynthWord(std::uint8_t bytes[4], SynthWord word) {
    WriteBigEndian16(bytes, word.integer);
    WriteBigEndian16(bytes + 2, word.fraction);
}

}  // namespace z62
