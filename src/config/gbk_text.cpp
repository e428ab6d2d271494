// UTF-8 <-> GBK, character by character so that one unconvertible character
// costs that character only; the system converts each character
// (gbk_text_posix.cpp, gbk_text_windows.cpp).
#include "config/gbk_text.h"

namespace z62 {
namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at `text[0]`, or 0 when the
// lead byte cannot start one or its continuation bytes are missing.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[i]))) return 0;
    return length;
}

// Bytes 0x81..0xFE open a double-byte GBK character; everything below 0x80 is ASCII.
bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace

std::string Utf8ToGbk(std::string_view utf8, bool& lossless) {
    lossless = true;
    GbkCharacterConverter converter(GbkDirection::FromUtf8);
    std::string gbk;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::string_view rest = utf8.substr(position);
        std::size_t length = Utf8SequenceLength(rest);
        if (length == 1) {
            gbk += rest[0];
        } else if (length == 0 || !converter.ConvertCharacter(rest.substr(0, length), gbk)) {
            gbk += '?';
            lossless = false;
        }
        if (length == 0) {
            // A broken sequence is one bad character: skip its lead byte and
            // the continuation bytes that came with it.
            length = 1;
            while (length < 4 && length < rest.size() && IsContinuationByte(static_cast<unsigned char>(rest[length])))
                ++length;
        }
        position += length;
    }
    return gbk;
}

std::string GbkToUtf8(std::string_view gbk) {
    GbkCharacterConverter converter(GbkDirection::ToUtf8);
    std::string utf8;
    std::size_t position = 0;
    while (position < gbk.size()) {
        const auto byte = static_cast<unsigned char>(gbk[position]);
        if (byte < 0x80) {
            utf8 += gbk[position];
            ++position;
        } else if (IsGbkLeadByte(byte) && position + 1 < gbk.size() &&
                   converter.ConvertCharacter(gbk.substr(position, 2), utf8)) {
            position += 2;
        } else {
            // Not a character: give up this byte only, so that a valid
            // character right after it is still read.
            utf8 += '?';
            ++position;
        }
    }
    return utf8;
}

std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes) {
    std::size_t position = 0;
    while (position < gbk.size()) {
        const std::size_t width = IsGbkLeadByte(static_cast<unsigned char>(gbk[position])) ? 2 : 1;
        if (position + width > maxBytes) break;
        position += width;
    }
    return position < gbk.size() ? position : gbk.size();
}

}  // namespace z62
