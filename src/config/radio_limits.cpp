// The check of a configuration before it is written to a radio.
#include "config/radio_limits.h"

#include <algorithm>
#include <cstdio>

#include "config/channel_cells.h"
#include "config/freq_codec.h"
#include "config/option_lists.h"
#include "config/texts.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// Drops trailing zeros and then a bare point: 145500000 Hz gives "145.5", 100000000 Hz gives
// "100".
std::string MhzText(std::uint32_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%06u", hz / 1000000, hz % 1000000);
    std::string mhz = text;
    while (mhz.back() == '0') mhz.pop_back();
    if (mhz.back() == '.') mhz.pop_back();
    return mhz;
}

std::string ToneValueText(std::uint16_t value, std::uint8_t type) {
    // Known tone types use the tone text; any other is shown as raw hex, type 5 with value 18 as
    // "0x05 0x0012".
    if (type == ToneCtcss || type == ToneDcsNormal || type == ToneDcsInverted) return ToneToText(value, type);
    char text[32];
    std::snprintf(text, sizeof text, "0x%02X 0x%04X", type, value);
    return text;
}

void CheckFrequency(std::vector<RecordProblem>& problems, int channel, int column, std::uint32_t hz,
                    const ConfigState& state) {
    RecordProblem problem{channel, ChannelHeaderText(column), HzToFreqText(hz), 0, {}, false};
    // Only the first failed check is reported, in this order: outside the radio's range, off the
    // grid, outside the file's band; only the last is a warning, carrying the band such as "144 -
    // 146".
    if (!InRadioRange(hz)) {
        problem.reasonText = own_text::OutsideRadioRange;
    } else if (!OnChannelGrid(hz)) {
        problem.reasonText = own_text::OffChannelGrid;
    } else if (hz < state.curBandMin || hz > state.curBandMax) {
        problem.reasonText = own_text::OutsideFileBand;
        problem.reasonArgument = MhzText(state.curBandMin) + " - " + MhzText(state.curBandMax);
        problem.warning = true;
    } else {
        return;
    }
    problems.push_back(std::move(problem));
}

void CheckTone(std::vector<RecordProblem>& problems, int channel, int column, std::uint16_t value, std::uint8_t type) {
    if (ToneEditorAccepts(value, type)) return;
    problems.push_back({channel, ChannelHeaderText(column), ToneValueText(value, type), own_text::ToneNotAccepted, {}, false});
}

}  // namespace

std::vector<RecordProblem> CheckRecordForRadio(const ConfigState& state) {
    std::vector<RecordProblem> problems;
    const ConfigRecord& record = state.record;
    for (int n = 1; n <= 16; ++n) {
        // Channels are numbered 1 to 16 and chInfor is indexed by that number; unused channels are
        // skipped.
        if (!CheckChannelUsed(record, n)) continue;
        const ChInfor& channel = record.chInfor[n];
        CheckFrequency(problems, n, ColumnRxFreq, channel.rxFreq, state);
        // A TX frequency of 0 is not checked; both tones are checked for every used channel.
        if (channel.txFreq != 0) CheckFrequency(problems, n, ColumnTxFreq, channel.txFreq, state);
        CheckTone(problems, n, ColumnRxTone, channel.rxTone, channel.rxToneType);
        CheckTone(problems, n, ColumnTxTone, channel.txTone, channel.txToneType);
    }
    for (OptionList list : kOptionLists) {
        if (OptionValueInList(list, record)) continue;
        // An option problem has channel 0, the option's label as its field, and the stored number
        // as its value, so TOT 20 shows "20".
        problems.push_back({0, OptionLabelText(list), std::to_string(OptionStoredValue(list, record)),
                            own_text::NotAListEntry, {}, false});
    }
    return problems;
}

bool HasRefusal(const std::vector<RecordProblem>& problems) {
    // A single problem that is not a warning is enough to refuse the write.
    return std::any_of(problems.begin(), problems.end(), [](const RecordProblem& p) { return !p.warning; });
}

std::string DescribeRecordProblem(const RecordProblem& problem) {
    const TextTable own = SelectTextTable(TextFamily::Program);
    const TextTable main = SelectTextTable();
    const std::string where = problem.channel > 0
                                  ? FormatText(GetText(own, own_text::ChannelNumber), {std::to_string(problem.channel)})
                                  : GetText(main, 35);  // "Optional Features"
    // The reason is formatted even when it has no argument, with an empty string for %1.
    return FormatText(GetText(own, own_text::ProblemLine), {where, GetText(main, problem.fieldText), problem.value}) +
           FormatText(GetText(own, problem.reasonText), {problem.reasonArgument});
}

std::string DescribeRecordProblems(const std::vector<RecordProblem>& problems, bool warnings) {
    const TextTable own = SelectTextTable(TextFamily::Program);
    std::string text = GetText(own, warnings ? own_text::BandWarningHeading : own_text::RefusalHeading);
    for (const RecordProblem& problem : problems)
        if (problem.warning == warnings) text += "\n" + DescribeRecordProblem(problem);
    return text;
}

}  // namespace z62
