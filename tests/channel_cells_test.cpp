// What the channel grid and the options page show of the record.
#include <gtest/gtest.h>

#include <cstring>

#include "config/channel_cells.h"
#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "config/option_lists.h"
#include "config/tone_codec.h"

namespace z62 {
namespace {

// Builds one grid row by asking ChannelCellText for each column index from 0 up to
// kChannelColumnCount, so one comparison covers every column in order. The expected rows below
// list 13 cells, so they fail as soon as the column count changes.
std::vector<std::string> Row(const ConfigRecord& record, int n, const TextTable& texts) {
    std::vector<std::string> cells;
    for (int column = 0; column < kChannelColumnCount; ++column) cells.push_back(ChannelCellText(record, n, column, texts));
    return cells;
}

// A channel made the way the grid makes one: an RX frequency, the row filled from it, then the
// in-use bit. Cell 0 is the channel number padded to two digits ("03"). The two frequency cells
// show five decimals of MHz. Tone cells read "Off", while the flag columns read "OFF" in capitals.
TEST(ChannelCellsTest, ANewChannelReadsAsTheGridShowsIt) {
    ConfigState state;
    ResetConfig(state);
    // Frequencies are held in Hz: 400000000 Hz is shown as "400.00000".
    state.record.chInfor[3].rxFreq = 400000000;
    // Fills the rest of the row from the RX frequency. The expected TX cell, 400.00000, shows that
    // TX was copied from RX.
    StringGridAutoFullRow(state.record, 3);
    SetChannelUsed(state.record, 3, true);
    // Language 0 gives the English table that the expected cells are written in. Language 1 gives
    // simplified Chinese, and language 2 traditional Chinese.
    ApplyLanguage(0, "");
    EXPECT_EQ(Row(state.record, 3, SelectTextTable()),
              (std::vector<std::string>{"03", "400.00000", "400.00000", "Off", "Off", "High", "Wide", "OFF", "ADD", "OFF",
                                        "OFF", "OFF", ""}));
    // Only the text changes with the language. Column 5, the power cell, reads "高" in language 1
    // for the same record.
    ApplyLanguage(1, "");
    EXPECT_EQ(Row(state.record, 3, SelectTextTable())[5], "高");
    // The language set by ApplyLanguage is still in force after the test, since SelectTextTable
    // takes no argument. Each test that changes it sets English back.
    ApplyLanguage(0, "");
}

// An off tone speaks the table's language; a tone stays as it is in every language.
TEST(ChannelCellsTest, AnOffToneInTheTablesLanguage) {
    ConfigState state;
    ResetConfig(state);
    state.record.chInfor[3].rxFreq = 400000000;
    StringGridAutoFullRow(state.record, 3);
    SetChannelUsed(state.record, 3, true);
    // Only TX gets a tone, CTCSS 885 in tenths of a hertz (88.5 Hz); RX stays off.
    state.record.chInfor[3].txToneType = ToneCtcss;
    state.record.chInfor[3].txTone = 885;
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::English, "Off"}, {LanguageType::Simplified, "关闭"}, {LanguageType::Traditional, "關閉"}};
    // A TextTable built directly from the main rows and a LanguageType chooses its language
    // without calling ApplyLanguage. This test therefore leaves no language behind to restore.
    const TextRows rows = RowsOf(TextFamily::Main);
    for (const auto& [language, off] : cases) {
        const TextTable texts{rows.entries, rows.count, language};
        // The off text comes from the table passed in, not from the language last applied.
        EXPECT_EQ(ChannelCellText(state.record, 3, ColumnRxTone, texts), off);
        // A tone value has no words in it, so "88.5" is the same in all three tables.
        EXPECT_EQ(ChannelCellText(state.record, 3, ColumnTxTone, texts), "88.5");
    }
}

