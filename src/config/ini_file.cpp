// INI text, read and written.
#include "config/ini_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace z62 {
namespace {

// Strips whitespace at both ends, as isspace judges it in the current C locale; each char is cast
// to unsigned char first because isspace of a negative value, which a UTF-8 byte gives where char
// is signed, is undefined.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Names match byte by byte with ASCII case ignored through tolower, so "radio" finds "[RADIO]";
// names of different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // Editors on some systems start a UTF-8 file with a byte order mark; it is
    // not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        ini.byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    // The first section has no header and an empty name: it collects the lines above the first
    // header, and FindSection never returns it.
    ini.sections_.push_back(Section{{}, false, {}, {}});
    while (!text.empty()) {
        // A line ends at LF, at CRLF, or at a CR alone, as editors of older
        // systems end it: a file of any of them (or of a mixture) reads alike.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // "a\r\nb\rc" reads as "a", "b", "c": a CR followed by LF is skipped as one line end, and
        // the last line needs none.
        if (end == std::string_view::npos)
            text = {};
        else
            text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));

        const std::string_view trimmed = Trim(line);
        // A header is any line whose trimmed text starts with '[' and holds a ']' anywhere; its
        // name is the trimmed text up to the first ']', so "[ Radio ] ; main" is named "Radio".
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
            const std::size_t close = trimmed.find(']');
            // "[]" is a section too, one that no key is looked up in; it keeps its lines.
            // The header is written back as it was read, with anything after the ']'.
            ini.sections_.push_back(
                Section{std::string(Trim(trimmed.substr(1, close - 1))), true, std::string(line), {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        // A key line needs an '=' with a non-blank key before it and must not start with ';'; "k =
        // v" gives key "k" and value "v", the spaces trimmed.
        if (equals != std::string_view::npos && !trimmed.empty() && trimmed.front() != ';' &&
            !Trim(line.substr(0, equals)).empty()) {
            ini.sections_.back().lines.push_back(
                Line{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))), std::string(line)});
        } else if (!trimmed.empty()) {
            ini.sections_.back().lines.push_back(Line{{}, {}, std::string(line)});
        }
    }
    return ini;
}

std::string IniFile::ToText() const {
    std::string text;
    for (const Section& section : sections_) {
        if (!section.hasHeader && section.lines.empty()) continue;
        if (section.hasHeader) {
            // One blank line goes before every header except at the very start, standing in for
            // the blank lines dropped while parsing.
            if (!text.empty()) text += '\n';
            // A section the program added has no header line, so one is built from its name.
            text += (section.header.empty() ? '[' + section.name + ']' : section.header) + '\n';
        }
        for (const Line& line : section.lines) text += line.raw + '\n';
    }
    return byteOrderMark_ ? "\xEF\xBB\xBF" + text : text;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (const Section& section : sections_)
        if (!section.name.empty() && SameName(section.name, name)) return &section;
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    // Calls the const overload and removes const from its result, which is sound because this
    // object is not const here.
    return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    for (const Line& line : found->lines)
        if (!line.key.empty() && SameName(line.key, key)) return line.value;
    return std::nullopt;
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long fallback) const {
    const auto value = Value(section, key);
    if (!value) return fallback;
    std::string_view digits = *value;
    // from_chars takes a leading '-' but not '+', so one '+' is removed first: "+42" reads as 42.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be the number: "12abc" and "0x10" stop early and give the fallback, as
    // does an empty value.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return fallback;
    // Settings are 32-bit values, signed or not; anything wider is not one of them.
    if (number < INT32_MIN || number > static_cast<long long>(UINT32_MAX)) return fallback;
    // Both ends are kept: -2147483648 and 4294967295 are returned, while 4294967296 gives the
    // fallback.
    return number;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback goes in as 1 or 0, so a missing or unreadable value gives it back; any other
    // nonzero integer, such as "2" or "-1", reads as true.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::AddSection(std::string_view section) {
    if (!FindSection(section)) sections_.push_back(Section{std::string(section), true, {}, {}});
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    AddSection(section);
    Section* found = FindSection(section);
    for (Line& line : found->lines)
        if (!line.key.empty() && SameName(line.key, key)) {
            // A changed line is rewritten as key=value with the key's case as it was read, so
            // spacing around '=' and anything else on the line is lost.
            line.value = std::string(value);
            line.raw = line.key + '=' + line.value;
            return;
        }
    // A new key goes at the end of its section, with the key's case as given.
    found->lines.push_back(Line{std::string(key), std::string(value), std::string(key) + '=' + std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
    Write(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    Write(section, key, value ? "1" : "0");
}

}  // namespace z62
