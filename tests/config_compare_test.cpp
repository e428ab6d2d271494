// The differences between two configurations, as the window and z62ctl tell them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "config/channel_cells.h"
#include "config/config_compare.h"
#include "config/config_defaults.h"
#include "config/csv_text.h"
#include "config/option_lists.h"

namespace z62 {
namespace {

// Three channels in use, everything else as a new configuration has it.
ConfigState ThreeChannels() {
    // Resets a configuration, then fills channels 1 to 3 with the three frequencies, letting
    // StringGridAutoFullRow fill each row; the expected texts show channel 2 as 446.01875 and
    // channel 3 as 446.10000.
    ConfigState state;
    ResetConfig(state);
    const std::uint32_t frequencies[] = {446006250, 446018750, 446100000};
    for (int n = 1; n <= 3; ++n) {
        state.record.chInfor[n].rxFreq = frequencies[n - 1];
        StringGridAutoFullRow(state.record, n);
        SetChannelUsed(state.record, n, true);
    }
    return state;
}

// ApplyLanguage changes the language for the whole process, so each test that needs English calls
// this again, also after CaptionsAndValuesFollowTheLanguage switches away.
TextTable English() {
    ApplyLanguage(0, "");
    return SelectTextTable();
}

// Formats each difference as one line, in the order the comparison lists them.
std::vector<std::string> Lines(const ConfigComparison& comparison, const TextTable& texts) {
    std::vector<std::string> lines;
    for (const ConfigDifference& difference : comparison.differences) lines.push_back(DifferenceLine(difference, texts));
    return lines;
}

TEST(ConfigCompareTest, IdenticalConfigurationsHaveNoDifference) {
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    // The programming date is told but is no difference.
    b.lastWrite = {2026, 12, 1, 14, 3};
    const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::TwoFiles, English());
    EXPECT_TRUE(comparison.Same());
    EXPECT_EQ(comparison.fromDate, "");
    EXPECT_EQ(comparison.toDate, "Last Program Date: 2026-12-01 14:03");
    EXPECT_EQ(DifferencesCsv(comparison, English()), "Item,Field,From,To\n");
}

// One field of channel 2 changed in each column of the grid: one line, naming the column.
TEST(ConfigCompareTest, OneFieldOfOneChannelIsOneLineInEachColumn) {
    // For each case: the grid column expected, the change made to channel 2, and the expected
    // line, or nullptr when only the structured fields are checked.
    struct Case {
        int column;
        std::function<void(ChInfor&)> change;
        const char* line;
    };
    const Case cases[] = {
        {ColumnRxFreq, [](ChInfor& row) { row.rxFreq = 446031250; }, "Channel 2, RX Freq.: 446.01875 → 446.03125"},
        {ColumnTxFreq, [](ChInfor& row) { row.txFreq = 0; }, "Channel 2, TX Freq.: 446.01875 → 0"},
        {ColumnRxTone, [](ChInfor& row) { row.rxToneType = ToneCtcss, row.rxTone = 885; },
         "Channel 2, QT/DQT Dec: Off → 88.5"},
        {ColumnTxTone, [](ChInfor& row) { row.txToneType = ToneDcsInverted, row.txTone = 023; },
         "Channel 2, QT/DQT Enc: Off → D023I"},
        {ColumnPower, [](ChInfor& row) { row.chFlags2 &= ~kFlags2HighPower; }, "Channel 2, TX Power: High → Low"},
        {ColumnBandwidth, [](ChInfor& row) { row.chFlags2 &= ~kFlags2Wide; }, "Channel 2, Bandwidth: Wide → Narrow"},
        {ColumnBusyInhibit, [](ChInfor& row) { row.chFlags1 |= kFlags1BusyInhibitCarrier; },
         "Channel 2, Busy Inhibit: OFF → CAT"},
        {ColumnScanAdd, [](ChInfor& row) { row.chFlags2 &= ~kFlags2ScanAdd; }, "Channel 2, SCN: ADD → DEL"},
        {ColumnDcsEncrypt, [](ChInfor& row) { row.chFlags2 |= kFlags2DcsEncrypt; }, nullptr},
        {ColumnCompander, [](ChInfor& row) { row.chFlags2 |= kFlags2Compander; }, nullptr},
        {ColumnScrambler, [](ChInfor& row) { row.scrambler = 3; }, nullptr},
    };
    const TextTable texts = English();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const ConfigState a = ThreeChannels();
        ConfigState b = a;
        // Only channel 2 of b changes, so exactly one difference is expected.
        c.change(b.record.chInfor[2]);
        const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
        ASSERT_EQ(comparison.differences.size(), 1u);
        const ConfigDifference& difference = comparison.differences[0];
        EXPECT_EQ(difference.kind, DifferenceKind::Channel);
        EXPECT_EQ(difference.channel, 2);
        EXPECT_EQ(difference.column, c.column);
        // The expected field and values come from the same helpers the grid uses for its header
        // and cells, so the comparison must agree with what the grid shows.
        EXPECT_EQ(difference.field, GetText(texts, ChannelHeaderText(c.column)));
        EXPECT_EQ(difference.from, ChannelCellText(a.record, 2, c.column, texts));
        EXPECT_EQ(difference.to, ChannelCellText(b.record, 2, c.column, texts));
        EXPECT_NE(difference.from, difference.to);
        if (c.line) {
            EXPECT_EQ(DifferenceLine(difference, texts), c.line);
        }
    }
}