TEST(ChannelCellsTest, EveryFlagHasItsText) {
    // Value-initialised, so every field the test does not set is zero, including all six name
    // bytes; the name cell is expected to be empty.
    ConfigRecord record{};
    // Channel 16 is the last channel of the radio, so the number cell reads "16".
    SetChannelUsed(record, 16, true);
    ChInfor& row = record.chInfor[16];
    // 146518750 Hz reads "146.51875", with all five decimals kept.
    row.rxFreq = 146518750;
    // A TX of 0 is shown as "0", not as an empty cell; only a channel out of use has empty cells.
    row.txFreq = 0;
    row.rxToneType = 3;
    row.rxTone = 0x2813;
    row.txToneType = 1;
    // Tone type 1 with value 1001 reads "100.1", so a CTCSS value in tenths is shown even when it
    // is not one of the usual tones.
    row.txTone = 1001;
    row.chFlags1 = 0x08;  // busy inhibit field 1: any value but 0 reads "CAT"
    row.chFlags2 = 0x41;  // narrow, low power, not scanned, DCS encrypt, compander
    row.scrambler = 0xF3;
    ApplyLanguage(0, "");
    // The expected cells for chFlags2 0x41 follow the comment on it: Low, Narrow, DEL for the scan
    // column, then ON and ON.
    EXPECT_EQ(Row(record, 16, SelectTextTable()),
              (std::vector<std::string>{"16", "146.51875", "0", "D023I", "100.1", "Low", "Narrow", "CAT", "DEL", "ON", "ON",
                                        "scramble 3", ""}));
}

// The Name column shows the file's name as UTF-8, all six bytes of it when no
// zero ends it; its caption follows the language.
TEST(ChannelCellsTest, TheNameColumnShowsTheFilesName) {
    ConfigRecord record{};
    SetChannelUsed(record, 5, true);
    record.chInfor[5].rxFreq = 446006250;
    // Each case pairs the raw name field bytes with the UTF-8 text the Name cell must show.
    const struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {std::string(6, '\0'), ""},
        {"PMR 1", "PMR 1"},
        {"ABCDEF", "ABCDEF"},
        {"\xD6\xD0\xBC\xCC\xCC\xA8", "中继台"},
        {std::string("AB\0CD", 5), "AB"},
    };
    ApplyLanguage(0, "");
    for (const auto& c : cases) {
        // Clears all six bytes before each case. Otherwise a shorter case would show the tail of
        // the previous one, and the five-byte case needs its sixth byte to be zero.
        std::memset(record.chInfor[5].name, 0, sizeof record.chInfor[5].name);
        // Copies exactly the string's length, so the embedded zero of "AB\0CD" reaches the record;
        // the cell then stops at it and shows "AB".
        std::memcpy(record.chInfor[5].name, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ChannelCellText(record, 5, ColumnName, SelectTextTable()), c.shown);
    }
    // ChannelHeaderText gives a text id, not a string; GetText looks that id up in the selected
    // table.
    const std::pair<int, const char*> captions[] = {{0, "Name"}, {1, "信道别名"}, {2, "信道別名"}};
    for (const auto& [language, caption] : captions) {
        ApplyLanguage(language, "");
        EXPECT_EQ(GetText(SelectTextTable(), ChannelHeaderText(ColumnName)), caption);
    }
    // Sets English back for the tests that follow.
    ApplyLanguage(0, "");
}

