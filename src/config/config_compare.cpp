// The differences between two configurations, in the window's words.
#include "config/config_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/channel_cells.h"
#include "config/csv_text.h"
#include "config/freq_codec.h"
#include "config/option_lists.h"
#include "config/password_block.h"

namespace z62 {
namespace {

// Indexes into the window's text table for the captions and on/off words used below.
constexpr int kTextChannelName = 24, kTextOptionsPage = 35, kTextOn = 201, kTextOff = 202, kTextLastProgramDate = 212;
constexpr int kTextPassword = 232, kTextNewPassword = 233, kTextBand = 238, kTextWriteWithNewPassword = 258;

// The compare's own phrases come from the Program family rows, in the language of the window's
// table.
TextTable OwnTexts(const TextTable& texts) {
    const TextRows rows = RowsOf(TextFamily::Program);
    return {rows.entries, rows.count, texts.language};
}

// A caption without the "&" of a menu accelerator and without a closing colon.
std::string Caption(const TextTable& texts, int index) {
    // Example: "Band(&B):" loses "(&B)" (the ')' must sit three places after "(&"), then stray '&'
    // signs, then the closing colon, giving "Band".
    std::string text = GetText(texts, index);
    const auto accelerator = text.find("(&");
    if (accelerator != std::string::npos && text.size() >= accelerator + 4 && text[accelerator + 3] == ')')
        text.erase(accelerator, 4);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    // Each colon form is checked once at the end, so at most one ASCII and one full-width colon
    // are removed.
    for (const char* colon : {":", "\xEF\xBC\x9A"}) {  // ':' and the full-width '：'
        const std::size_t length = std::strlen(colon);
        if (text.size() >= length && text.compare(text.size() - length, length, colon) == 0) text.erase(text.size() - length);
    }
    return text;
}

std::string BandText(const ConfigState& state) {
    // Bands are compared by this text, so two bands count as different only when their shown
    // limits differ.
    return HzToFreqText(state.curBandMin) + "-" + HzToFreqText(state.curBandMax);
}

std::string DateText(const LastProgramDate& date, const TextTable& texts) {
    // A missing date gives an empty string rather than the caption with no value.
    if (!HasProgramDate(date)) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", unsigned{date.year}, unsigned{date.month},
                  unsigned{date.day}, unsigned{date.hour}, unsigned{date.minute});
    return Caption(texts, kTextLastProgramDate) + ": " + text;
}

// A used channel as one value: its cells from the receive frequency on.
std::string ChannelSummary(const ConfigRecord& record, int n, const TextTable& texts) {
    std::string summary;
    // The name is left out here; Channel compares it on its own and only between two files.
    for (int column = ColumnRxFreq; column < kRadioColumnEnd; ++column) {
        if (!summary.empty()) summary += ", ";
        summary += ChannelCellText(record, n, column, texts);
    }
    return summary;
}

// What an option shows: its entry, or the stored number when no entry holds it.
std::string OptionText(OptionList list, const ConfigRecord& record, const TextTable& texts) {
    const int selected = OptionSelection(list, record);
    // A negative selection or a stored value that no entry holds falls back to the raw stored
    // number, so an unknown value still shows.
    if (selected < 0 || !OptionValueInList(list, record)) return std::to_string(OptionStoredValue(list, record));
    return OptionEntries(list, texts)[static_cast<std::size_t>(selected)];
}

bool SameField(const char* a, const char* b, std::size_t size) {
    // Compares the text FieldText reads from each buffer of `size` bytes rather than the raw
    // bytes.
    return FieldText(a, size) == FieldText(b, size);
}

// Holds references to both states and the window's texts, so it must not outlive them; differences
// are collected in the order band, channels 1..kChannelCount, options, passwords.
class Comparer {
public:
    Comparer(const ConfigState& from, const ConfigState& to, CompareSides sides, const TextTable& texts)
        : from_(from), to_(to), sides_(sides), texts_(texts), own_(OwnTexts(texts)) {}

