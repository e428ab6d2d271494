// Looking up texts in the current language.
#include "config/texts.h"

#include "config/safe_file.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace z62 {
namespace {

// Shared by the whole program and Simplified until ApplyLanguage runs; SelectTextTable copies it
// into each table, so a table taken before a language change keeps the old language.
LanguageType currentLanguage = LanguageType::Simplified;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values;
    // only ASCII letters change.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

LanguageType DetectLanguageType(std::string_view systemLocale) {
    const std::string locale = Lower(systemLocale);
    // English unless the locale begins with "zh" and no letter follows, so "zhx" is English while
    // a bare "zh" gives an empty region and Traditional.
    if (locale.rfind("zh", 0) != 0 || (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))))
        return LanguageType::English;
    // The region follows "zh_" or "zh-": mainland China and Singapore write Simplified.
    const std::string region = locale.size() > 3 ? locale.substr(3) : std::string();
    // These are prefix tests on the region: "zh_CN.UTF-8" gives "cn.utf-8" and Simplified,
    // "zh-Hans-TW" gives "hans-tw" and Simplified, and "zh_TW" gives Traditional.
    for (const char* simplified : {"cn", "sg", "hans"})
        if (region.rfind(simplified, 0) == 0) return LanguageType::Simplified;
    return LanguageType::Traditional;
}

void ApplyLanguage(int language, std::string_view systemLocale) {
    switch (language) {
        case 0: currentLanguage = LanguageType::English; break;
        case 1: currentLanguage = LanguageType::Simplified; break;
        case 2: currentLanguage = LanguageType::Traditional; break;
        // Any value outside 0..2, negatives included, falls back to the locale.
        default: currentLanguage = DetectLanguageType(systemLocale); break;
    }
}

LanguageType CurrentLanguageType() { return currentLanguage; }

TextTable SelectTextTable(TextFamily family) {
    const TextRows rows = RowsOf(family);
    return TextTable{rows.entries, rows.count, currentLanguage};
}

std::string FileReasonText(const std::string& reason) {
    const TextTable texts = SelectTextTable(TextFamily::Program);
    // Each of the program's own reason constants is swapped for its translation; any other reason
    // is returned unchanged.
    if (reason == kNotARegularFile) return GetText(texts, own_text::NotARegularFile);
    if (reason == kInterrupted) return GetText(texts, own_text::SaveInterrupted);
    if (reason == kReadOnly) return GetText(texts, own_text::FileIsReadOnly);
    if (reason == kIsALink) return GetText(texts, own_text::FileIsALink);
    const std::string_view larger = kLargerThan;
    if (reason.rfind(larger, 0) == 0) {
        std::string text = GetText(texts, own_text::LargerThan);
        const std::size_t place = text.find("%1");
        // The text after the "larger than" prefix, which is the size, goes into the translation's
        // first %1; a translation without %1 is returned without the size.
        if (place != std::string::npos) text.replace(place, 2, reason.substr(larger.size()));
        return text;
    }
    return reason;
}

std::string FormatText(std::string text, std::initializer_list<std::string> arguments) {
    // One pass from the left: what an argument brings (a name from a file, say)
    // is never looked at again, so a "%2" inside it stays as it is.
    const std::vector<std::string> values(arguments);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Only %1..%9 with a matching argument are replaced: with two arguments, "%3" stays
        // literal, as do "%0" and a trailing "%".
        if (text[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < values.size()) {
            result += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string GetText(const TextTable& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.count) return {};
    const TextEntry& entry = table.entries[index];
    // Any language other than the two Chinese ones reads the English column.
    switch (table.language) {
        case LanguageType::Simplified: return entry.simplified;
        case LanguageType::Traditional: return entry.traditional;
        case LanguageType::English: break;
    }
    return entry.english;
}

std::string MenuPath(std::initializer_list<std::string> captions) {
    std::string path;
    for (const std::string& caption : captions) {
        std::string plain;
        for (std::size_t i = 0; i < caption.size(); ++i) {
            // "(&F)" after a Chinese caption goes whole; "&&" is a real "&".
            if (caption[i] == '(' && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 3] == ')') {
                i += 3;
                continue;
            }
            if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
            if (caption[i] == '&') ++i;
            plain += caption[i];
        }
        // An empty caption list gives an empty path.
        if (!path.empty()) path += " > ";
        path += plain;
    }
    return path;
}

}  // namespace z62
