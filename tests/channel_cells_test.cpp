// What the channel grid and the options page show of the record.
#include <gtest/gtest.h>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/option_lists.h"

namespace z62 {
namespace {

std::vector<std::string> Row(const ConfigRecord& record, int n, const TextTable& texts) {
    std::vector<std::string> cells;
    for (int column = 0; column < kChannelColumnCount; ++column) cells.push_back(ChannelCellText(record, n, column, texts));
    return cells;
}

TEST(ChannelCellsTest, ANewChannelReadsAsTheGridShowsIt) {
    ConfigState state;
    ResetConfig(state);
    state.record.chInfor[3].rxFreq = 400000000;
    StringGridAutoFullRow(state.record, 3);
    SetChannelUsed(state.record, 3, true);
    ApplyLanguage(0, "");
    EXPECT_EQ(Row(state.record, 3, SelectTextTable()),
              (std::vector<std::string>{"03", "400.00000", "400.00000", "Off", "Off", "High", "Wide", "OFF", "ADD", "OFF",
                                        "OFF", "OFF"}));
    ApplyLanguage(1, "");
    EXPECT_EQ(Row(state.record, 3, SelectTextTable())[5], "高");
}

TEST(ChannelCellsTest, EveryFlagHasItsText) {
    ConfigRecord record{};
    SetChannelUsed(record, 16, true);
    ChInfor& row = record.chInfor[16];
    row.rxFreq = 146518750;
    row.txFreq = 0;
    row.rxToneType = 3;
    row.rxTone = 0x2813;
    row.txToneType = 1;
    row.txTone = 1001;
    row.chFlags1 = 0x08;  // busy inhibit field 1: any value but 0 reads "CAT"
    row.chFlags2 = 0x41;  // narrow, low power, not scanned, DCS encrypt, compander
    row.scrambler = 0xF3;
    ApplyLanguage(0, "");
    EXPECT_EQ(Row(record, 16, SelectTextTable()),
              (std::vector<std::string>{"16", "146.51875", "0", "D023I", "100.1", "Low", "Narrow", "CAT", "DEL", "ON", "ON",
                                        "scramble 3"}));
}

TEST(ChannelCellsTest, AChannelNotInUseShowsEmptyCells) {
    ConfigRecord record{};
    record.chInfor[2].rxFreq = 446000000;
    ApplyLanguage(0, "");
    EXPECT_EQ(Row(record, 2, SelectTextTable()), (std::vector<std::string>{"02", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(ChannelHeaderText(7), 23);  // busy inhibit before scan add
    EXPECT_EQ(ChannelHeaderText(8), 22);
}

TEST(OptionListsTest, NewConfigurationSelections) {
    ConfigState state;
    ResetConfig(state);
    ApplyLanguage(0, "");
    const TextTable texts = SelectTextTable();
    const auto shown = [&](OptionList list) { return OptionEntries(list, texts)[static_cast<std::size_t>(OptionSelection(list, state.record))]; };
    EXPECT_EQ(shown(OptionList::Sql), "5");
    EXPECT_EQ(shown(OptionList::Tot), "180");
    EXPECT_EQ(shown(OptionList::Toa), "5");
    EXPECT_EQ(shown(OptionList::Voice), "Chinese");
    EXPECT_EQ(shown(OptionList::SavingRate), "1:3");
    EXPECT_EQ(shown(OptionList::Vox), "OFF");
    EXPECT_EQ(shown(OptionList::VoxDelay), "2.0");
    EXPECT_TRUE(OptionChecked(OptionCheck::KeyBeep, state.record));
    EXPECT_TRUE(OptionChecked(OptionCheck::BatterySave, state.record));
    EXPECT_FALSE(OptionChecked(OptionCheck::TxBeep, state.record));
    EXPECT_EQ(OptionEntries(OptionList::Tot, texts).size(), 41u);
    EXPECT_EQ(OptionEntries(OptionList::Tot, texts).back(), "600");
}

TEST(OptionListsTest, StoredValuesAndTheirEntries) {
    ConfigRecord record{};
    record.tot = 100;  // shows 90
    EXPECT_EQ(OptionSelection(OptionList::Tot, record), 6);
    StoreOptionSelection(OptionList::Tot, 6, record);
    EXPECT_EQ(record.tot, 90);

    record.tot = 615;  // beyond the list
    record.voxDelay = 1200;
    record.battSaveRate = 0;
    EXPECT_EQ(OptionSelection(OptionList::Tot, record), -1);
    EXPECT_EQ(OptionSelection(OptionList::VoxDelay, record), -1);
    EXPECT_EQ(OptionSelection(OptionList::SavingRate, record), -1);
    // Leaving a list that shows no entry stores nothing.
    StoreOptionSelection(OptionList::VoxDelay, -1, record);
    StoreOptionSelection(OptionList::Tot, 41, record);
    EXPECT_EQ(record.voxDelay, 1200);
    EXPECT_EQ(record.tot, 615);

    StoreOptionSelection(OptionList::VoxDelay, 5, record);
    StoreOptionSelection(OptionList::SavingRate, 9, record);
    EXPECT_EQ(record.voxDelay, 3000);
    EXPECT_EQ(record.battSaveRate, 10);
    record.cal = 7;
    EXPECT_TRUE(OptionChecked(OptionCheck::TxBeep, record));
    StoreOptionCheck(OptionCheck::TxBeep, false, record);
    EXPECT_EQ(record.cal, 0);
}

TEST(OptionListsTest, ListsFollowTheLanguageAndKeepTheSelection) {
    ConfigRecord record{};
    record.voice = 2;
    ApplyLanguage(1, "");
    const auto chinese = OptionEntries(OptionList::Voice, SelectTextTable());
    ApplyLanguage(0, "");
    const auto english = OptionEntries(OptionList::Voice, SelectTextTable());
    EXPECT_EQ(chinese, (std::vector<std::string>{"关闭", "中文", "英文"}));
    EXPECT_EQ(english, (std::vector<std::string>{"OFF", "Chinese", "English"}));
    EXPECT_EQ(OptionSelection(OptionList::Voice, record), 2);
}

}  // namespace
}  // namespace z62
