// Chinese text in the GBK encoding that files from the radio's Windows world
// use (channel names), converted to and from the UTF-8 the rest of us speaks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace z62 {

// UTF-8 to GBK, one character at a time. A character GBK cannot hold, and a
// byte that is not valid UTF-8, becomes '?' and clears `lossless`; otherwise
// `lossless` is set.
std::string Utf8ToGbk(std::string_view utf8, bool& lossless);

// GBK to UTF-8. A byte or byte pair that is not a GBK character becomes '?',
// so names written by other tools (or cut in the middle of a character) still
// come out as readable text.
std::string GbkToUtf8(std::string_view gbk);

// The length of the longest start of `gbk` that fits in `maxBytes` and ends on
// a character boundary, so that a cut never leaves half a double-byte character.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes);

}  // namespace z62
