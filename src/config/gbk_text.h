// Chinese text in the GBK encoding that files from the radio's Windows world
// use (channel names), converted to and from the UTF-8 the rest of us speaks.
#pragma once

#include <cstddef>
#include <memory>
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

// One whole character at a time between UTF-8 and GBK, as the system converts
// it (the C library's iconv on POSIX, code page 936 on Windows).
enum class GbkDirection { FromUtf8, ToUtf8 };
class GbkCharacterConverter {
public:
    explicit GbkCharacterConverter(GbkDirection direction);
    ~GbkCharacterConverter();
    GbkCharacterConverter(const GbkCharacterConverter&) = delete;
    GbkCharacterConverter& operator=(const GbkCharacterConverter&) = delete;
    // Appends the converted character to `out`; false when the target cannot
    // hold it or `in` is not one valid character.
    bool ConvertCharacter(std::string_view in, std::string& out);

private:
    class Descriptor;
    std::unique_ptr<Descriptor> descriptor_;
};

}  // namespace z62