    ConfigComparison Run() {
        ConfigComparison comparison;
        comparison.fromDate = DateText(from_.lastWrite, texts_);
        comparison.toDate = DateText(to_.lastWrite, texts_);
        Band();
        for (int n = 1; n <= kChannelCount; ++n) Channel(n);
        Options();
        Passwords();
        // differences_ is moved out, so Run is meant to be called once per Comparer.
        comparison.differences = std::move(differences_);
        return comparison;
    }

private:
    // channel 0 and column -1 mark a difference that belongs to no channel cell.
    void Add(DifferenceKind kind, std::string item, std::string field, std::string from, std::string to,
             int channel = 0, int column = -1) {
        ConfigDifference difference;
        difference.kind = kind;
        difference.channel = channel;
        difference.column = column;
        difference.item = std::move(item);
        difference.field = std::move(field);
        difference.from = std::move(from);
        difference.to = std::move(to);
        differences_.push_back(std::move(difference));
    }

    void AddHidden(DifferenceKind kind, std::string item, std::string field) {
        Add(kind, std::move(item), std::move(field), {}, {});
        // Hidden entries carry no from value and an empty to value unless the caller sets one, so
        // the lines show the "value changed" text instead of the values.
        differences_.back().hidden = true;
    }

    void Band() {
        const std::string from = BandText(from_), to = BandText(to_);
        if (from != to) Add(DifferenceKind::Band, Caption(texts_, kTextBand), Caption(texts_, kTextBand), from, to);
    }

    void Channel(int n) {
        const bool usedFrom = CheckChannelUsed(from_.record, n), usedTo = CheckChannelUsed(to_.record, n);
        // Two unused channels give nothing; one unused side gives a single WholeChannel entry with
        // the other side's summary against the "empty" text.
        if (!usedFrom && !usedTo) return;
        const std::string item = FormatText(GetText(own_, own_text::ChannelNumber), {std::to_string(n)});
        const std::string empty = GetText(own_, own_text::ChannelEmpty);
        if (!usedFrom || !usedTo) {
            Add(DifferenceKind::WholeChannel, item, {}, usedFrom ? ChannelSummary(from_.record, n, texts_) : empty,
                usedTo ? ChannelSummary(to_.record, n, texts_) : empty, n);
            return;
        }
        // With both sides in use there is one entry per differing cell, tagged with its column.
        for (int column = ColumnRxFreq; column < kRadioColumnEnd; ++column) {
            std::string from = ChannelCellText(from_.record, n, column, texts_);
            std::string to = ChannelCellText(to_.record, n, column, texts_);
            if (from != to)
                Add(DifferenceKind::Channel, item, GetText(texts_, ChannelHeaderText(column)), std::move(from),
                    std::move(to), n, column);
        }
        // Names are compared only between two files; any other CompareSides skips them.
        if (sides_ == CompareSides::TwoFiles) {
            std::string from = ChannelNameText(from_.record.chInfor[n]), to = ChannelNameText(to_.record.chInfor[n]);
            if (from != to)
                Add(DifferenceKind::Channel, item, Caption(texts_, kTextChannelName), std::move(from), std::move(to), n,
                    ColumnName);
        }
    }

    void Options() {
        const std::string page = Caption(texts_, kTextOptionsPage);
        for (OptionList list : kOptionLists) {
            std::string from = OptionText(list, from_.record, texts_), to = OptionText(list, to_.record, texts_);
            // Whether an option differs is decided by the stored values, not by the text shown for
            // them.
            if (OptionStoredValue(list, from_.record) != OptionStoredValue(list, to_.record))
                Add(DifferenceKind::Option, page, Caption(texts_, OptionLabelText(list)), std::move(from), std::move(to));
        }
        for (OptionCheck check : kOptionChecks) {
            const bool from = OptionChecked(check, from_.record), to = OptionChecked(check, to_.record);
            if (from != to)
                Add(DifferenceKind::Option, page, Caption(texts_, OptionLabelText(check)), GetText(texts_, from ? kTextOn : kTextOff),
                    GetText(texts_, to ? kTextOn : kTextOff));
        }
        // The radio keeps the side keys and the alarm as well; a write changes them although the window does not show them.
        const ConfigRecord &a = from_.record, &b = to_.record;
        // These four fields have no control in the window, so any change among them gives one
        // hidden entry instead of one per field.
        if (a.key1Short != b.key1Short || a.key2Short != b.key2Short || a.alarmCode != b.alarmCode ||
            a.distanceAlarm != b.distanceAlarm)
            AddHidden(DifferenceKind::HiddenSettings, page, GetText(own_, own_text::SettingsNotShown));
    }

