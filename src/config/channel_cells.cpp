// The texts of the channel grid.
#include "config/channel_cells.h"

#include <algorithm>
#include <cstdio>

#include "config/freq_codec.h"
#include "config/gbk_text.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// One header text index per column, in the order of ChannelColumn; ChannelHeaderText looks them up
// by column number, so this must keep exactly kChannelColumnCount entries.
constexpr int kHeaderTexts[kChannelColumnCount] = {15, 16, 17, 18, 19, 20, 21, 23, 22, 270, 69, 271, 24};
constexpr int kTextHigh = 26, kTextLow = 27, kTextWide = 28, kTextNarrow = 29, kTextAdd = 30, kTextDel = 31;
constexpr int kTextBusyOff = 32, kTextBusyCarrier = 33, kTextOn = 201, kTextOff = 202, kTextScramble = 271;

std::string OnOff(bool on, const TextTable& texts) { return GetText(texts, on ? kTextOn : kTextOff); }

// 400000000 -> "400", 136500000 -> "136.5": a band edge as a person writes it.
std::string ShortMhz(std::uint32_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%06u", static_cast<unsigned>(hz / 1000000), static_cast<unsigned>(hz % 1000000));
    std::string mhz = text;
    while (mhz.back() == '0') mhz.pop_back();
    // The format always writes a point, so stripping zeros stops at it at the latest; it is
    // dropped only when all six decimals were zeros: "400.000000" becomes "400." and then "400".
    if (mhz.back() == '.') mhz.pop_back();
    return mhz;
}

// A refusal leaves ok false and readable true, which tells the caller the text was read but the
// channel cannot take it.
TypedCell Refused(int reasonText, std::vector<std::string> arguments = {}) {
    TypedCell cell;
    cell.reasonText = reasonText;
    cell.reasonArguments = std::move(arguments);
    return cell;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the UTF-8 character at the start of `text`; 1 for a byte that starts none.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Bytes below 0xC0, stray continuation bytes included, count as one character, so the caller's
    // loop always moves on by at least one byte.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Clamped so a sequence cut short at the end of the text never reaches past it; the text must
    // not be empty.
    return std::min(length, text.size());
}

// A character as a refusal names it: control characters by their code, which shows.
std::string ShownCharacter(std::string_view character) {
    const auto byte = static_cast<unsigned char>(character[0]);
    // Only the first byte is checked: lead bytes of longer UTF-8 characters are all at least 0xC0
    // and are shown as they are.
    if (byte >= 0x20 && byte != 0x7F) return std::string(character);
    char code[8];
    // A tab, byte 0x09, is shown as "U+0009".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(byte));
    return code;
}

}  // namespace

int ChannelHeaderText(int column) {
    // Any column outside 0..12 gives -1.
    return column >= 0 && column < kChannelColumnCount ? kHeaderTexts[column] : -1;
}

std::string ScramblerText(int number, const TextTable& texts) {
    if (number == 0) return GetText(texts, kTextOff);
    return GetText(texts, kTextScramble) + " " + std::to_string(number);
}

std::string ChannelCellText(const ConfigRecord& record, int n, int column, const TextTable& texts) {
    if (column == ColumnNumber) {
        char number[4];
        // Channel 7 becomes "07"; this column is filled even for a channel not in use.
        std::snprintf(number, sizeof number, "%02d", n);
        return number;
    }
    if (!CheckChannelUsed(record, n)) return {};
    const ChInfor& row = record.chInfor[n];
    switch (column) {
        case ColumnRxFreq: return HzToFreqText(row.rxFreq);
        case ColumnTxFreq: return HzToFreqText(row.txFreq);
        case ColumnRxTone: return ToneToText(row.rxTone, row.rxToneType, texts.language);
        case ColumnTxTone: return ToneToText(row.txTone, row.txToneType, texts.language);
        case ColumnPower: return GetText(texts, row.chFlags2 & kFlags2HighPower ? kTextHigh : kTextLow);
        case ColumnBandwidth: return GetText(texts, row.chFlags2 & kFlags2Wide ? kTextWide : kTextNarrow);
        case ColumnBusyInhibit:
            // Any bit under the mask counts as carrier busy inhibit.
            return GetText(texts, row.chFlags1 & kFlags1BusyInhibitMask ? kTextBusyCarrier : kTextBusyOff);
        case ColumnScanAdd: return GetText(texts, row.chFlags2 & kFlags2ScanAdd ? kTextAdd : kTextDel);
        case ColumnDcsEncrypt: return OnOff(row.chFlags2 & kFlags2DcsEncrypt, texts);
        case ColumnCompander: return OnOff(row.chFlags2 & kFlags2Compander, texts);
        case ColumnScrambler: return ScramblerText(row.scrambler & kScramblerMask, texts);
        case ColumnName: return ChannelNameText(row);
        default: return {};
    }
}

