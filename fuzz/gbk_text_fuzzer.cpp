// Fuzzes the GBK text conversion. The first byte is a field size, the rest is
// text. Decoding always gives valid UTF-8; an encoding that calls itself
// lossless decodes back to what was encoded; a cut to the field size fits,
// ends on a character boundary and decodes to the start of the whole text.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/gbk_text.h"
#include "fuzz_check.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) { length = 1; code = lead; }
        else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; }
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; }
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return false;
            code = (code << 6) | (byte & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The cut must end where a walk over whole characters from the start can stop,
// and the next character (if any) must not fit.
void CheckCut(std::string_view gbk, std::size_t maxBytes) {
    const std::size_t cut = z62::GbkPrefixLength(gbk, maxBytes);
    FUZZ_REQUIRE(cut <= maxBytes && cut <= gbk.size(), "the cut fits the field and the text");
    std::size_t position = 0;
    while (position < cut) position += IsLeadByte(static_cast<unsigned char>(gbk[position])) ? 2 : 1;
    FUZZ_REQUIRE(position == cut || cut == gbk.size(), "the cut ends on a character boundary");
    if (cut < gbk.size()) {
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(gbk[cut])) ? 2 : 1;
        FUZZ_REQUIRE(cut + width > maxBytes, "the cut keeps every character that fits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace z62;
    if (size == 0) return 0;
    const std::size_t fieldSize = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The text as GBK bytes read from a file or the radio.
    const std::string decoded = GbkToUtf8(text);
    FUZZ_REQUIRE(IsValidUtf8(decoded), "decoding gives valid UTF-8");
    CheckCut(text, fieldSize);

    // The text as UTF-8 typed or imported.
    bool lossless = false;
    const std::string encoded = Utf8ToGbk(text, lossless);
    if (lossless) {
        FUZZ_REQUIRE(IsValidUtf8(text), "only valid UTF-8 encodes without loss");
        FUZZ_REQUIRE(GbkToUtf8(encoded) == text, "a lossless encoding decodes back to the text");
    } else {
        FUZZ_REQUIRE(encoded.find('?') != std::string::npos, "a lossy encoding shows the loss as '?'");
    }
    CheckCut(encoded, fieldSize);
    // What a field keeps of an encoded name is the start of that name.
    const std::string kept = GbkToUtf8(std::string_view(encoded).substr(0, GbkPrefixLength(encoded, fieldSize)));
    FUZZ_REQUIRE(GbkToUtf8(encoded).compare(0, kept.size(), kept) == 0, "a cut name decodes to the start of the name");

    // Decoded text encodes again without loss to text that decodes the same.
    bool decodedLossless = false;
    const std::string reencoded = Utf8ToGbk(decoded, decodedLossless);
    FUZZ_REQUIRE(decodedLossless, "decoded text encodes again without loss");
    FUZZ_REQUIRE(GbkToUtf8(reencoded) == decoded, "decoded text survives encode and decode");
    return 0;
}
