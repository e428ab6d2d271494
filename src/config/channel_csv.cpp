// Channel lists as CSV: writing the generic layout, reading it as spreadsheets
// write it (in files, and as rows on the clipboard), checking every row, and
// storing the channels as the grid does.
#include "config/channel_csv.h"
#include "config/csv_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

#include "config/channel_cells.h"
#include "config/freq_codec.h"
#include "config/gbk_text.h"
#include "config/texts.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// ---------------------------------------------------------------------------
// Column names and the tone modes of the layout.

constexpr std::string_view kLocation = "Location";
constexpr std::string_view kName = "Name";
constexpr std::string_view kFrequency = "Frequency";
constexpr std::string_view kDuplex = "Duplex";
constexpr std::string_view kOffset = "Offset";
constexpr std::string_view kTone = "Tone";
constexpr std::string_view kRToneFreq = "rToneFreq";
constexpr std::string_view kCToneFreq = "cToneFreq";
constexpr std::string_view kDtcsCode = "DtcsCode";
constexpr std::string_view kDtcsPolarity = "DtcsPolarity";
constexpr std::string_view kRxDtcsCode = "RxDtcsCode";
constexpr std::string_view kCrossMode = "CrossMode";
constexpr std::string_view kMode = "Mode";
constexpr std::string_view kTStep = "TStep";
constexpr std::string_view kSkip = "Skip";
constexpr std::string_view kPower = "Power";

constexpr std::array<std::string_view, 21> kExportColumns = {
    kLocation, kName,  kFrequency, kDuplex, kOffset, kTone,    kRToneFreq, kCToneFreq, kDtcsCode, kDtcsPolarity, kRxDtcsCode,
    kCrossMode, kMode, kTStep,     kSkip,   kPower,  "Comment", "URCALL",  "RPT1CALL", "RPT2CALL", "DVCODE"};

constexpr std::size_t kNameBytes = sizeof(ChInfor::name);

enum class ToneKind { Off, Ctcss, Dcs };

// Where one direction of a channel's tone comes from in a row: its kind, the
// column that holds the tone and, for DCS, which letter of DtcsPolarity
// (0 transmit, 1 receive) gives its polarity.
struct ToneSide {
    ToneKind kind = ToneKind::Off;
    std::string_view column;
    int polarityLetter = 0;
};

// One value of the Tone column (with its CrossMode for "Cross"): what the
// channel sends and what it listens for.
struct ToneMode {
    std::string_view tone;
    std::string_view crossMode;
    ToneSide transmit;
    ToneSide receive;
};

constexpr ToneSide kNoTone{};
constexpr ToneSide kTxCtcss{ToneKind::Ctcss, kRToneFreq, 0};
constexpr ToneSide kRxCtcss{ToneKind::Ctcss, kCToneFreq, 0};
constexpr ToneSide kTxDcs{ToneKind::Dcs, kDtcsCode, 0};
constexpr ToneSide kRxDcs{ToneKind::Dcs, kRxDtcsCode, 1};

// In the order export prefers them: the plain modes before the cross modes
// that could say the same.
constexpr std::array<ToneMode, 11> kToneModes = {{
    {"", "", kNoTone, kNoTone},
    {"Tone", "", kTxCtcss, kNoTone},
    {"TSQL", "", kRxCtcss, kRxCtcss},
    {"DTCS", "", kTxDcs, ToneSide{ToneKind::Dcs, kDtcsCode, 1}},
    {"Cross", "Tone->Tone", kTxCtcss, kRxCtcss},
    {"Cross", "Tone->DTCS", kTxCtcss, kRxDcs},
    {"Cross", "DTCS->Tone", kTxDcs, kRxCtcss},
    {"Cross", "->Tone", kNoTone, kRxCtcss},
    {"Cross", "->DTCS", kNoTone, kRxDcs},
    {"Cross", "DTCS->", kTxDcs, kNoTone},
    {"Cross", "DTCS->DTCS", kTxDcs, kRxDcs},
}};

// ---------------------------------------------------------------------------
// Small text helpers.

// A text of the program's own table in the current language with %1, %2, ...
// filled in. The text is read once from left to right, so a value from the
// file that itself holds "%2" is shown as it is rather than filled in again.
std::string OwnText(int index, std::initializer_list<std::string> arguments = {}) {
    const std::string text = GetText(SelectTextTable(TextFamily::Program), index);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t number = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
        if (text[i] == '%' && number >= 1 && number <= arguments.size()) {
            filled += std::data(arguments)[number - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Keyword cells are compared without regard to case: a spreadsheet that
// capitalises "off" as "Off" should not make the file unreadable.
bool SameKeyword(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

bool AllDigits(std::string_view text, char highest = '9') {
    return std::all_of(text.begin(), text.end(), [highest](char c) { return c >= '0' && c <= highest; });
}

// A value from the file as a message shows it: valid UTF-8, a byte that is not
// part of a UTF-8 character shown as U+FFFD, and a long value cut after
// kShownCharacters characters (never inside one) with an ellipsis, so that a
// cell of a megabyte does not become a message of a megabyte.
constexpr std::size_t kShownCharacters = 40;

std::size_t Utf8CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string ShownText(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == kShownCharacters) return shown + "\u2026";
        const std::size_t length = Utf8CharacterLength(text);
        shown += length == 0 ? std::string_view("\uFFFD") : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
        ++characters;
    }
    return shown;
}

std::string FormatMhz(std::uint64_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(hz / 1000000),
                  static_cast<unsigned long long>(hz % 1000000));
    return text;
}

std::string FormatCtcss(std::uint16_t tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(tenths / 10), static_cast<unsigned>(tenths % 10));
    return text;
}

