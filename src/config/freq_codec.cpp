// Frequency texts and the band clamp.
#include "config/freq_codec.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace z62 {
namespace {

// This is the largest 32-bit value; parsed numbers above it are held at one more.
constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint32_t>::max();

// A whole decimal number of digits only; saturates instead of wrapping.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // value is at most kSaturated + 1 before this step, so value * 10 + 9 still fits in 64
        // bits.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kSaturated) value = kSaturated + 1;  // stays above every 32-bit value
    }
    return value;
}

std::uint32_t Saturate(std::uint64_t value) {
    return static_cast<std::uint32_t>(value > kSaturated ? kSaturated : value);
}

}  // namespace

FreqParse FreqTextToHz(std::string_view text) {
    FreqParse result;
    result.text = std::string(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = point == std::string_view::npos ? text : text.substr(0, point);

    if (point == 0) {
        // A leading point: the rest is taken as whole megahertz.
        const auto mhz = ParseWholeNumber(text.substr(1));
        if (!mhz) return result;
        result.hz = Saturate(*mhz * 1000000);
        result.ok = true;
        return result;
    }

    const auto mhz = ParseWholeNumber(whole);
    if (!mhz) return result;
    // Whole megahertz up to 2^32 + 1 times a million still fit in 64 bits; Saturate caps the total
    // later.
    std::uint64_t hz = *mhz * 1000000;

    if (point != std::string_view::npos) {
        std::string_view fraction = text.substr(point + 1);
        // The digit check runs on the whole fraction, so a non-digit beyond the sixth place still
        // fails.
        if (!ParseWholeNumber(fraction)) return result;  // empty or not digits: "446.", "446.x"
        if (fraction.size() > 6) fraction = fraction.substr(0, 6);  // finer than 1 Hz is dropped
        std::uint64_t fractionHz = *ParseWholeNumber(fraction);
        // The fraction is padded to six digits: in "446.00625" the fraction "00625" reads as 625,
        // becomes 6250, and the total is 446006250 Hz.
        for (std::size_t k = fraction.size(); k < 6; ++k) fractionHz *= 10;
        hz += fractionHz;
    }
    result.hz = Saturate(hz);
    result.ok = true;
    return result;
}

std::string HzToFreqText(std::uint32_t hz) {
    if (hz == 0) return "0";
    char text[16];
    // The five decimals are tens of hertz: 446006250 prints as "446.00625" and 50000000 as
    // "050.00000", with the last hertz digit dropped.
    std::snprintf(text, sizeof text, "%03u.%05u", static_cast<unsigned>(hz / 1000000),
                  static_cast<unsigned>((hz % 1000000) / 10));
    return text;
}

std::uint32_t SnapToChannelGrid(std::uint32_t hz) {
    if (hz % 5000 == 0) return hz;
    // 446003000 leaves 3000 modulo 5000, so it drops to 446000000, the multiple of 6250 below it.
    return hz - hz % 6250;
}

std::uint32_t ClampToBand(std::uint32_t hz, std::uint32_t bandMin, std::uint32_t bandMax) {
    if (hz < bandMin) hz = bandMin;
    // When bandMin exceeds bandMax, bandMax wins.
    if (hz > bandMax) hz = bandMax;
    return SnapToChannelGrid(hz);
}

std::uint32_t ClampToRadioRange(std::uint32_t hz) { return ClampToBand(hz, kRadioRangeMin, kRadioRangeMax); }

}  // namespace z62