TypedCell CheckTypedFrequency(std::string_view text, int column, std::uint32_t bandMin, std::uint32_t bandMax) {
    TypedCell cell;
    if (!text.empty()) {
        const FreqParse parsed = FreqTextToHz(text);
        if (!parsed.ok) {
            cell.readable = false;
            // Only an unreadable text sets readable to false and carries the typed text as its
            // argument.
            cell.reasonText = own_text::NotANumber;
            cell.reasonArguments = {std::string(text)};
            return cell;
        }
        cell.hz = parsed.hz;
    }
    // Nothing in the RX cell deletes the channel; nothing (or 0) in the TX cell
    // makes it receive only.
    if (cell.hz == 0 && (text.empty() || column == ColumnTxFreq)) {
        cell.ok = true;
        return cell;
    }
    // The band first: it is what the user chose, and mostly narrower than the radio.
    if (cell.hz < bandMin || cell.hz > bandMax)
        return Refused(own_text::CsvOutsideBand, {ShortMhz(bandMin), ShortMhz(bandMax)});
    if (!InRadioRange(cell.hz)) return Refused(own_text::OutsideRadioRange);
    if (!OnChannelGrid(cell.hz)) return Refused(own_text::OffChannelGrid);
    cell.ok = true;
    return cell;
}

TypedCell CheckTypedTone(std::string_view text) {
    TypedCell cell;
    if (ParseToneText(text, cell.toneType, cell.toneValue)) {
        // The parser reads the first decimal only; "88.56" would quietly become 88.5.
        const std::size_t point = text.find('.');
        // point + 2 is the place after the first decimal: in "88.56" the '6' there is found and
        // the tone is refused, while "88.50" has only zeros there and is taken. The clamp covers
        // "88." with nothing after the point.
        const bool finerDecimals = cell.toneType == ToneCtcss && point != std::string_view::npos &&
                                   text.find_first_not_of('0', std::min(point + 2, text.size())) != std::string_view::npos;
        if (!finerDecimals && ToneEditorAccepts(cell.toneValue, cell.toneType)) {
            cell.ok = true;
            return cell;
        }
        return Refused(own_text::CsvNotACtcssTone);
    }
    if (!text.empty() && text.front() == 'D') return Refused(own_text::CsvNotADcsCode);
    // Texts of digits and points only, such as "300", are named as CTCSS tones the radio cannot
    // take, rather than as no tone at all.
    if (std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; }))
        return Refused(own_text::CsvNotACtcssTone);
    return Refused(own_text::NotATone);
}

TypedCell CheckTypedName(std::string_view text) {
    std::string gbk;
    std::vector<std::string> notKept;  // each character once, in the order typed
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = text.substr(at, CharacterLength(text.substr(at)));
        at += character.size();
        const auto lead = static_cast<unsigned char>(character[0]);
        // Each UTF-8 character is converted alone, and lossless is also cleared by the conversion
        // when GBK has no code for it.
        bool lossless = lead >= 0x20 && lead != 0x7F;  // a control character would hide in the name
        const std::string converted = lossless ? Utf8ToGbk(character, lossless) : std::string();
        if (lossless) {
            gbk += converted;
        } else if (std::find(notKept.begin(), notKept.end(), ShownCharacter(character)) == notKept.end()) {
            notKept.push_back(ShownCharacter(character));
        }
    }
    // Once a character cannot be kept, the name's length is not checked at all.
    if (!notKept.empty()) {
        std::string list;
        const std::string separator = GetText(SelectTextTable(TextFamily::Program), own_text::CsvListSeparator);
        for (const std::string& character : notKept) list += (list.empty() ? "" : separator) + character;
        return Refused(own_text::NameNotKept, {list});
    }
    // The arguments are the byte limit, half of it in Chinese characters, and the bytes the typed
    // name needs.
    if (gbk.size() > kChannelNameBytes)
        return Refused(own_text::NameTooLong,
                       {std::to_string(kChannelNameBytes), std::to_string(kChannelNameBytes / 2), std::to_string(gbk.size())});
    // An empty text gets here with an empty nameGbk, which clears the name.
    TypedCell cell;
    cell.ok = true;
    cell.nameGbk = std::move(gbk);
    return cell;
}

std::string TypedCellReason(const TypedCell& cell) {
    const std::vector<std::string>& a = cell.reasonArguments;
    const auto argument = [&a](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
    // Three arguments are always passed; those the refusal did not give are empty strings.
    return FormatText(GetText(SelectTextTable(TextFamily::Program), cell.reasonText), {argument(0), argument(1), argument(2)});
}

std::string ChannelNameText(const ChInfor& row) {
    // The search is bounded by the field, so a name filling every byte with no terminating zero is
    // still read whole.
    const std::size_t length = std::find(row.name, row.name + sizeof row.name, '\0') - row.name;
    return GbkToUtf8(std::string_view(row.name, length));
}

}  // namespace z62