    void Passwords() {
        const std::string item = Caption(texts_, kTextPassword);
        const ConfigRecord &a = from_.record, &b = to_.record;
        // Against the radio only the file's new password matters: a hidden entry is added when it
        // will be written, and no password values are compared.
        if (sides_ == CompareSides::RadioToFile) {
            // The radio does not tell its password; the file's new one goes to the radio with the write.
            if (b.writeWithNewPassword == 1) {
                Add(DifferenceKind::Password, item, Caption(texts_, kTextNewPassword), {},
                    GetText(own_, own_text::PasswordWillBeWritten));
                differences_.back().hidden = true;
            }
            return;
        }
        // Password differences are always hidden, so neither value appears in the lines or the
        // CSV.
        if (!SameField(a.accessPassword, b.accessPassword, sizeof a.accessPassword))
            AddHidden(DifferenceKind::Password, item, Caption(texts_, kTextPassword));
        if (!SameField(a.newRadioPassword, b.newRadioPassword, sizeof a.newRadioPassword))
            AddHidden(DifferenceKind::Password, item, Caption(texts_, kTextNewPassword));
        // Only the value 1 counts as on; any other stored value compares as off.
        if ((a.writeWithNewPassword == 1) != (b.writeWithNewPassword == 1))
            Add(DifferenceKind::Password, item, Caption(texts_, kTextWriteWithNewPassword),
                GetText(texts_, a.writeWithNewPassword == 1 ? kTextOn : kTextOff),
                GetText(texts_, b.writeWithNewPassword == 1 ? kTextOn : kTextOff));
    }

    const ConfigState& from_;
    const ConfigState& to_;
    CompareSides sides_;
    const TextTable& texts_;
    // A table of its own built by OwnTexts, used for the channel, empty and password phrases.
    TextTable own_;
    std::vector<ConfigDifference> differences_;
};

}  // namespace

ConfigComparison CompareConfigs(const ConfigState& from, const ConfigState& to, CompareSides sides,
                                const TextTable& texts) {
    return Comparer(from, to, sides, texts).Run();
}

std::string HiddenValueText(const TextTable& texts) { return GetText(OwnTexts(texts), own_text::ValueChanged); }

std::string DifferenceLine(const ConfigDifference& difference, const TextTable& texts) {
    const TextTable own = OwnTexts(texts);
    // A hidden entry shows its to value when set, else the "value changed" text, and never a from
    // value; when field equals item the shorter template names the item once.
    if (difference.hidden) {
        const std::string shown = difference.to.empty() ? HiddenValueText(texts) : difference.to;
        if (difference.field == difference.item)
            return FormatText(GetText(own, own_text::DifferenceItemHiddenLine), {difference.item, shown});
        return FormatText(GetText(own, own_text::DifferenceHiddenLine), {difference.item, difference.field, shown});
    }
    // An empty field (a whole channel) or one equal to the item uses the template without a field.
    if (difference.field.empty() || difference.field == difference.item)
        return FormatText(GetText(own, own_text::DifferenceItemLine), {difference.item, difference.from, difference.to});
    return FormatText(GetText(own, own_text::DifferenceFieldLine),
                      {difference.item, difference.field, difference.from, difference.to});
}

std::string DifferenceLines(const ConfigComparison& comparison, const TextTable& texts) {
    std::string lines;
    for (const ConfigDifference& difference : comparison.differences) lines += DifferenceLine(difference, texts) + "\n";
    return lines;
}

std::string DifferencesCsv(const ConfigComparison& comparison, const TextTable& texts) {
    std::string csv = "Item,Field,From,To\n";
    for (const ConfigDifference& difference : comparison.differences) {
        // Each cell is quoted for commas; a hidden entry's empty to cell gets the "value changed"
        // text, while its from cell stays empty.
        const std::string to = difference.hidden && difference.to.empty() ? HiddenValueText(texts) : difference.to;
        csv += QuoteCell(difference.item, ',') + "," + QuoteCell(difference.field, ',') + "," + QuoteCell(difference.from, ',') + "," +
               QuoteCell(to, ',') + "\n";
    }
    return csv;
}

}  // namespace z62