TEST(ConfigCompareTest, AnEmptiedOrFilledChannelIsOneLine) {
    const TextTable texts = English();
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    // Channel 3 is emptied and channel 5 filled. Each becomes one WholeChannel line, with the used
    // side's cells joined by ", " and "empty" on the other side.
    SetChannelUsed(b.record, 3, false);
    b.record.chInfor[5].rxFreq = 446006250;
    StringGridAutoFullRow(b.record, 5);
    SetChannelUsed(b.record, 5, true);
    const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
    EXPECT_EQ(Lines(comparison, texts),
              (std::vector<std::string>{
                  "Channel 3: 446.10000, 446.10000, Off, Off, High, Wide, OFF, ADD, OFF, OFF, OFF → empty",
                  "Channel 5: empty → 446.00625, 446.00625, Off, Off, High, Wide, OFF, ADD, OFF, OFF, OFF"}));
    EXPECT_EQ(comparison.differences[1].kind, DifferenceKind::WholeChannel);
    EXPECT_EQ(comparison.differences[1].channel, 5);
    // A whole-channel difference has no field name.
    EXPECT_EQ(comparison.differences[1].field, "");
}

TEST(ConfigCompareTest, EveryOptionIsALineWithItsCaption) {
    const TextTable texts = English();
    const ConfigState a = ThreeChannels();
    // Each list moved to another entry, each check box turned over.
    for (OptionList list : kOptionLists) {
        ConfigState b = a;
        // Moving to entry 1 when entry 0 is selected, and to entry 0 otherwise, always gives a
        // different value, so each list yields exactly one difference.
        const int selected = OptionSelection(list, a.record);
        const int other = selected == 0 ? 1 : 0;
        StoreOptionSelection(list, other, b.record);
        const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::RadioToFile, texts);
        ASSERT_EQ(comparison.differences.size(), 1u) << GetText(texts, OptionLabelText(list));
        const ConfigDifference& difference = comparison.differences[0];
        EXPECT_EQ(difference.kind, DifferenceKind::Option);
        EXPECT_EQ(difference.item, "Optional Features");
        // The field must contain only the first three characters of the option's label.
        EXPECT_NE(difference.field.find(GetText(texts, OptionLabelText(list)).substr(0, 3)), std::string::npos);
        EXPECT_EQ(difference.to, OptionEntries(list, texts)[static_cast<std::size_t>(other)]);
    }
    for (OptionCheck check : kOptionChecks) {
        ConfigState b = a;
        // Each check box is turned over on its own, so each one yields exactly one ON/OFF
        // difference.
        StoreOptionCheck(check, !OptionChecked(check, a.record), b.record);
        const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::RadioToFile, texts);
        ASSERT_EQ(comparison.differences.size(), 1u);
        EXPECT_EQ(comparison.differences[0].from, OptionChecked(check, a.record) ? "ON" : "OFF");
        EXPECT_EQ(comparison.differences[0].to, OptionChecked(check, a.record) ? "OFF" : "ON");
    }
    // A value no entry holds shows as the stored number, not as the entry the page would pick for it.
    ConfigState b = a;
    // 37 matches no entry of its list, so the difference shows the stored number.
    b.record.tot = 37;
    const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
    ASSERT_EQ(comparison.differences.size(), 1u);
    EXPECT_EQ(comparison.differences[0].to, "37");
}

TEST(ConfigCompareTest, TheBandAndTheSettingsTheWindowDoesNotShow) {
    const TextTable texts = English();
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    // Changing the band gives one line with both ranges. key1Short is not shown in the window, so
    // its change is folded into a single "changed" line under Optional Features.
    b.curBandMin = 136000000;
    b.curBandMax = 174000000;
    b.record.key1Short = static_cast<std::uint8_t>(a.record.key1Short + 1);
    const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::RadioToFile, texts);
    EXPECT_EQ(Lines(comparison, texts),
              (std::vector<std::string>{
                  "Frequency Band: 400.00000-480.00000 → 136.00000-174.00000",
                  "Optional Features, the side keys and the alarm, which the window does not show: changed"}));
}

