// Which sections and keys an INI text holds, line by line as IniFile reads
// them, so that a target can compare every key of two texts through IniFile.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace z62::fuzz {

struct IniOutline {
    struct Key {
        std::string section;
        std::string key;
    };
    struct Line {
        std::string section;  // the section the line is under, or the one it opens
        std::string key;      // empty for a header
        std::string text;     // the line as it stands in the text, without its line end
    };
    std::vector<std::string> sections;  // every header, in order, repeats included
    std::vector<Key> keys;              // every key=value line, with the section it is under
    std::vector<Line> lines;            // every header and key=value line, in order
};

inline std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The lines of a text: each ends at "\n", at "\r\n" or at a "\r" alone.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A byte order mark is not part of the first line; lines end at LF, CRLF or a
// CR alone; "[name]" opens a section; "key=value" is a key unless the line
// starts with ';'.
inline IniOutline OutlineOf(std::string_view text) {
    IniOutline outline;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view trimmed = TrimSpace(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
            section = std::string(TrimSpace(trimmed.substr(1, trimmed.find(']') - 1)));
            outline.sections.push_back(section);
            outline.lines.push_back({section, {}, std::string(line)});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || trimmed.empty() || trimmed.front() == ';') continue;
        const std::string_view key = TrimSpace(line.substr(0, equals));
        if (key.empty()) continue;
        outline.keys.push_back({section, std::string(key)});
        outline.lines.push_back({section, std::string(key), std::string(line)});
    }
    return outline;
}

inline int CountSections(const IniOutline& outline, std::string_view name) {
    int count = 0;
    for (const std::string& section : outline.sections)
        if (SameNameIgnoringCase(section, name)) ++count;
    return count;
}

}  // namespace z62::fuzz
