// Tones: the texts of the tone editor ("Off", "88.5", "D023N", "D023I") and
// the stored type byte plus 16-bit value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/texts.h"

namespace z62 {

inline constexpr int kCtcssToneCount = 50;
inline constexpr int kDcsCodeCount = 105;
// The 50 CTCSS tones in tenths of a hertz.
extern const std::uint16_t kCtcssTones[kCtcssToneCount];
// The 105 DCS codes as their octal digits read as a 9-bit number (023 -> 0x013).
extern const std::uint16_t kDcsCodes[kDcsCodeCount];
inline constexpr std::uint16_t kDcsValueBase = 0x2800;
inline constexpr std::uint16_t kToneOffTyped = 0xFFFF;

// The 261 entries the tone editor offers: "Off", the CTCSS tones, the DCS
// codes with N, the DCS codes with I.
const std::vector<std::string>& ToneListEntries();

// Reads a tone text ("Off" in any of the three languages, "88.5", "D023N"). On
// success writes type and value and returns true; on rejection both keep their values.
bool ParseToneText(std::string_view text, std::uint8_t& toneType, std::uint16_t& toneValue);

// "88.5" -> 885, "100" -> 1000, "88." -> 880 (16-bit, wraps like the radio's own
// tools). Only the first digit after the point counts: "88.56" -> 885.
std::uint16_t ToneTextToTenths(std::string_view text);

std::uint16_t OctalDigitsToCode(int d1, int d2, int d3);

// The text of a stored tone; value 0 or 0xFFFF is "Off" whatever the type.
std::string ToneToText(std::uint16_t toneValue, std::uint8_t toneType);

// The same as the grid shows it in `language`: an off tone is "Off", "关闭" or "關閉".
std::string ToneToText(std::uint16_t toneValue, std::uint8_t toneType, LanguageType language);

// The text of an off tone in `language`.
std::string ToneOffText(LanguageType language);

// Whether `text` names an off tone in any of the three languages: a cell shown
// in one language reads back in every other one.
bool IsToneOffText(std::string_view text);

// Whether the tone editor takes the stored tone as it is: off, or a tone whose
// text the editor accepts and reads back to the same tone (CTCSS 60.0 - 260.0 Hz,
// any DCS code).
bool ToneEditorAccepts(std::uint16_t toneValue, std::uint8_t toneType);

// True for an off tone, one of the 50 CTCSS tones or one of the 105 DCS codes.
bool IsStandardTone(std::uint16_t toneValue, std::uint8_t toneType);

}  // namespace z62