TEST(ConfigCompareTest, PasswordsAreChangedWithoutBeingShown) {
    const TextTable texts = English();
    ConfigState a = ThreeChannels();
    ConfigState b = a;
    // Between two files the password differences are reported only as "changed"; the CSV check
    // below makes sure none of the three passwords appears in it.
    std::strcpy(a.record.accessPassword, "111111");
    std::strcpy(b.record.accessPassword, "222222");
    std::strcpy(b.record.newRadioPassword, "333333");
    b.record.writeWithNewPassword = 1;
    const ConfigComparison files = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
    EXPECT_EQ(Lines(files, texts), (std::vector<std::string>{"Password: changed", "Password, New Password: changed",
                                                             "Password, Write data to the radio with the new password: OFF → ON"}));
    const std::string csv = DifferencesCsv(files, texts);
    for (const char* secret : {"111111", "222222", "333333"}) EXPECT_EQ(csv.find(secret), std::string::npos) << secret;

    // The radio never tells its password: only what the write will do with it.
    const ConfigComparison radio = CompareConfigs(a, b, CompareSides::RadioToFile, texts);
    EXPECT_EQ(Lines(radio, texts),
              (std::vector<std::string>{
                  "Password, New Password: written with this configuration (the radio does not tell its password)"}));
    b.record.writeWithNewPassword = 0;
    EXPECT_TRUE(CompareConfigs(a, b, CompareSides::RadioToFile, texts).Same());
}

TEST(ConfigCompareTest, ChannelNamesCountOnlyBetweenFiles) {
    const TextTable texts = English();
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    // Five bytes copy "GATE" with its terminating zero. Names are ignored when comparing against
    // the radio and are reported in the Name column between files.
    std::memcpy(b.record.chInfor[1].name, "GATE", 5);
    EXPECT_TRUE(CompareConfigs(a, b, CompareSides::RadioToFile, texts).Same());
    const ConfigComparison files = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
    EXPECT_EQ(Lines(files, texts), (std::vector<std::string>{"Channel 1, Name:  → GATE"}));
    EXPECT_EQ(files.differences[0].column, ColumnName) << "the grid marks the Name cell";
}

TEST(ConfigCompareTest, CaptionsAndValuesFollowTheLanguage) {
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    b.record.chInfor[2].chFlags2 &= ~kFlags2HighPower;
    SetChannelUsed(b.record, 3, false);
    struct Case {
        int language;
        std::vector<std::string> lines;
    };
    // Languages 1 and 2 change both the captions and the cell values, including the "empty" side
    // and the punctuation between the parts.
    const Case cases[] = {
        {1, {"信道 2，发射功率：高 → 低", "信道 3：446.10000, 446.10000, 关闭, 关闭, 高, 宽带, 关闭, 添加, 关闭, 关闭, 关闭 → 空"}},
        {2, {"信道 2，發射功率：高 → 低", "信道 3：446.10000, 446.10000, 關閉, 關閉, 高, 寬帶, 關閉, 添加, 關閉, 關閉, 關閉 → 空"}},
    };
    for (const Case& c : cases) {
        ApplyLanguage(c.language, "");
        const TextTable texts = SelectTextTable();
        EXPECT_EQ(Lines(CompareConfigs(a, b, CompareSides::TwoFiles, texts), texts), c.lines);
    }
}

TEST(ConfigCompareTest, TheCsvFormReadsBackCellForCell) {
    const TextTable texts = English();
    const ConfigState a = ThreeChannels();
    ConfigState b = a;
    b.record.chInfor[1].rxToneType = ToneCtcss;
    b.record.chInfor[1].rxTone = 885;
    SetChannelUsed(b.record, 2, false);
    const ConfigComparison comparison = CompareConfigs(a, b, CompareSides::TwoFiles, texts);
    std::vector<CsvRecord> records;
    int unclosed = 0;
    // The CSV is parsed back with the same splitter used for CSV text, to check that its quoting
    // keeps every cell whole.
    ASSERT_TRUE(SplitCsvRecords(DifferencesCsv(comparison, texts), records, unclosed));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].cells, (std::vector<std::string>{"Item", "Field", "From", "To"}));
    EXPECT_EQ(records[1].cells, (std::vector<std::string>{"Channel 1", "QT/DQT Dec", "Off", "88.5"}));
    // The whole channel's value holds commas: it comes back as one cell.
    EXPECT_EQ(records[2].cells,
              (std::vector<std::string>{"Channel 2", "", "446.01875, 446.01875, Off, Off, High, Wide, OFF, ADD, OFF, OFF, OFF",
                                        "empty"}));
}

}  // namespace
}  // namespace z62
