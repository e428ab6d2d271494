// Fuzzes the frequency and tone texts of the editors; the input is the text.
// Every text a parser accepts must show as a text that parses again to the
// same value (frequencies: to the same 10 Hz, the finest step shown), and a
// refused tone text leaves the tone as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/config_record.h"
#include "config/freq_codec.h"
#include "config/tone_codec.h"
#include "fuzz_check.h"

namespace {

void CheckFrequencyText(std::string_view text) {
    const z62::FreqParse typed = z62::FreqTextToHz(text);
    FUZZ_REQUIRE(typed.text == text, "the parse keeps the text as typed");
    if (!typed.ok) return;
    const std::string shown = z62::HzToFreqText(typed.hz);
    const z62::FreqParse reread = z62::FreqTextToHz(shown);
    FUZZ_REQUIRE(reread.ok, "an accepted frequency shows as a text that parses");
    FUZZ_REQUIRE(reread.hz == typed.hz - typed.hz % 10, "the text shown reads back to the value, to 10 Hz");
    FUZZ_REQUIRE(z62::FreqTextToHz(z62::HzToFreqText(reread.hz)).hz == reread.hz, "a shown frequency reads back exactly");
}

void CheckToneText(std::string_view text) {
    constexpr std::uint8_t kUntouchedType = 0xA5;
    constexpr std::uint16_t kUntouchedValue = 0x5A5A;
    std::uint8_t type = kUntouchedType;
    std::uint16_t value = kUntouchedValue;
    if (!z62::ParseToneText(text, type, value)) {
        FUZZ_REQUIRE(type == kUntouchedType && value == kUntouchedValue, "a refused tone text changes nothing");
        return;
    }
    const std::string shown = z62::ToneToText(value, type);
    std::uint8_t rereadType = kUntouchedType;
    std::uint16_t rereadValue = kUntouchedValue;
    FUZZ_REQUIRE(z62::ParseToneText(shown, rereadType, rereadValue), "an accepted tone shows as a text the parser accepts");
    FUZZ_REQUIRE(rereadType == type && rereadValue == value, "the tone shown reads back to the same type and value");
}

// A stored standard tone (type and value from the first three bytes) shows as
// a text that reads back to it.
void CheckStoredTone(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const std::uint8_t type = data[0] & 3;
    const auto value = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    if (type == z62::ToneOff || value == 0 || value == z62::kToneOffTyped || !z62::IsStandardTone(value, type)) return;
    std::uint8_t rereadType = 0;
    std::uint16_t rereadValue = 0;
    FUZZ_REQUIRE(z62::ParseToneText(z62::ToneToText(value, type), rereadType, rereadValue),
                 "a standard tone shows as a text the parser accepts");
    FUZZ_REQUIRE(rereadType == type && rereadValue == value, "a standard tone reads back to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFrequencyText(text);
    CheckToneText(text);
    z62::ToneTextToTenths(text);
    CheckStoredTone(data, size);
    return 0;
}