std::string FormatDcsCode(std::uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(code & 0x1FF));
    return text;
}

// ---------------------------------------------------------------------------
// Export.

// A stored tone as the layout sees it: value 0 or 0xFFFF, or an unknown type,
// is no tone at all, as on the channel grid.
struct ToneSetting {
    ToneKind kind = ToneKind::Off;
    std::uint16_t value = 0;  // tenths of a hertz, or the 9-bit DCS code
    char polarity = 'N';
};

ToneSetting StoredTone(std::uint8_t type, std::uint16_t value) {
    if (value == 0 || value == kToneOffTyped) return {};
    switch (type) {
        case ToneCtcss:
            return {ToneKind::Ctcss, value, 'N'};
        case ToneDcsNormal:
            return {ToneKind::Dcs, static_cast<std::uint16_t>(value & 0x1FF), 'N'};
        case ToneDcsInverted:
            return {ToneKind::Dcs, static_cast<std::uint16_t>(value & 0x1FF), 'R'};
        default:
            return {};
    }
}

// Whether a tone mode can say "send `transmit`, listen for `receive`": the
// kinds match and, where both directions share one column, so do the values.
bool ModeFits(const ToneMode& mode, const ToneSetting& transmit, const ToneSetting& receive) {
    if (mode.transmit.kind != transmit.kind || mode.receive.kind != receive.kind) return false;
    if (transmit.kind != ToneKind::Off && mode.transmit.column == mode.receive.column)
        return transmit.value == receive.value;
    return true;
}

std::string ExportLine(int channel, const ChInfor& row, char separator) {
    std::map<std::string_view, std::string> cells = {
        {kRToneFreq, "88.5"}, {kCToneFreq, "88.5"}, {kDtcsCode, "023"},
        {kRxDtcsCode, "023"}, {kCrossMode, "Tone->Tone"},
    };
    const std::uint32_t rx = row.rxFreq;
    const std::uint32_t tx = row.txFreq;
    cells[kLocation] = std::to_string(channel);
    cells[kName] = ChannelNameText(row);
    cells[kFrequency] = FormatMhz(rx);
    // TX is always within the same band as RX, so a repeater shift says it
    // best; "split" is only read, never written.
    if (tx == 0) {
        cells[kDuplex] = "off";
        cells[kOffset] = FormatMhz(0);
    } else if (tx == rx) {
        cells[kOffset] = FormatMhz(0);
    } else {
        cells[kDuplex] = tx > rx ? "+" : "-";
        cells[kOffset] = FormatMhz(tx > rx ? tx - rx : rx - tx);
    }

    const ToneSetting transmit = StoredTone(row.txToneType, row.txTone);
    const ToneSetting receive = StoredTone(row.rxToneType, row.rxTone);
    std::string polarity = "NN";
    for (const ToneMode& mode : kToneModes) {
        if (!ModeFits(mode, transmit, receive)) continue;
        cells[kTone] = std::string(mode.tone);
        if (!mode.crossMode.empty()) cells[kCrossMode] = std::string(mode.crossMode);
        for (const auto& [side, setting] : {std::pair{mode.transmit, transmit}, std::pair{mode.receive, receive}}) {
            if (side.kind == ToneKind::Ctcss) cells[side.column] = FormatCtcss(setting.value);
            if (side.kind == ToneKind::Dcs) {
                cells[side.column] = FormatDcsCode(setting.value);
                polarity[static_cast<std::size_t>(side.polarityLetter)] = setting.polarity;
            }
        }
        break;  // every pair of kinds has a mode, so this is always reached
    }
    cells[kDtcsPolarity] = polarity;
    cells[kMode] = row.chFlags2 & kFlags2Wide ? "FM" : "NFM";
    cells[kTStep] = rx % 5000 == 0 && tx % 5000 == 0 ? "5.00" : "6.25";
    cells[kSkip] = row.chFlags2 & kFlags2ScanAdd ? "" : "S";
    cells[kPower] = row.chFlags2 & kFlags2HighPower ? "High" : "Low";

    std::string line;
    for (std::size_t i = 0; i < kExportColumns.size(); ++i) {
        if (i > 0) line += separator;
        line += QuoteCell(cells[kExportColumns[i]], separator);
    }
    return line + "\r\n";
}

// ---------------------------------------------------------------------------
// Reading cell values.

// A decimal number of megahertz as hertz. Decimals beyond the sixth must be
// zeros: anything finer than 1 Hz would have to be moved, and nothing is moved.
std::optional<std::uint64_t> ParseMhz(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() > 6) return std::nullopt;
    if (fraction.size() > 6) {
        if (!AllDigits(fraction.substr(6), '0')) return std::nullopt;
        fraction = fraction.substr(0, 6);
    }
    std::uint64_t hz = 0;
    for (char c : whole) hz = hz * 10 + static_cast<std::uint64_t>(c - '0');
    hz *= 1000000;
    std::uint64_t scale = 100000;
    for (char c : fraction) {
        hz += static_cast<std::uint64_t>(c - '0') * scale;
        scale /= 10;
    }
    return hz;
}

