// DTMF digits and their 4-bit codes: "0".."9" 0..9, "A".."D" 10..13, "*" 14, "#" 15.
#pragma once

#include <cstdint>

namespace z62 {

std::uint8_t DtmfCharToCode(char c);
char DtmfCodeToChar(std::uint8_t code);

}  // namespace z62
