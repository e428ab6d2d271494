// Tone texts and stored tones.
#include "config/tone_codec.h"

#include <algorithm>
#include <cstdio>

#include "config/config_record.h"

namespace z62 {

const std::uint16_t kCtcssTones[kCtcssToneCount] = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035, 1072, 1109, 1148,
    1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799,
    1835, 1862, 1899, 1928, 1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541,
};

const std::uint16_t kDcsCodes[kDcsCodeCount] = {
    0023, 0025, 0026, 0031, 0032, 0036, 0043, 0047, 0051, 0053, 0054, 0065, 0071, 0072, 0073,
    0074, 0114, 0115, 0116, 0122, 0125, 0131, 0132, 0134, 0143, 0145, 0152, 0155, 0156, 0162,
    0165, 0172, 0174, 0205, 0212, 0223, 0225, 0226, 0243, 0244, 0245, 0246, 0251, 0252, 0255,
    0261, 0263, 0265, 0266, 0271, 0274, 0306, 0311, 0315, 0325, 0331, 0332, 0343, 0346, 0351,
    0356, 0364, 0365, 0371, 0411, 0412, 0413, 0423, 0431, 0432, 0445, 0446, 0452, 0454, 0455,
    0462, 0464, 0465, 0466, 0503, 0506, 0516, 0523, 0526, 0532, 0546, 0565, 0606, 0612, 0624,
    0627, 0631, 0632, 0645, 0654, 0662, 0664, 0703, 0712, 0723, 0731, 0732, 0734, 0743, 0754,
};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

std::string DcsText(std::uint16_t value, char suffix) {
    char text[8];
    std::snprintf(text, sizeof text, "D%03o%c", static_cast<unsigned>(value % 01000), suffix);
    return text;
}

// The shape a CTCSS text of 2..5 characters must have: a first character that
// cannot start a tone of 60..260 Hz is refused, then digits with one point.
// The rule holds for the text as typed: a leading blank or zero would let
// "040" through as 40.0 Hz, which then shows as a text the rule refuses.
bool HasCtcssShape(std::string_view s) {
    const std::size_t n = s.size();
    if (n < 2 || n > 5) return false;
    if (!IsDigit(s[0]) || s[0] == '0' || s[0] == '3' || s[0] == '4' || s[0] == '5') return false;
    if (!IsDigit(s[1])) return false;
    if (n == 2) return true;
    if (n == 3) return IsDigit(s[2]) || s[2] == '.';
    const bool thirdOk = IsDigit(s[2]) || s[2] == '.';
    const bool fourthOk = IsDigit(s[3]) || s[3] == '.';
    if (!thirdOk || !fourthOk) return false;
    if ((s[2] == '.') == (s[3] == '.')) return false;  // exactly one of the two is the point
    return n == 4 || IsDigit(s[4]);
}

}  // namespace

const std::vector<std::string>& ToneListEntries() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> list;
        list.reserve(1 + kCtcssToneCount + 2 * kDcsCodeCount);
        list.push_back("Off");
        for (std::uint16_t tone : kCtcssTones) list.push_back(ToneToText(tone, ToneCtcss));
        for (std::uint16_t code : kDcsCodes) list.push_back(DcsText(code, 'N'));
        for (std::uint16_t code : kDcsCodes) list.push_back(DcsText(code, 'I'));
        return list;
    }();
    return entries;
}

std::uint16_t OctalDigitsToCode(int d1, int d2, int d3) { return static_cast<std::uint16_t>(d1 * 64 + d2 * 8 + d3); }

std::uint16_t ToneTextToTenths(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::uint16_t tenths = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) tenths = static_cast<std::uint16_t>(tenths * 10 + (text[i] - '0'));
    if (i < text.size() && text[i] == '.') ++i;
    // One decimal is the tenths digit; a missing one counts as 0, further ones are dropped.
    const int tenthsDigit = i < text.size() && IsDigit(text[i]) ? text[i] - '0' : 0;
    return static_cast<std::uint16_t>(tenths * 10 + tenthsDigit);
}

bool ParseToneText(std::string_view s, std::uint8_t& toneType, std::uint16_t& toneValue) {
    if (IsToneOffText(s)) {
        toneType = ToneOff;
        toneValue = kToneOffTyped;
        return true;
    }
    if (s.size() >= 5 && (s[4] == 'N' || s[4] == 'I')) {
        if (s[0] != 'D' || !IsOctalDigit(s[1]) || !IsOctalDigit(s[2]) || !IsOctalDigit(s[3])) return false;
        toneType = s[4] == 'N' ? ToneDcsNormal : ToneDcsInverted;
        toneValue = static_cast<std::uint16_t>(kDcsValueBase + OctalDigitsToCode(s[1] - '0', s[2] - '0', s[3] - '0'));
        return true;
    }
    if (s.empty()) {
        // An empty text means "Off".
        toneType = ToneOff;
        toneValue = kToneOffTyped;
        return true;
    }
    if (!HasCtcssShape(s)) return false;
    const std::uint16_t tenths = ToneTextToTenths(s);
    if (tenths < 300 || tenths > 2600) return false;
    toneType = ToneCtcss;
    toneValue = tenths;
    return true;
}

std::string ToneOffText(LanguageType language) {
    const TextRows rows = RowsOf(TextFamily::Program);
    return GetText(TextTable{rows.entries, rows.count, language}, own_text::ToneOff);
}

bool IsToneOffText(std::string_view text) {
    const TextEntry& off = RowsOf(TextFamily::Program).entries[own_text::ToneOff];
    return text == off.english || text == off.simplified || text == off.traditional;
}

std::string ToneToText(std::uint16_t toneValue, std::uint8_t toneType, LanguageType language) {
    const std::string text = ToneToText(toneValue, toneType);
    return text == "Off" ? ToneOffText(language) : text;
}

std::string ToneToText(std::uint16_t toneValue, std::uint8_t toneType) {
    if (toneValue == 0 || toneValue == kToneOffTyped) return "Off";
    switch (toneType) {
        case ToneCtcss: {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", toneValue * 0.1);
            return text;
        }
        case ToneDcsNormal:
            return DcsText(toneValue, 'N');
        case ToneDcsInverted:
            return DcsText(static_cast<std::uint16_t>(toneValue & 0x7FFF), 'I');
        default:
            return "Off";
    }
}

bool ToneEditorAccepts(std::uint16_t toneValue, std::uint8_t toneType) {
    if (toneValue == 0 || toneValue == kToneOffTyped) return true;
    if (toneType != ToneCtcss && toneType != ToneDcsNormal && toneType != ToneDcsInverted) return false;
    const std::string text = ToneToText(toneValue, toneType);
    std::uint8_t type = toneType;
    std::uint16_t value = toneValue;
    return ParseToneText(text, type, value) && type == toneType && ToneToText(value, type) == text;
}

bool IsStandardTone(std::uint16_t toneValue, std::uint8_t toneType) {
    if (toneType == ToneOff) return true;
    if (toneType == ToneCtcss) return std::find(std::begin(kCtcssTones), std::end(kCtcssTones), toneValue) != std::end(kCtcssTones);
    return std::any_of(std::begin(kDcsCodes), std::end(kDcsCodes),
                       [&](std::uint16_t code) { return kDcsValueBase + code == toneValue; });
}

}  // namespace z62