// A CTCSS tone of 30.0..260.0 Hz with at most one (non-zero) decimal, in tenths.
std::optional<std::uint16_t> ParseCtcssTenths(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || whole.size() > 3 || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    if (fraction.size() > 1 && !AllDigits(fraction.substr(1), '0')) return std::nullopt;
    unsigned tenths = 0;
    for (char c : whole) tenths = tenths * 10 + static_cast<unsigned>(c - '0');
    tenths = tenths * 10 + (fraction.empty() ? 0u : static_cast<unsigned>(fraction[0] - '0'));
    if (tenths < 300 || tenths > 2600) return std::nullopt;
    return static_cast<std::uint16_t>(tenths);
}

// A DCS code of three octal digits. Fewer digits are taken as the same code
// with its leading zeros dropped, which is what a spreadsheet makes of "023".
std::optional<std::uint16_t> ParseDcsCode(std::string_view text) {
    if (text.empty() || text.size() > 3 || !AllDigits(text, '7')) return std::nullopt;
    std::uint16_t code = 0;
    for (char c : text) code = static_cast<std::uint16_t>(code * 8 + (c - '0'));
    return code;
}

// "High", "Low", or a figure in watts ("5", "0.5W", "4.0 W"): 2 W and more is
// high power. Empty is high power, as on a new channel.
std::optional<bool> ParseHighPower(std::string_view text) {
    if (text.empty() || SameKeyword(text, "High")) return true;
    if (SameKeyword(text, "Low")) return false;
    if (!text.empty() && (text.back() == 'W' || text.back() == 'w')) text = TrimBlanks(text.substr(0, text.size() - 1));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    return significant.size() > 1 || (significant.size() == 1 && significant[0] >= '2');
}

std::optional<int> ParseLocation(std::string_view text) {
    if (text.empty() || text.size() > 9 || !AllDigits(text)) return std::nullopt;
    int location = 0;
    for (char c : text) location = location * 10 + (c - '0');
    return location;
}

// ---------------------------------------------------------------------------
// Checking one row.

struct Band {
    std::uint32_t min;
    std::uint32_t max;
};

// What one row puts into a channel.
struct ChannelFields {
    std::uint32_t rxFreq = 0;
    std::uint32_t txFreq = 0;
    std::uint8_t rxToneType = ToneOff;
    std::uint16_t rxTone = 0;
    std::uint8_t txToneType = ToneOff;
    std::uint16_t txTone = 0;
    bool wide = true;
    bool highPower = true;
    bool scanAdd = true;
    std::string nameGbk;
};

// Why a frequency cannot be a channel frequency, or empty when it can.
std::string FrequencyFault(std::uint64_t hz, Band band) {
    if (hz < band.min || hz > band.max)
        return OwnText(own_text::CsvOutsideBand, {FormatMhz(band.min), FormatMhz(band.max)});
    if (!OnChannelGrid(hz)) return OwnText(own_text::OffChannelGrid);
    return {};
}

class RowChecker {
public:
    RowChecker(const CsvRecord& record, const CsvColumns& columns, Band band, std::vector<CsvProblem>& problems,
               std::vector<std::string>& warnings)
        : record_(record), columns_(columns), band_(band), problems_(problems), warnings_(warnings) {}

    // Reads every cell the row uses; false when any of them is wrong (each
    // problem is listed).
    bool Read(ChannelFields& fields) {
        const std::size_t problemsBefore = problems_.size();
        ReadFrequencies(fields);
        ReadTones(fields);
        ReadMode(fields);
        ReadSkip(fields);
        ReadPower(fields);
        ReadName(fields);
        return problems_.size() == problemsBefore;
    }

private:
    std::string Cell(std::string_view column) const { return columns_.Cell(record_, column); }

    void Problem(std::string_view column, std::string_view value, std::string reason) {
        problems_.push_back({record_.line, std::string(column), std::string(value), std::move(reason)});
    }

    void Warning(const std::string& text) {
        warnings_.push_back(OwnText(own_text::CsvWarningLine, {std::to_string(record_.line), text}));
    }

    void ReadFrequencies(ChannelFields& fields) {
        const std::string frequency = Cell(kFrequency);
        const auto rx = ParseMhz(frequency);
        bool rxOk = false;
        if (!rx) {
            Problem(kFrequency, frequency,
                    OwnText(frequency.empty() ? own_text::CsvNoReceiveFrequency : own_text::CsvNotAFrequency));
        } else if (const std::string fault = FrequencyFault(*rx, band_); !fault.empty()) {
            Problem(kFrequency, frequency, fault);
        } else {
            fields.rxFreq = static_cast<std::uint32_t>(*rx);
            rxOk = true;
        }

        const std::string duplex = Cell(kDuplex);
        if (duplex.empty()) {
            fields.txFreq = fields.rxFreq;  // an Offset is not used and not looked at
            return;
        }
        if (SameKeyword(duplex, "off")) {
            fields.txFreq = 0;  // receive only, as an empty TX cell on the grid
            return;
        }
        const bool plus = duplex == "+";
        const bool minus = duplex == "-";
        const bool split = SameKeyword(duplex, "split");
        if (!plus && !minus && !split) {
            Problem(kDuplex, duplex, OwnText(own_text::CsvUnknownDuplex, {std::string(kDuplex)}));
            return;
        }
        const std::string offsetText = Cell(kOffset);
        const auto offset = ParseMhz(offsetText);
        if (!offset) {
            Problem(kOffset, offsetText,
                    OwnText(split ? own_text::CsvNotATransmitFrequency : own_text::CsvNotAnOffset));
            return;
        }
        if (split) {
            if (const std::string fault = FrequencyFault(*offset, band_); !fault.empty())
                Problem(kOffset, offsetText, OwnText(own_text::CsvTransmitFrequencyIs, {fault}));
            else
                fields.txFreq = static_cast<std::uint32_t>(*offset);
            return;
        }
        if (!rxOk) return;  // the transmit frequency cannot be worked out
        if (minus && *offset > fields.rxFreq) {
            Problem(kOffset, offsetText, OwnText(own_text::CsvTransmitBelowZero));
            return;
        }
        const std::uint64_t tx = plus ? fields.rxFreq + *offset : fields.rxFreq - *offset;
        if (const std::string fault = FrequencyFault(tx, band_); !fault.empty())
            Problem(kOffset, offsetText, OwnText(own_text::CsvTransmitFrequencyAt, {FormatMhz(tx), fault}));
        else
            fields.txFreq = static_cast<std::uint32_t>(tx);
    }

