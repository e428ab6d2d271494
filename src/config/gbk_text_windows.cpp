// One character between UTF-8 and GBK through Windows's code page 936.
#include <windows.h>

#include "config/gbk_text.h"

namespace z62 {
namespace {

constexpr UINT kGbkCodePage = 936;

// `in` as UTF-16, or empty when it is not valid in `codePage`.
std::wstring Wide(UINT codePage, std::string_view in) {
    const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), wide.data(), length);
    return wide;
}

}  // namespace

class GbkCharacterConverter::Descriptor {
public:
    explicit Descriptor(GbkDirection direction) : direction_(direction) {}

    bool ConvertCharacter(std::string_view in, std::string& out) const {
        return direction_ == GbkDirection::FromUtf8 ? ToGbk(in, out) : ToUtf8(in, out);
    }

private:
    static bool ToGbk(std::string_view in, std::string& out) {
        const std::wstring wide = Wide(CP_UTF8, in);
        if (wide.empty()) return false;
        char buffer[16];
        BOOL usedDefault = FALSE;
        // No "best fit": a character GBK lacks is not swapped for a look-alike.
        const int length = ::WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                                 buffer, sizeof buffer, nullptr, &usedDefault);
        if (length <= 0 || usedDefault) return false;
        out.append(buffer, static_cast<std::size_t>(length));
        return true;
    }

    static bool ToUtf8(std::string_view in, std::string& out) {
        const std::wstring wide = Wide(kGbkCodePage, in);
        // One GBK character is one UTF-16 unit; two would mean the bytes were two characters.
        if (wide.size() != 1) return false;
        char buffer[8];
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), 1, buffer, sizeof buffer, nullptr, nullptr);
        if (length <= 0) return false;
        out.append(buffer, static_cast<std::size_t>(length));
        return true;
    }

    GbkDirection direction_;
};

GbkCharacterConverter::GbkCharacterConverter(GbkDirection direction) : descriptor_(std::make_unique<Descriptor>(direction)) {}

GbkCharacterConverter::~GbkCharacterConverter() = default;

bool GbkCharacterConverter::ConvertCharacter(std::string_view in, std::string& out) {
    return descriptor_->ConvertCharacter(in, out);
}

}  // namespace z62
