// A small reader and writer of INI text: [sections] with key=value lines.
// Lines end at LF, CRLF or a CR alone. Lookups ignore case like the Windows
// INI functions; section headers, keys it is not asked to change, lines it
// does not understand, and their order, are written back as they were read
// (with LF line ends), and so is a byte order mark at the start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z62 {

class IniFile {
public:
    static IniFile Parse(std::string_view text);
    std::string ToText() const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value as a decimal integer; `fallback` when missing, not an integer,
    // or beyond 32 bits.
    long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Changes the key in place, or appends it to its section (created at the end).
    void Write(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, long long value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Makes sure the section exists, even without keys.
    void AddSection(std::string_view section);
    bool HasSection(std::string_view section) const;

private:
    struct Line {
        std::string key;    // empty for lines that are not key=value
        std::string value;
        std::string raw;    // the line as it is written out
    };
    struct Section {
        std::string name;
        bool hasHeader = true;  // false only for the lines before the first section
        std::string header;     // the header line as read; empty for a section the program added
        std::vector<Line> lines;
    };
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);

    std::vector<Section> sections_;
    bool byteOrderMark_ = false;
};

}  // namespace z62