    const ToneMode* FindToneMode() {
        const std::string tone = Cell(kTone);
        const bool cross = SameKeyword(tone, "Cross");
        const std::string crossMode = cross ? Cell(kCrossMode) : std::string();
        for (const ToneMode& mode : kToneModes)
            if (SameKeyword(mode.tone, tone) && SameKeyword(mode.crossMode, crossMode)) return &mode;
        if (cross)
            Problem(kCrossMode, crossMode, OwnText(own_text::CsvUnknownCrossMode, {std::string(kCrossMode)}));
        else
            Problem(kTone, tone, OwnText(own_text::CsvUnknownTone, {std::string(kTone)}));
        return nullptr;
    }

    // Reads the tone of one direction into type and value; each cell is
    // checked once even when both directions share it.
    void ReadToneSide(const ToneSide& side, const std::string& polarity, std::uint8_t& type, std::uint16_t& value) {
        if (side.kind == ToneKind::Off) return;
        const std::string text = Cell(side.column);
        const bool reported = std::find(reportedColumns_.begin(), reportedColumns_.end(), side.column) != reportedColumns_.end();
        if (side.kind == ToneKind::Ctcss) {
            // The tone editor's rule: a tone it would not take is not imported either.
            if (const auto tenths = ParseCtcssTenths(text); tenths && ToneEditorAccepts(*tenths, ToneCtcss)) {
                type = ToneCtcss;
                value = *tenths;
            } else if (!reported) {
                reportedColumns_.push_back(side.column);
                Problem(side.column, text, OwnText(own_text::CsvNotACtcssTone));
            }
            return;
        }
        const auto code = ParseDcsCode(text);
        if (!code && !reported) {
            reportedColumns_.push_back(side.column);
            Problem(side.column, text, OwnText(own_text::CsvNotADcsCode));
        }
        if (!code || polarity.empty()) return;
        type = polarity[static_cast<std::size_t>(side.polarityLetter)] == 'R' ? ToneDcsInverted : ToneDcsNormal;
        value = static_cast<std::uint16_t>(kDcsValueBase + *code);
    }

    void ReadTones(ChannelFields& fields) {
        const ToneMode* mode = FindToneMode();
        if (mode == nullptr) return;
        std::string polarity;
        if (mode->transmit.kind == ToneKind::Dcs || mode->receive.kind == ToneKind::Dcs) {
            const std::string text = Cell(kDtcsPolarity);
            const bool valid = text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) {
                                   return AsciiUpper(c) == 'N' || AsciiUpper(c) == 'R';
                               });
            if (valid) {
                polarity = {AsciiUpper(text[0]), AsciiUpper(text[1])};
            } else {
                Problem(kDtcsPolarity, text, OwnText(own_text::CsvNotAPolarity));
            }
        }
        ReadToneSide(mode->transmit, polarity, fields.txToneType, fields.txTone);
        ReadToneSide(mode->receive, polarity, fields.rxToneType, fields.rxTone);
    }

    void ReadMode(ChannelFields& fields) {
        const std::string mode = Cell(kMode);
        // An empty Mode (or no Mode column) is FM, the bandwidth of a new channel.
        if (mode.empty() || SameKeyword(mode, "FM"))
            fields.wide = true;
        else if (SameKeyword(mode, "NFM"))
            fields.wide = false;
        else
            Problem(kMode, mode, OwnText(own_text::CsvUnknownMode));
    }

    void ReadSkip(ChannelFields& fields) {
        const std::string skip = Cell(kSkip);
        if (skip.empty()) {
            fields.scanAdd = true;
        } else if (SameKeyword(skip, "S")) {
            fields.scanAdd = false;
        } else if (SameKeyword(skip, "P")) {
            // The radio's priority channel is one of the options, not a channel flag.
            fields.scanAdd = true;
            Warning(OwnText(own_text::CsvPriorityScanKept, {std::string(kSkip)}));
        } else {
            Problem(kSkip, skip, OwnText(own_text::CsvUnknownSkip, {std::string(kSkip)}));
        }
    }

    void ReadPower(ChannelFields& fields) {
        const std::string power = Cell(kPower);
        if (const auto high = ParseHighPower(power))
            fields.highPower = *high;
        else
            Problem(kPower, power, OwnText(own_text::CsvNotAPower));
    }

    void ReadName(ChannelFields& fields) {
        // Spaces are part of a name, so that one with a trailing blank comes back as it went out.
        const std::string name(columns_.RawCell(record_, kName));
        if (name.find('\0') != std::string::npos) {
            // A NUL ends a name on the radio and on screen; what follows it would be stored unseen.
            Problem(kName, name.substr(0, name.find('\0')), OwnText(own_text::CsvNulInName));
            return;
        }
        bool lossless = true;
        std::string gbk = Utf8ToGbk(name, lossless);
        const bool cut = gbk.size() > kNameBytes;
        if (cut) gbk.resize(GbkPrefixLength(gbk, kNameBytes));
        // Each warning shows the name as the grid and the radio will show it.
        const std::string stored = GbkToUtf8(gbk);
        if (!lossless)
            Warning(OwnText(own_text::CsvNameNotGbkBecame, {std::string(kName), ShownText(name), stored}));
        if (cut)
            Warning(OwnText(own_text::CsvNameCut,
                            {std::string(kName), ShownText(name), std::to_string(kNameBytes), stored}));
        fields.nameGbk = std::move(gbk);
    }

    const CsvRecord& record_;
    const CsvColumns& columns_;
    Band band_;
    std::vector<CsvProblem>& problems_;
    std::vector<std::string>& warnings_;
    std::vector<std::string_view> reportedColumns_;
};