// Once the in-use bit is clear, only the number cell is filled; the frequency and name still held
// in the row are not shown.
TEST(ChannelCellsTest, AChannelNotInUseShowsEmptyCells) {
    ConfigRecord record{};
    record.chInfor[2].rxFreq = 446000000;
    ApplyLanguage(0, "");
    std::memcpy(record.chInfor[2].name, "Gate", 4);  // a name, but no channel to show it in
    EXPECT_EQ(Row(record, 2, SelectTextTable()),
              (std::vector<std::string>{"02", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // The header ids do not follow column order: column 7 takes id 23 and column 8 takes id 22.
    // Code that maps columns to captions cannot count up from one id.
    EXPECT_EQ(ChannelHeaderText(7), 23);  // busy inhibit before scan add
    EXPECT_EQ(ChannelHeaderText(8), 22);
}

// A typed frequency is taken as typed or refused with the reason; it is never
// moved to a band edge or a channel step.
TEST(TypedCellTest, FrequenciesAreTakenAsTypedOrRefused) {
    // One typed frequency: the text, the column it is typed into, the band limits in Hz, and what
    // is expected back.
    struct Case {
        const char* typed;
        int column;
        std::uint32_t bandMin, bandMax;
        std::uint32_t hz;  // stored when taken
        int reason;        // -1: taken
    };
    // Band edges in Hz: 400 to 480 MHz for one band, 136 to 174 MHz for the other.
    constexpr std::uint32_t k400 = 400000000, k480 = 480000000, k136 = 136000000, k174 = 174000000;
    // A value on a 6.25 kHz step (446.00625) and one on a 5 kHz step (446.005) are both taken.
    // 446.00312 and 146.5225 lie on neither step and are refused, not rounded. An empty cell or
    // "0" means receive only in TX, but is refused in RX, except that an empty RX cell deletes the
    // channel. 999999999 MHz does not fit in Hz as 32 bits, yet it is still readable and reported
    // as outside the band.
    const Case cases[] = {
        {"446.00625", ColumnRxFreq, k400, k480, 446006250, -1},
        {"446.005", ColumnRxFreq, k400, k480, 446005000, -1},
        {"400", ColumnTxFreq, k400, k480, 400000000, -1},   // the band's edges belong to it
        {"480", ColumnRxFreq, k400, k480, 480000000, -1},
        {"146.525", ColumnRxFreq, k136, k174, 146525000, -1},
        {"", ColumnRxFreq, k400, k480, 0, -1},              // deletes the channel
        {"", ColumnTxFreq, k400, k480, 0, -1},              // receive only
        {"0", ColumnTxFreq, k400, k480, 0, -1},
        {"145.5", ColumnRxFreq, k400, k480, 0, own_text::CsvOutsideBand},
        {"4466", ColumnTxFreq, k400, k480, 0, own_text::CsvOutsideBand},
        {"480.00625", ColumnRxFreq, k400, k480, 0, own_text::CsvOutsideBand},
        {"0", ColumnRxFreq, k400, k480, 0, own_text::CsvOutsideBand},
        {"446.00312", ColumnRxFreq, k400, k480, 0, own_text::OffChannelGrid},
        {"146.5225", ColumnTxFreq, k136, k174, 0, own_text::OffChannelGrid},
        {"999999999", ColumnRxFreq, k400, k480, 0, own_text::CsvOutsideBand},
        // A band from an old file may reach past what the radio holds.
        {"650", ColumnRxFreq, 50000000, 700000000, 0, own_text::OutsideRadioRange},
    };
    for (const Case& c : cases) {
        // Names the typed text and column in any failure, since one loop checks every case.
        SCOPED_TRACE(::testing::Message() << "'" << c.typed << "' in column " << c.column);
        const TypedCell cell = CheckTypedFrequency(c.typed, c.column, c.bandMin, c.bandMax);
        // Every case parses as a number, so a refusal is always given with a reason; only text
        // like "446." is unreadable.
        EXPECT_TRUE(cell.readable);
        EXPECT_EQ(cell.ok, c.reason < 0);
        // reasonText is an own_text id, or -1 when the value is taken, so one comparison checks
        // both the verdict and its reason.
        EXPECT_EQ(cell.reasonText, c.reason);
        if (c.reason < 0) {
            // hz is compared only for taken cases; for a refused one it holds no agreed value.
            EXPECT_EQ(cell.hz, c.hz);
        }
    }
    // A trailing point does not parse. Both ok and readable are false, so this case is kept apart
    // from a number that was read and then refused.
    const TypedCell unreadable = CheckTypedFrequency("446.", ColumnRxFreq, k400, k480);
    EXPECT_FALSE(unreadable.ok);
    EXPECT_FALSE(unreadable.readable);
}

// Typing refuses what a paste of the same frequency refuses, and takes what it takes.
TEST(TypedCellTest, TypedFrequenciesAgreeWithThePaste) {
    ApplyLanguage(0, "");
    // The list mixes taken and refused values. 399.99375 and 480.005 lie just past the 400 to 480
    // MHz edges, and 446.0031 is off both steps.
    for (const char* typed : {"446.00625", "446.005", "400", "480", "145.5", "4466", "446.00312", "446.0031",
                              "480.005", "399.99375", "0", "438.5"}) {
        SCOPED_TRACE(typed);
        // A new state for each value, so the paste always lands on an empty channel 1 in the same
        // band.
        ConfigState state;
        ResetConfig(state);
        state.curBandMin = 400000000;
        state.curBandMax = 480000000;
        // A one-column text headed "Frequency" pasted on channel 1 goes through the same checks as
        // a CSV import row.
        const CsvImportResult pasted = PasteChannelRows(std::string("Frequency\n") + typed + "\n", 1, state);
        const TypedCell cell = CheckTypedFrequency(typed, ColumnRxFreq, state.curBandMin, state.curBandMax);
        // Both paths must agree on every value, whether taken or refused.
        EXPECT_EQ(cell.ok, pasted.ok);
        if (pasted.ok) {
            // When taken, the Hz the typed check returns must equal what the paste stored in
            // channel 1's RX frequency; for 438.5 that is 438500000.
            EXPECT_EQ(cell.hz, state.record.chInfor[1].rxFreq);
        }
    }
}

TEST(TypedCellTest, TonesAreTakenAsTypedOrRefused) {
    struct Case {
        const char* typed;
        std::uint8_t type;
        std::uint16_t value;
        int reason;  // -1: taken
    };
    const Case cases[] = {
        {"", ToneOff, kToneOffTyped, -1},
        {"Off", ToneOff, kToneOffTyped, -1},
        {"关闭", ToneOff, kToneOffTyped, -1},  // an off cell shown in Chinese reads back
        {"關閉", ToneOff, kToneOffTyped, -1},
        {"88.5", ToneCtcss, 885, -1},
        {"88.50", ToneCtcss, 885, -1},
        {"100.1", ToneCtcss, 1001, -1},  // not a standard tone, taken with the hint
        {"260.0", ToneCtcss, 2600, -1},
        {"D023N", ToneDcsNormal, kDcsValueBase + 023, -1},
        {"D017I", ToneDcsInverted, kDcsValueBase + 017, -1},
        {"300.0", 0, 0, own_text::CsvNotACtcssTone},
        {"261.0", 0, 0, own_text::CsvNotACtcssTone},
        {"33.0", 0, 0, own_text::CsvNotACtcssTone},
        {"88.56", 0, 0, own_text::CsvNotACtcssTone},  // the second decimal would be dropped
        {"8", 0, 0, own_text::CsvNotACtcssTone},
        {"D999N", 0, 0, own_text::CsvNotADcsCode},
        {"D023", 0, 0, own_text::CsvNotADcsCode},
        {"N", 0, 0, own_text::NotATone},
        {"88I", 0, 0, own_text::NotATone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedCell cell = CheckTypedTone(c.typed);
        EXPECT_EQ(cell.ok, c.reason < 0);
        // A refused tone carries its reason id, and a taken one carries -1.
        EXPECT_EQ(cell.reasonText, c.reason);
        if (c.reason < 0) {
            // Type and value are compared only when the tone was taken.
            EXPECT_EQ(cell.toneType, c.type);
            EXPECT_EQ(cell.toneValue, c.value);
        }
    }
}

// A typed name is taken when the file can keep it as typed: GBK, six bytes at
// most; anything else is refused, never cut or changed.
TEST(TypedCellTest, NamesAreTakenAsTypedOrRefused) {
    // The argument is the last entry of reasonArguments: the byte count for a name that is too
    // long, or the characters that cannot be kept.
    struct Case {
        const char* typed;
        std::string gbk;  // what the file keeps when taken
        int reason;       // -1: taken
        const char* argument;
    };
    // Lengths are counted in GBK bytes, not UTF-8 bytes. "中继台A" takes 3 × 2 + 1 = 7 bytes, though
    // it takes 10 in UTF-8, and "信道别名" takes 8. Characters that cannot be kept are listed once
    // each, joined by ", ". A control character such as a tab is given as "U+0009".
    const Case cases[] = {
        {"", "", -1, ""},
        {"PMR 1", "PMR 1", -1, ""},
        {" Gate ", " Gate ", -1, ""},  // spaces are part of a name, as in a channel list
        {"ABCDEF", "ABCDEF", -1, ""},
        {"中继台", "\xD6\xD0\xBC\xCC\xCC\xA8", -1, ""},
        {"別名", "\x84\x65\xC3\xFB", -1, ""},  // GBK holds traditional characters too
        {"ABCDEFG", "", own_text::NameTooLong, "7"},
        {"中继台A", "", own_text::NameTooLong, "7"},
        {"信道别名", "", own_text::NameTooLong, "8"},
        {"Pe\xC3\xB1" "a", "", own_text::NameNotKept, "\xC3\xB1"},   // ñ has no GBK code
        {"\xF0\x9F\x93\xBB\xF0\x9F\x93\xBB" "A\xED\x95\x9C", "", own_text::NameNotKept,
         "\xF0\x9F\x93\xBB, \xED\x95\x9C"},  // each character once
        {"A\tB", "", own_text::NameNotKept, "U+0009"},
        {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", "", own_text::NameNotKept, "\xC3\xB1"},  // what cannot be kept comes first
    };
    // The arguments below do not depend on the language, but the reasons built from them do, so
    // English is fixed here.
    ApplyLanguage(0, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedCell cell = CheckTypedName(c.typed);
        EXPECT_EQ(cell.ok, c.reason < 0);
        EXPECT_EQ(cell.reasonText, c.reason);
        if (c.reason < 0) {
            EXPECT_EQ(cell.nameGbk, c.gbk);
        } else {
            // Checked before back() is read, because back() on an empty vector must not be called.
            ASSERT_FALSE(cell.reasonArguments.empty());
            EXPECT_EQ(cell.reasonArguments.back(), c.argument);
        }
    }
}

TEST(TypedCellTest, ReasonsReadInTheCurrentLanguage) {
    // The checks run before any language is set. The cell keeps only ids and arguments, and
    // TypedCellReason turns them into text when it is called.
    const TypedCell band = CheckTypedFrequency("145.5", ColumnRxFreq, 400000000, 470006250);
    const TypedCell tone = CheckTypedTone("88I");
    ApplyLanguage(0, "");
    // The band limits are printed without trailing zeros: 400000000 Hz reads "400", and 470006250
    // Hz reads "470.00625".
    EXPECT_EQ(TypedCellReason(band), "outside the band 400 - 470.00625 MHz");
    EXPECT_EQ(TypedCellReason(tone), "not a tone: Off, a CTCSS tone such as 88.5, or a DCS code such as D023N or D023I");
    EXPECT_EQ(TypedCellReason(CheckTypedName("信道别名")),
              "a channel name takes at most 6 bytes in the file: 6 letters or digits, or 3 Chinese characters; this one "
              "takes 8");
    EXPECT_EQ(TypedCellReason(CheckTypedName("Pe\xC3\xB1" "a")),
              "the file cannot keep \xC3\xB1 in a channel name: it keeps names in the Chinese GBK encoding, without "
              "control characters");
    // The same TypedCell values, read again after the language changes, give the Chinese wording.
    ApplyLanguage(1, "");
    EXPECT_EQ(TypedCellReason(band), "超出频段 400 - 470.00625 MHz");
    ApplyLanguage(2, "");
    EXPECT_EQ(TypedCellReason(band), "超出頻段 400 - 470.00625 MHz");
    EXPECT_EQ(TypedCellReason(CheckTypedName("ABCDEFG")),
              "信道別名在文件中最多佔 6 字節：6 個字母或數字，或 3 個漢字；此別名佔 7 字節");
    EXPECT_EQ(TypedCellReason(tone), "不是亞音頻：應為關閉、CTCSS 亞音頻（如 88.5）或 DCS 碼（如 D023N、D023I）");
    // Sets English back for the tests that follow.
    ApplyLanguage(0, "");
}

TEST(OptionListsTest, NewConfigurationSelections) {
    ConfigState state;
    ResetConfig(state);
    ApplyLanguage(0, "");
    // Entries and selection are read against a configuration just reset, so this test fixes the
    // defaults a new file shows.
    const TextTable texts = SelectTextTable();
    // OptionSelection gives an index into the list OptionEntries builds for the same table, and
    // the lambda shows the entry at that index.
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
    // The timeout list has 41 entries ending at 600, so index 40 is its last.
    EXPECT_EQ(OptionEntries(OptionList::Tot, texts).size(), 41u);
    EXPECT_EQ(OptionEntries(OptionList::Tot, texts).back(), "600");
}

TEST(OptionListsTest, StoredValuesAndTheirEntries) {
    ConfigRecord record{};
    // Index 6 of the timeout list holds 90. A stored 100 is no entry and selects 90, and storing
    // index 6 writes 90 back, replacing the 100.
    record.tot = 100;  // shows 90
    EXPECT_EQ(OptionSelection(OptionList::Tot, record), 6);
    StoreOptionSelection(OptionList::Tot, 6, record);
    EXPECT_EQ(record.tot, 90);

    record.tot = 615;  // beyond the list
    record.voxDelay = 1200;
    record.battSaveRate = 0;
    // Values that no entry holds select -1: 615 lies past the last entry, 600, and 1200 and 0 are
    // not entries of their lists.
    EXPECT_EQ(OptionSelection(OptionList::Tot, record), -1);
    EXPECT_EQ(OptionSelection(OptionList::VoxDelay, record), -1);
    EXPECT_EQ(OptionSelection(OptionList::SavingRate, record), -1);
    // Leaving a list that shows no entry stores nothing.
    StoreOptionSelection(OptionList::VoxDelay, -1, record);
    // Index 41 lies one past the 41 entries, so, like -1, it leaves the stored value alone.
    StoreOptionSelection(OptionList::Tot, 41, record);
    EXPECT_EQ(record.voxDelay, 1200);
    EXPECT_EQ(record.tot, 615);

    // Indexes inside the lists store their entries' values: VoxDelay index 5 writes 3000, and
    // SavingRate index 9 writes 10.
    StoreOptionSelection(OptionList::VoxDelay, 5, record);
    StoreOptionSelection(OptionList::SavingRate, 9, record);
    EXPECT_EQ(record.voxDelay, 3000);
    EXPECT_EQ(record.battSaveRate, 10);
    // Any non-zero cal reads as checked for TxBeep, and unchecking writes 0 to the whole field,
    // not a single bit.
    record.cal = 7;
    EXPECT_TRUE(OptionChecked(OptionCheck::TxBeep, record));
    StoreOptionCheck(OptionCheck::TxBeep, false, record);
    EXPECT_EQ(record.cal, 0);
}

TEST(OptionListsTest, ListsFollowTheLanguageAndKeepTheSelection) {
    ConfigRecord record{};
    // Voice value 2 is stored before either list is built.
    record.voice = 2;
    ApplyLanguage(1, "");
    const auto chinese = OptionEntries(OptionList::Voice, SelectTextTable());
    ApplyLanguage(0, "");
    const auto english = OptionEntries(OptionList::Voice, SelectTextTable());
    EXPECT_EQ(chinese, (std::vector<std::string>{"关闭", "中文", "英文"}));
    EXPECT_EQ(english, (std::vector<std::string>{"OFF", "Chinese", "English"}));
    // The lists are rebuilt for each language, but the index comes from the record alone, so 2
    // stays selected in both.
    EXPECT_EQ(OptionSelection(OptionList::Voice, record), 2);
}

}  // namespace
}  // namespace z62
