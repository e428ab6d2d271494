// One character between UTF-8 and GBK through the C library's iconv.
#include <iconv.h>

#include <cerrno>

#include "config/gbk_text.h"

namespace z62 {

// Owns one iconv conversion descriptor. When the C library has no GBK
// converter the descriptor is invalid and every non-ASCII character is
// treated as unconvertible.
class GbkCharacterConverter::Descriptor {
public:
    Descriptor(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Descriptor() {
        if (valid()) iconv_close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // Converts one whole character; false when the target cannot hold it or
    // the input is not one valid character.
    bool ConvertCharacter(std::string_view in, std::string& out) {
        if (!valid()) return false;
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
        char buffer[16];
        char* inPointer = const_cast<char*>(in.data());  // iconv's signature is not const-correct
        std::size_t inLeft = in.size();
        char* outPointer = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(descriptor_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) return false;
        // Some converters drop a character they have no code for (the Unicode tag
        // characters, say) and call it done: nothing written is nothing converted.
        if (inLeft != 0 || outPointer == buffer) return false;
        out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
        return true;
    }

private:
    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t descriptor_;
};

GbkCharacterConverter::GbkCharacterConverter(GbkDirection direction)
    : descriptor_(direction == GbkDirection::FromUtf8 ? std::make_unique<Descriptor>("GBK", "UTF-8")
                                                      : std::make_unique<Descriptor>("UTF-8", "GBK")) {}

GbkCharacterConverter::~GbkCharacterConverter() = default;

bool GbkCharacterConverter::ConvertCharacter(std::string_view in, std::string& out) {
    return descriptor_->ConvertCharacter(in, out);
}

}  // namespace z62