// ---------------------------------------------------------------------------
// Storing a channel the way the grid stores it.

void StoreTone(std::uint8_t newType, std::uint16_t newValue, std::uint8_t& type, LeU16& value, LeU16& check) {
    if (newType == ToneOff) {
        // An off tone keeps the value it had when it was off already (0, or
        // 0xFFFF when "Off" was typed), so that a round trip changes no byte.
        if (type != ToneOff) value = 0;
        type = ToneOff;
        check = 0;
        return;
    }
    type = newType;
    value = newValue;
    check = ToneCheckWord(newType, newValue);
}

// With `asNewChannel`, or when the base file did not use the channel, the
// fields the row does not carry take the defaults of a new channel; else they
// stay as the base file has them.
void StoreChannel(ConfigRecord& record, int n, const ChannelFields& fields, bool asNewChannel) {
    ChInfor& row = record.chInfor[n];
    const bool wasUsed = CheckChannelUsed(record, n);
    row.rxFreq = fields.rxFreq;
    if (!wasUsed || asNewChannel) {
        StringGridAutoFullRow(record, n);
        SetChannelUsed(record, n, true);
    }
    const bool hadDecodeTone = row.rxToneType != ToneOff;
    row.txFreq = fields.txFreq;
    StoreTone(fields.rxToneType, fields.rxTone, row.rxToneType, row.rxTone, row.rxToneCheck);
    StoreTone(fields.txToneType, fields.txTone, row.txToneType, row.txTone, row.txToneCheck);

    // As on the grid: DCS encryption needs both tones, and the channel's
    // squelch follows a decode tone that appears or goes away.
    if (row.rxToneType == ToneOff || row.txToneType == ToneOff) row.chFlags2 &= static_cast<std::uint8_t>(~kFlags2DcsEncrypt);
    const bool hasDecodeTone = row.rxToneType != ToneOff;
    const int squelchMode = row.chFlags1 & kFlags1SquelchModeMask;
    int newSquelchMode = squelchMode;
    if (hasDecodeTone && !hadDecodeTone && squelchMode == 0) newSquelchMode = 2;
    if (!hasDecodeTone && hadDecodeTone)
        newSquelchMode = (row.chFlags2 & kFlags2Dtmf) && (squelchMode == 3 || squelchMode == 4) ? 1 : 0;
    row.chFlags1 = static_cast<std::uint8_t>((row.chFlags1 & ~kFlags1SquelchModeMask) | newSquelchMode);

    const auto setFlag = [&row](std::uint8_t flag, bool on) {
        row.chFlags2 = static_cast<std::uint8_t>(on ? row.chFlags2 | flag : row.chFlags2 & ~flag);
    };
    setFlag(kFlags2Wide, fields.wide);
    setFlag(kFlags2HighPower, fields.highPower);
    setFlag(kFlags2ScanAdd, fields.scanAdd);

    std::memset(row.name, 0, kNameBytes);
    std::memcpy(row.name, fields.nameGbk.data(), std::min(fields.nameGbk.size(), kNameBytes));
}

// ---------------------------------------------------------------------------
// The import and the paste, step by step.

struct PlacedRow {
    int channel;
    const CsvRecord* record;
};

constexpr int kTextSquelchMode = 45, kTextDtmf = 77;  // "Squelch Mode", "DTMF" in the main table

// A setting of a channel that no column of the layout carries, with the
// main-table text that names it.
struct CarriedNowhere {
    int text;
    int (*value)(const ChInfor&);
};

