// DTMF digits and their codes.
#include "config/dtmf_codec.h"

namespace z62 {

std::uint8_t DtmfCharToCode(char c) {
    if (c == '#') return 15;
    if (c == '*') return 14;
    if (c >= 'A' && c <= 'D') return static_cast<std::uint8_t>(10 + (c - 'A'));
    // Digits map by subtracting '0' (48): '7' gives 7, and 'B' gives 11 from the branch above.
    return static_cast<std::uint8_t>(static_cast<unsigned char>(c) - 48);
}

char DtmfCodeToChar(std::uint8_t code) {
    if (code == 15) return '#';
    if (code == 14) return '*';
    if (code >= 10 && code <= 13) return static_cast<char>('A' + (code - 10));
    // This is the inverse of DtmfCharToCode for codes 0..15: code 11 gives 'B'.
    return static_cast<char>(code + 48);
}

}  // namespace z62