// Stores a row that goes back to its own Location over the channel of the
// base file, keeping what the layout does not carry. When the row moves the
// channel to another frequency and what it keeps is not what a new channel
// would have, a warning names the channel and those settings: the list may
// describe another channel than the one it replaces.
void StoreOverOwnChannel(ConfigRecord& record, int n, int line, const ChannelFields& fields,
                         std::vector<std::string>& warnings) {
    const bool wasUsed = CheckChannelUsed(record, n);
    const std::uint32_t oldRx = record.chInfor[n].rxFreq;
    ConfigRecord asNew = record;
    StoreChannel(asNew, n, fields, /*asNewChannel=*/true);
    StoreChannel(record, n, fields, /*asNewChannel=*/false);
    if (!wasUsed || oldRx == fields.rxFreq) return;
    const CarriedNowhere carriedNowhere[] = {
        {kTextSquelchMode, [](const ChInfor& r) { return r.chFlags1 & kFlags1SquelchModeMask; }},
        {ChannelHeaderText(ColumnBusyInhibit), [](const ChInfor& r) { return r.chFlags1 & kFlags1BusyInhibitMask; }},
        {kTextDtmf, [](const ChInfor& r) { return r.chFlags2 & kFlags2Dtmf; }},
        {ChannelHeaderText(ColumnDcsEncrypt), [](const ChInfor& r) { return r.chFlags2 & kFlags2DcsEncrypt; }},
        {ChannelHeaderText(ColumnCompander), [](const ChInfor& r) { return r.chFlags2 & kFlags2Compander; }},
        {ChannelHeaderText(ColumnScrambler), [](const ChInfor& r) { return static_cast<int>(r.scrambler); }},
    };
    const TextTable main = SelectTextTable(TextFamily::Main);
    std::string kept;
    for (const CarriedNowhere& setting : carriedNowhere) {
        if (setting.value(record.chInfor[n]) == setting.value(asNew.chInfor[n])) continue;
        if (!kept.empty()) kept += OwnText(own_text::CsvListSeparator);
        kept += GetText(main, setting.text);
    }
    if (kept.empty()) return;
    warnings.push_back(OwnText(
        own_text::CsvWarningLine,
        {std::to_string(line), OwnText(own_text::CsvKeepsSettings, {std::to_string(n), FormatMhz(fields.rxFreq), kept})}));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The records of the text, blank ones left out; false (with the problem
// listed) when the text cannot be read as CSV at all or holds nothing.
bool ReadTable(std::string_view text, char separator, int emptyReason, std::vector<CsvRecord>& records,
               std::vector<CsvProblem>& problems) {
    if (text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);
    int unclosedQuoteLine = 0;
    if (!SplitCsvRecords(text, records, unclosedQuoteLine, separator)) {
        problems.push_back({unclosedQuoteLine, "", "", OwnText(own_text::CsvQuoteNotClosed)});
        return false;
    }
    std::erase_if(records, IsBlank);
    if (records.empty()) {
        problems.push_back({1, "", "", OwnText(emptyReason)});
        return false;
    }
    return true;
}

bool CheckHeader(const CsvRecord& header, const CsvColumns& columns, const CsvImportOptions& options,
                 std::vector<CsvProblem>& problems) {
    const std::size_t before = problems.size();
    for (const std::string& name : columns.Duplicates())
        problems.push_back({header.line, name, name, OwnText(own_text::CsvColumnTwice)});
    if (!columns.Has(kFrequency))
        problems.push_back(
            {header.line, std::string(kFrequency), "", OwnText(own_text::CsvNoColumn, {std::string(kFrequency)})});
    const bool needsLocation = options.locations.has_value() || !options.renumber;
    if (needsLocation && !columns.Has(kLocation))
        problems.push_back({header.line, std::string(kLocation), "",
                            options.words == CsvOptionWords::Window
                                ? OwnText(own_text::CsvNoLocationColumnInWindow,
                                          {std::string(kLocation), OwnText(own_text::ImportRenumber)})
                                : OwnText(own_text::CsvNoLocationColumn, {std::string(kLocation)})});
    return problems.size() == before;
}

// Keeps the rows whose Location is listed (all rows when there is no list).
std::vector<const CsvRecord*> SelectRows(const std::vector<CsvRecord>& rows, const CsvColumns& columns,
                                         const CsvImportOptions& options, int headerLine,
                                         std::vector<CsvProblem>& problems, std::vector<std::string>& warnings) {
    std::vector<const CsvRecord*> kept;
    if (!options.locations) {
        for (const CsvRecord& row : rows) kept.push_back(&row);
        return kept;
    }
    const LocationList& listed = *options.locations;
    std::set<int> found;
    for (const CsvRecord& row : rows) {
        const std::string text = columns.Cell(row, kLocation);
        const auto location = ParseLocation(text);
        if (!location) {
            problems.push_back({row.line, std::string(kLocation), text, OwnText(own_text::CsvLocationNotANumber)});
            continue;
        }
        if (!ListsLocation(listed, *location)) continue;
        found.insert(*location);
        kept.push_back(&row);
    }
    if (kept.empty() && problems.empty()) {
        problems.push_back(
            {headerLine, std::string(kLocation), "", OwnText(own_text::CsvNoListedLocation, {std::string(kLocation)})});
        return kept;
    }
    // One warning for each stretch of listed locations that the file lacks, so a
    // wide range says so once rather than once per location.
    for (const LocationRange& range : listed) {
        int next = range.first;
        for (auto it = found.lower_bound(range.first); next <= range.last; ++it) {
            const int end = it == found.end() || *it > range.last ? range.last : *it - 1;
            if (end >= next)
                warnings.push_back(
                    end == next
                        ? OwnText(own_text::CsvLocationNotInFile, {std::string(kLocation), std::to_string(next)})
                        : OwnText(own_text::CsvLocationsNotInFile, {std::to_string(next), std::to_string(end)}));
            if (it == found.end() || *it > range.last) break;
            next = *it + 1;
        }
    }
    return kept;
}

// Places the rows, in order, on channel `first` and the channels after it. The
// first row that finds no channel left is a problem, and the placing ends there.
std::vector<PlacedRow> PlaceInOrder(const std::vector<const CsvRecord*>& kept, const CsvColumns& columns, int first,
                                    std::vector<CsvProblem>& problems) {
    std::vector<PlacedRow> placed;
    const std::size_t room = static_cast<std::size_t>(kChannelCount - first + 1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i == room) {
            const std::string rows = std::to_string(kept.size());
            const std::string channels = std::to_string(kChannelCount);
            // From the last channel there is room for one row, which the text says in the singular.
            const std::string reason =
                first == 1  ? OwnText(own_text::CsvTooManyRows, {std::to_string(room), rows, channels})
                : room == 1 ? OwnText(own_text::CsvTooManyRowsFromOne, {std::to_string(first), rows, channels})
                            : OwnText(own_text::CsvTooManyRowsFrom,
                                      {std::to_string(room), std::to_string(first), rows, channels});
            problems.push_back({kept[i]->line, std::string(kLocation), columns.Cell(*kept[i], kLocation), reason});
            break;
        }
        placed.push_back({first + static_cast<int>(i), kept[i]});
    }
    return placed;
}

// Places each kept row on the channel its Location names.
std::vector<PlacedRow> PlaceByLocation(const std::vector<const CsvRecord*>& kept, const CsvColumns& columns,
                                       CsvOptionWords words, std::vector<CsvProblem>& problems) {
    std::vector<PlacedRow> placed;
    std::map<int, int> lineOfChannel;
    for (const CsvRecord* row : kept) {
        const std::string text = columns.Cell(*row, kLocation);
        const auto location = ParseLocation(text);
        if (!location || *location < 1 || *location > kChannelCount) {
            problems.push_back({row->line, std::string(kLocation), text,
                                words == CsvOptionWords::Window
                                    ? OwnText(own_text::CsvNotAChannelInWindow,
                                              {std::to_string(kChannelCount), OwnText(own_text::ImportRenumber)})
                                    : OwnText(own_text::CsvNotAChannel, {std::to_string(kChannelCount)})});
            continue;
        }
        const auto [it, inserted] = lineOfChannel.emplace(*location, row->line);
        if (!inserted) {
            problems.push_back({row->line, std::string(kLocation), text,
                                OwnText(own_text::CsvChannelTaken, {text, std::to_string(it->second)})});
            continue;
        }
        placed.push_back({*location, row});
    }
    return placed;
}

// Checks every kept row against the band of `state` and, when nothing at all
// is wrong (problems found before count too), stores the placed rows on their
// channels. With `emptyTheRest` the channels no row fills go out of use, as
// the import replaces the whole list; without it they stay as they are, as a
// paste changes only the channels it fills.
void CheckAndStoreRows(const std::vector<const CsvRecord*>& kept, const std::vector<PlacedRow>& placed,
                       const CsvColumns& columns, bool emptyTheRest, ConfigState& state, CsvImportResult& result) {
    std::vector<ChannelFields> fieldsOfChannel(kChannelCount + 1);
    std::vector<bool> filled(kChannelCount + 1, false);
    const Band band{state.curBandMin, state.curBandMax};
    for (const PlacedRow& row : placed) {
        RowChecker checker(*row.record, columns, band, result.problems, result.warnings);
        if (checker.Read(fieldsOfChannel[static_cast<std::size_t>(row.channel)]))
            filled[static_cast<std::size_t>(row.channel)] = true;
    }
    // Rows that could not be placed are checked too, so that one run lists everything.
    for (const CsvRecord* row : kept) {
        const bool wasPlaced = std::any_of(placed.begin(), placed.end(), [row](const PlacedRow& p) { return p.record == row; });
        if (wasPlaced) continue;
        ChannelFields ignored;
        RowChecker(*row, columns, band, result.problems, result.warnings).Read(ignored);
    }

    if (!result.problems.empty()) {
        std::stable_sort(result.problems.begin(), result.problems.end(),
                         [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
        return;
    }
    ConfigRecord updated = state.record;
    for (int n = 1; n <= kChannelCount; ++n) {
        if (filled[static_cast<std::size_t>(n)]) {
            // A row on the channel its own Location names (an export edited and
            // imported back) keeps what the layout does not carry; a row placed
            // anywhere else describes another channel and starts as a new one.
            const PlacedRow& row = *std::find_if(placed.begin(), placed.end(), [n](const PlacedRow& p) { return p.channel == n; });
            const auto& fields = fieldsOfChannel[static_cast<std::size_t>(n)];
            if (ParseLocation(columns.Cell(*row.record, kLocation)) == n)
                StoreOverOwnChannel(updated, n, row.record->line, fields, result.warnings);
            else
                StoreChannel(updated, n, fields, /*asNewChannel=*/true);
            result.channels.push_back(n);
        } else if (emptyTheRest)
            SetChannelUsed(updated, n, false);  // the row's bytes stay, as when the grid clears a channel
    }
    state.record = updated;
    result.ok = true;
}

// The result with every value from the text as a message shows it.
CsvImportResult Shown(CsvImportResult result) {
    for (CsvProblem& problem : result.problems) problem.value = ShownText(problem.value);
    return result;
}

// Spreadsheets put tab-separated text on the clipboard, text editors and CSV
// files commas: the first line with anything on it tells which.
char PastedSeparator(std::string_view text) {
    if (text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        if (!TrimBlanks(line).empty()) return line.find('\t') == std::string_view::npos ? ',' : '\t';
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return ',';
}

// Whether the first record of pasted text is a header line: it names a column
// of the layout (as the import finds its columns) in a cell where a row in the
// layout's order could not hold that text. Such a row says "Tone" in its Tone
// cell for every channel that sends a tone, and any text at all in its Name
// and in the columns the import never reads; those cells alone make no header.
bool IsPastedHeader(const CsvRecord& record) {
    constexpr std::array<std::string_view, 6> kFreeText = {kName,      "Comment",  "URCALL",
                                                           "RPT1CALL", "RPT2CALL", "DVCODE"};
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        const std::string_view cell = TrimBlanks(record.cells[i]);
        if (std::find(kExportColumns.begin(), kExportColumns.end(), cell) == kExportColumns.end()) continue;
        const std::string_view rowColumn = i < kExportColumns.size() ? kExportColumns[i] : std::string_view{};
        const bool rowValue = std::find(kFreeText.begin(), kFreeText.end(), rowColumn) != kFreeText.end() ||
                              (rowColumn == kTone && cell == kTone);
        if (!rowValue) return true;
    }
    return false;
}

// The header of rows pasted without one: the layout's own columns. Line 0, as
// it is no line of the text.
CsvRecord LayoutHeader() {
    CsvRecord header;
    header.cells.assign(kExportColumns.begin(), kExportColumns.end());
    return header;
}

}  // namespace

std::string ExportChannelRows(const ConfigState& state, const std::vector<int>& channels, char separator) {
    std::string text;
    for (std::size_t i = 0; i < kExportColumns.size(); ++i) {
        if (i > 0) text += separator;
        text += kExportColumns[i];
    }
    text += "\r\n";
    for (int n : channels)
        if (CheckChannelUsed(state.record, n)) text += ExportLine(n, state.record.chInfor[n], separator);
    return text;
}

std::string ExportChannelsCsv(const ConfigState& state) {
    std::vector<int> all(kChannelCount);
    std::iota(all.begin(), all.end(), 1);
    return ExportChannelRows(state, all, ',');
}

namespace {

CsvImportResult ImportRows(std::string_view csvText, const CsvImportOptions& options, ConfigState& state) {
    CsvImportResult result;
    std::vector<CsvRecord> records;
    if (!ReadTable(csvText, ',', own_text::CsvFileEmpty, records, result.problems))
        return result;

    const CsvRecord& header = records.front();
    const CsvColumns columns(header);
    if (!CheckHeader(header, columns, options, result.problems)) return result;
    const std::vector<CsvRecord> rows(records.begin() + 1, records.end());

    const auto kept = SelectRows(rows, columns, options, header.line, result.problems, result.warnings);
    const auto placed = options.renumber ? PlaceInOrder(kept, columns, 1, result.problems)
                                         : PlaceByLocation(kept, columns, options.words, result.problems);
    CheckAndStoreRows(kept, placed, columns, /*emptyTheRest=*/true, state, result);
    return result;
}

CsvImportResult PasteRows(std::string_view text, int firstChannel, ConfigState& state) {
    CsvImportResult result;
    if (firstChannel < 1 || firstChannel > kChannelCount) {
        result.problems.push_back({0, "", std::to_string(firstChannel),
                                   OwnText(own_text::CsvPasteOutsideChannels, {std::to_string(kChannelCount)})});
        return result;
    }
    std::vector<CsvRecord> records;
    if (!ReadTable(text, PastedSeparator(text), own_text::CsvNothingToPaste, records, result.problems)) return result;

    const bool hasHeader = IsPastedHeader(records.front());
    const CsvRecord header = hasHeader ? records.front() : LayoutHeader();
    const CsvColumns columns(header);
    CsvImportOptions inOrder;  // the rows go on in text order; their Location plays no part
    inOrder.renumber = true;
    if (!CheckHeader(header, columns, inOrder, result.problems)) return result;
    const std::vector<CsvRecord> rows(records.begin() + (hasHeader ? 1 : 0), records.end());
    if (rows.empty()) {
        result.problems.push_back({header.line, "", "", OwnText(own_text::CsvHeaderWithoutRows)});
        return result;
    }

    const auto kept = SelectRows(rows, columns, inOrder, header.line, result.problems, result.warnings);
    const auto placed = PlaceInOrder(kept, columns, firstChannel, result.problems);
    CheckAndStoreRows(kept, placed, columns, /*emptyTheRest=*/false, state, result);
    return result;
}

}  // namespace

CsvImportResult ImportChannelsCsv(std::string_view csvText, const CsvImportOptions& options, ConfigState& state) {
    return Shown(ImportRows(csvText, options, state));
}

CsvImportResult PasteChannelRows(std::string_view text, int firstChannel, ConfigState& state) {
    return Shown(PasteRows(text, firstChannel, state));
}

bool ListsLocation(const LocationList& locations, int location) {
    const auto after = std::upper_bound(locations.begin(), locations.end(), location,
                                        [](int value, const LocationRange& range) { return value < range.first; });
    return after != locations.begin() && std::prev(after)->last >= location;
}

bool ParseLocationList(std::string_view text, LocationList& locations) {
    // Locations of other tools' lists go into the thousands; the bound keeps
    // the numbers sane.
    constexpr int kHighestLocation = 99999;
    LocationList parsed;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = TrimBlanks(text.substr(start, comma - start));
        const std::size_t dash = item.find('-');
        const auto first = ParseLocation(TrimBlanks(item.substr(0, dash)));
        const auto last = dash == std::string_view::npos ? first : ParseLocation(TrimBlanks(item.substr(dash + 1)));
        if (!first || !last || *first > *last || *last > kHighestLocation) return false;
        parsed.push_back({*first, *last});
        start = comma + 1;
    }
    // Sorted and joined, the list holds at most one range per location and a
    // lookup is a binary search, however often a range was repeated.
    std::sort(parsed.begin(), parsed.end(), [](const LocationRange& a, const LocationRange& b) { return a.first < b.first; });
    LocationList joined;
    for (const LocationRange& range : parsed) {
        if (!joined.empty() && range.first <= joined.back().last + 1)
            joined.back().last = std::max(joined.back().last, range.last);
        else
            joined.push_back(range);
    }
    locations = std::move(joined);
    return true;
}

}  // namespace z62
