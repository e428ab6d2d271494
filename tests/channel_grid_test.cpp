// The channel grid driven as a user drives it: typing into cells, choosing from
// the lists, leaving the editors, and the record the grid leaves behind.
#include "ui/channel_grid.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <cstring>
#include <functional>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/texts.h"
#include "config/tone_codec.h"
#include "grid_test_bench.h"

namespace z62 {
namespace {

using testing::GridBench;
using testing::ModalAnswerer;
using testing::PageWindow;

// The hint goes away after a short delay once it is withdrawn.
bool HintGone() {
    // Qt hides a tooltip only after a delay, so this polls every 10 ms for up to about one second
    // and reports whether the tip went away in that time.
    for (int waited = 0; waited < 1000 && QToolTip::isVisible(); waited += 10) QTest::qWait(10);
    return !QToolTip::isVisible();
}

// The tip window on screen, or null.
QWidget* ShownTip() {
    // Qt shows a tooltip in a top-level widget of its internal class QTipLabel, so the search goes
    // by class name over every top-level widget and returns the first visible one.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

// The screen rectangle of every cell, the fixed ones included.
QRect CellsOnScreen(const QTableWidget* table) {
    // The viewport is mapped into global coordinates, the space a tip window's geometry uses, so
    // the two rectangles can be tested for overlap; the fixed row and column are ordinary cells
    // inside the viewport here.
    return QRect(table->viewport()->mapToGlobal(QPoint(0, 0)), table->viewport()->size());
}

// The texts a new channel's row shows after 400 is typed into its RX cell, one per column from RX
// frequency to scramble, with the number and name columns not among them: both frequencies at 400
// MHz with five decimals, both tones off, high power, wide, and the other list defaults.
const QStringList kNewChannelRow400 = {"400.00000", "400.00000", "Off", "Off", "High", "Wide",
                                       "OFF",       "ADD",       "OFF", "OFF", "OFF"};

TEST(ChannelGrid, DigitTypedIntoEmptyRxCellCreatesChannelWithDefaults) {
    GridBench bench;
    // KeyOnCell chooses cell (1, 1) and presses 4 there; the row holds no channel yet, so the
    // digit both opens the frequency editor and starts its text.
    bench.KeyOnCell(1, 1, Qt::Key_4);
    ASSERT_TRUE(bench.grid->Edit_ChFreq->isVisible());
    EXPECT_TRUE(bench.grid->Edit_ChFreq->hasFocus());
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "4");
    EXPECT_EQ(bench.grid->Edit_ChFreq->cursorPosition(), 1);
    QTest::keyClicks(bench.grid->Edit_ChFreq, "00");
    // The editor lies exactly over the cell: the cell's top-left in viewport coordinates, mapped
    // into the grid widget, must equal the editor's top-left.
    EXPECT_EQ(bench.grid->Edit_ChFreq->geometry().topLeft(),
              bench.grid->StringGrid1->viewport()->mapTo(bench.grid,
                  bench.grid->StringGrid1->visualItemRect(bench.grid->StringGrid1->item(1, 1)).topLeft()));

    // Taking the focus away commits "400", read as MHz and stored in hertz.
    bench.Leave();

    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(bench.Row(1), kNewChannelRow400);
    // The row was empty, so the commit creates the channel, marks it used in the record, and gives
    // TX the same value as RX.
    EXPECT_TRUE(CheckChannelUsed(bench.workspace.config.record, 1));
    EXPECT_EQ(bench.Channel(1).rxFreq, 400000000u);
    EXPECT_EQ(bench.Channel(1).txFreq, 400000000u);
}

TEST(ChannelGrid, DigitReplacesTheOldEntryAndANewRxKeepsTheTxFrequency) {
    GridBench bench;
    // AddChannel returns the channel's record, so its TX can be set apart from RX; the Refresh is
    // needed because the record was changed directly rather than through the grid.
    bench.AddChannel(1, 400000000).txFreq = 470000000;
    bench.grid->Refresh();

    // The typed digit replaces the old "400.00000" rather than adding to it, the way a spreadsheet
    // entry starts.
    bench.KeyOnCell(1, 1, Qt::Key_4);
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "4");
    EXPECT_EQ(bench.grid->Edit_ChFreq->cursorPosition(), 1);
    QTest::keyClicks(bench.grid->Edit_ChFreq, "38.5");
    // Return commits and hands the focus back to the table; "438.5" becomes 438500000 Hz, and TX
    // keeps 470 MHz because the channel already existed.
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Return);

    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
    EXPECT_EQ(bench.Channel(1).rxFreq, 438500000u);
    EXPECT_EQ(bench.Channel(1).txFreq, 470000000u);
    EXPECT_EQ(bench.Cell(1, 1), "438.50000");
}

TEST(ChannelGrid, EnterOpensTheFrequencyForCorrection) {
    GridBench bench;
    bench.AddChannel(2, 433125000);
    bench.grid->Refresh();
    // Enter, unlike a digit, opens the editor on the old value, shown with five decimals.
    bench.KeyOnCell(2, 2, Qt::Key_Return);
    ASSERT_TRUE(bench.grid->Edit_ChFreq->isVisible());
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "433.12500");
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_End);
    // End then four Backspaces turn "433.12500" into "433.1", and the typed "3" makes "433.13",
    // which is stored as 433130000 Hz on the TX side only.
    for (int i = 0; i < 4; ++i) QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Backspace);
    QTest::keyClicks(bench.grid->Edit_ChFreq, "3");
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "433.13");
    bench.Leave();
    EXPECT_EQ(bench.Channel(2).txFreq, 433130000u);
    EXPECT_EQ(bench.Channel(2).rxFreq, 433125000u);
}

TEST(ChannelGrid, ClearedRxDeletesTheChannelAndANewRxRecreatesTheDefaults) {
    GridBench bench;
    // The channel gets non-default values in several fields, so the test can show that none of
    // them survive deleting and recreating it.
    ChInfor& channel = bench.AddChannel(3, 450000000);
    channel.txFreq = 460000000;
    channel.chFlags2 = kFlags2Compander;  // low power, narrow, not scanned
    channel.rxToneType = ToneCtcss;
    channel.rxTone = 885;
    channel.scrambler = 4;
    bench.grid->Refresh();

    bench.OpenCell(3, 1);
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Backspace);  // the whole text is selected
    // Leaving with an empty RX deletes the channel: the record marks it unused and all eleven
    // cells go blank.
    bench.Leave();
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 3));
    EXPECT_EQ(bench.Row(3), QStringList(11, QString()));

    // Typing into the now empty row builds the channel from the defaults again, so TX becomes 400
    // MHz and the scrambler 0, not the earlier 460 MHz and 4.
    bench.TypeIntoCell(3, 1, "400");
    bench.Leave();
    EXPECT_EQ(bench.Row(3), kNewChannelRow400);
    EXPECT_EQ(bench.Channel(3).txFreq, 400000000u);
    EXPECT_EQ(bench.Channel(3).scrambler, 0);
}

TEST(ChannelGrid, FrequencyWithinTheBandAndOnTheChannelStepsIsStoredAsTyped) {
    // Each case gives the band limits the bench passes to the grid, the text typed into channel
    // 2's RX cell, and the hertz value RX and TX should both take.
    struct Case {
        std::uint32_t bandMin, bandMax;
        const char* typed;
        std::uint32_t stored;
    };
    // Worked checks: 146525000 Hz is 29305 steps of 5 kHz, and 146518750 Hz is 23443 steps of 6.25
    // kHz.
    const Case cases[] = {
        {136000000, 174000000, "146.525", 146525000},   // a 5 kHz step
        {136000000, 174000000, "146.51875", 146518750},  // a 6.25 kHz step
        {136000000, 174000000, "136", 136000000},        // the band's edges belong to it
        {400000000, 480000000, "480", 480000000},
        {400000000, 480000000, "438", 438000000},
        {400000000, 480000000, ".446", 446000000},       // a leading point reads as whole MHz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs a fresh bench, because the band limits are constructor arguments.
        GridBench bench(c.bandMin, c.bandMax);
        bench.TypeIntoCell(2, 1, c.typed);
        bench.Leave();
        EXPECT_EQ(bench.Channel(2).rxFreq, c.stored);
        // Channel 2 is new in every case, so TX takes the same value as RX.
        EXPECT_EQ(bench.Channel(2).txFreq, c.stored);
    }
}

TEST(ChannelGrid, EmptyTxStoresZero) {
    GridBench bench;
    bench.AddChannel(1, 430000000);
    bench.grid->Refresh();
    bench.OpenCell(1, 2);
    // Delete removes the whole TX text, which is selected when the editor opens, as the clear-RX
    // test also relies on.
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Delete);
    bench.Leave();
    // An empty TX deletes nothing: TX stores 0 and the cell shows "0", while RX and the channel
    // stay.
    EXPECT_EQ(bench.Channel(1).txFreq, 0u);
    EXPECT_EQ(bench.Cell(1, 2), "0");
    EXPECT_EQ(bench.Channel(1).rxFreq, 430000000u);
}

TEST(ChannelGrid, FrequencyEditorFiltersWhatIsTyped) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each case types a string into the RX editor of the empty row 4 and expects the filtered
    // text, with the cursor at its end.
    const Case cases[] = {
        {"1234567890", "123456789"},  // ten characters are cut back to nine
        {"12.3.4", "12.34"},          // a second '.' disappears at once
        {".", ""},                    // a lone '.' is no text at all
        {"4a3b8-5 ,x", "4385"},       // letters and signs are dropped
    };
    // One bench serves all cases; each case empties the editor before leaving, so nothing is
    // stored and row 4 stays free, which the final check confirms.
    GridBench bench;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bench.OpenCell(4, 1);
        QTest::keyClicks(bench.grid->Edit_ChFreq, c.typed);
        EXPECT_EQ(bench.grid->Edit_ChFreq->text(), c.shown);
        EXPECT_EQ(bench.grid->Edit_ChFreq->cursorPosition(), QString(c.shown).size());
        // Ctrl+A selects everything and Backspace deletes it, so Leave finds an empty text on an
        // empty row and creates no channel.
        QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Backspace);
        bench.Leave();
    }
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 4));
}

TEST(ChannelGrid, UnreadableFrequencyShowsTheMessageAndKeepsTheOldValue) {
    GridBench bench;
    bench.AddChannel(1, 400000000);
    bench.grid->Refresh();
    // The answerer records each modal dialog the grid raises, by name and message, so the
    // conversion message can be checked without a user.
    ModalAnswerer answerer(true);

    // "446." gets through the typing filter but cannot be read as a frequency, so leaving raises a
    // ConversionError dialog that names the text, keeps 400 MHz and closes the editor, unlike a
    // refused value, which keeps its editor open.
    bench.TypeIntoCell(1, 1, "446.");
    bench.Leave();
    ASSERT_EQ(answerer.dialogs, QStringList{"ConversionError"});
    EXPECT_TRUE(answerer.messages.value(0).contains("446.")) << answerer.messages.value(0).toStdString();
    EXPECT_EQ(bench.Channel(1).rxFreq, 400000000u);
    EXPECT_EQ(bench.Cell(1, 1), "400.00000");
    EXPECT_EQ(bench.OpenEditor(), nullptr);

    // The same happens on an empty row: a second dialog appears and no channel is made from "1.".
    bench.TypeIntoCell(2, 1, "1.");
    bench.Leave();
    EXPECT_EQ(answerer.dialogs.size(), 2);
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 2));
}

TEST(ChannelGrid, EmptyRowOpensOnlyItsRxCell) {
    GridBench bench;
    // On an empty row, no column from TX up to the last opens an editor, however OpenCell tries to
    // open it.
    for (int column = 2; column < kChannelColumnCount; ++column) {
        SCOPED_TRACE(column);
        bench.OpenCell(5, column);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
    }
    // A digit, Enter and Space open nothing either, checked on TX and on the busy inhibit list.
    for (Qt::Key key : {Qt::Key_5, Qt::Key_Return, Qt::Key_Space}) {
        bench.KeyOnCell(5, 2, key);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
        bench.KeyOnCell(5, 7, key);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
    }
    // Only RX opens on an empty row, with an empty text, because typing there is how a channel is
    // made.
    bench.OpenCell(5, 1);
    EXPECT_EQ(bench.OpenEditor(), bench.grid->Edit_ChFreq);
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "");
}

TEST(ChannelGrid, AnyKeyOnAChannelOpensTheListOfItsColumn) {
    GridBench bench;
    bench.AddChannel(1, 400000000);
    bench.grid->Refresh();
    // Space on the power cell opens its list on the stored entry, which is High for a new channel,
    // and gives the list the focus.
    bench.KeyOnCell(1, 5, Qt::Key_Space);
    ASSERT_EQ(bench.OpenEditor(), bench.grid->cbChInfor_Pow);
    EXPECT_TRUE(bench.grid->cbChInfor_Pow->hasFocus());
    EXPECT_EQ(bench.grid->cbChInfor_Pow->currentText(), "High");
    // Return keeps the entry, closes the list and returns the focus to the table; the high power
    // bit is still set.
    QTest::keyClick(bench.grid->cbChInfor_Pow, Qt::Key_Return);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
    EXPECT_TRUE(bench.Channel(1).chFlags2 & kFlags2HighPower);

    // Letters in the frequency columns open nothing.
    bench.KeyOnCell(1, 1, Qt::Key_X);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
}

TEST(ChannelGrid, EachListStoresTheChosenEntryIntoItsField) {
    struct Case {
        int column;
        Qt::Key key;
        const char* shown;
        std::function<bool(const ChInfor&)> stored;
    };
    // Each case moves one column's list a step, or to its end, from the entry a new channel has,
    // and gives the text the cell should show and a check on the stored bits.
    const Case cases[] = {
        {5, Qt::Key_Up, "Low", [](const ChInfor& c) { return !(c.chFlags2 & kFlags2HighPower); }},
        {6, Qt::Key_Up, "Narrow", [](const ChInfor& c) { return !(c.chFlags2 & kFlags2Wide); }},
        {7, Qt::Key_Down, "CAT", [](const ChInfor& c) { return (c.chFlags1 & kFlags1BusyInhibitMask) == 0x10; }},
        {8, Qt::Key_Up, "DEL", [](const ChInfor& c) { return !(c.chFlags2 & kFlags2ScanAdd); }},
        {9, Qt::Key_Down, "ON", [](const ChInfor& c) { return (c.chFlags2 & kFlags2DcsEncrypt) != 0; }},
        {10, Qt::Key_Down, "ON", [](const ChInfor& c) { return (c.chFlags2 & kFlags2Compander) != 0; }},
        // The scrambler's list sets the low four bits only.
        {11, Qt::Key_End, "scramble 8", [](const ChInfor& c) { return c.scrambler == 0x58; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        GridBench bench;
        // Channel 6 is given bits outside every list's field, so each case can check that those
        // bits survive.
        ChInfor& channel = bench.AddChannel(6, 420000000);
        // 0x50 leaves the low four bits clear, so choosing "scramble 8" must give 0x58 and keep
        // the high four bits.
        channel.scrambler = 0x50;
        channel.chFlags1 = 0x02;  // a squelch mode the lists leave alone
        bench.grid->Refresh();
        bench.OpenCell(6, c.column);
        QWidget* list = bench.OpenEditor();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->hasFocus());
        // The key changes the entry while the list is open, and Return commits it.
        QTest::keyClick(list, c.key);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(bench.Cell(6, c.column), c.shown);
        EXPECT_TRUE(c.stored(bench.Channel(6)));
        // The squelch mode set to 2 above stays 2 whichever list was used.
        EXPECT_EQ(bench.Channel(6).chFlags1 & kFlags1SquelchModeMask, 2);
    }
}

TEST(ChannelGrid, BusyInhibitOutsideTheListShowsCatAndLeavingKeepsIt) {
    // Field values 1 and 3 shifted left by 3 give chFlags1 values of 0x08 and 0x18, busy inhibit
    // values the list has no entry for, which the cell shows as CAT.
    for (std::uint8_t field : {1, 3}) {
        SCOPED_TRACE(field);
        GridBench bench;
        bench.AddChannel(1, 400000000).chFlags1 = static_cast<std::uint8_t>(field << 3);
        bench.grid->Refresh();
        EXPECT_EQ(bench.Cell(1, 7), "CAT");
        bench.OpenCell(1, 7);
        ASSERT_EQ(bench.OpenEditor(), bench.grid->cbChInfor_BusyFit);
        // No entry matches the stored value, so the list opens with no current index.
        EXPECT_EQ(bench.grid->cbChInfor_BusyFit->currentIndex(), -1);
        // Leaving without a choice writes nothing, so the unusual value stays bit for bit and the
        // cell still reads CAT.
        bench.Leave();
        EXPECT_EQ(bench.Channel(1).chFlags1, field << 3);
        EXPECT_EQ(bench.Cell(1, 7), "CAT");
    }
}

TEST(ChannelGrid, DecodeToneIsAlsoTheEncodeToneAndTheEncodeToneAloneStaysApart) {
    GridBench bench;
    bench.AddChannel(1, 400000000);
    bench.grid->Refresh();

    bench.TypeIntoCell(1, 3, "d023n");  // lower case letters are raised
    EXPECT_EQ(bench.grid->ComboBox1->currentText(), "D023N");
    QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Return);
    const ChInfor& channel = bench.Channel(1);
    EXPECT_EQ(bench.Cell(1, 3), "D023N");
    EXPECT_EQ(bench.Cell(1, 4), "D023N");
    EXPECT_EQ(channel.rxToneType, ToneDcsNormal);
    // 023 is an octal literal in C++, so the expected value is kDcsValueBase + 19.
    EXPECT_EQ(channel.rxTone, kDcsValueBase + 023);
    EXPECT_EQ(channel.txToneType, ToneDcsNormal);
    EXPECT_EQ(channel.txTone, kDcsValueBase + 023);
    // A set tone gives a nonzero check word; decode and encode now hold the same tone, so their
    // words agree.
    EXPECT_NE(channel.rxToneCheck, 0);
    EXPECT_EQ(channel.txToneCheck, channel.rxToneCheck);
    EXPECT_EQ(channel.chFlags1 & kFlags1SquelchModeMask, 2) << "a new decode tone turns carrier squelch to tone squelch";

    // Typing in the encode column changes only TX: decode keeps D023N, and the inverted code gives
    // a check word different from decode's.
    bench.TypeIntoCell(1, 4, "D754I");
    bench.Leave();
    EXPECT_EQ(bench.Cell(1, 3), "D023N");
    EXPECT_EQ(bench.Cell(1, 4), "D754I");
    EXPECT_EQ(channel.txToneType, ToneDcsInverted);
    EXPECT_NE(channel.txToneCheck, channel.rxToneCheck);
}

TEST(ChannelGrid, ToneEditorDropsCharactersNoToneHasAndCutsAtFive) {
    GridBench bench;
    bench.AddChannel(1, 400000000);
    bench.grid->Refresh();
    // "x" and "-" are dropped, which leaves "100.25"; the editor cuts that to five characters,
    // "100.2", and the tone is stored in tenths of a hertz as 1002.
    bench.TypeIntoCell(1, 4, "1x0-0.25");
    EXPECT_EQ(bench.grid->ComboBox1->currentText(), "100.2");
    bench.Leave();
    EXPECT_EQ(bench.Channel(1).txTone, 1002);
}

TEST(ChannelGrid, OffAsDecodeToneSwitchesDcsEncryptOff) {
    GridBench bench;
    ChInfor& channel = bench.AddChannel(1, 400000000);
    // Both sides get CTCSS 67.0, stored as 670 tenths, and DCS encrypt is switched on, which
    // column 9 shows as ON.
    channel.rxToneType = channel.txToneType = ToneCtcss;
    channel.rxTone = channel.txTone = 670;
    channel.chFlags2 |= kFlags2DcsEncrypt;
    bench.grid->Refresh();
    ASSERT_EQ(bench.Cell(1, 9), "ON");

    bench.OpenCell(1, 3);
    QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Up);  // from 67.0 to the first entry, Off
    EXPECT_EQ(bench.grid->ComboBox1->currentText(), "Off");
    bench.Leave();
    // Off as the decode tone also sets the encode tone to Off and clears the DCS encrypt bit; both
    // check words drop to 0.
    EXPECT_EQ(bench.Cell(1, 9), "OFF");
    EXPECT_EQ(bench.Cell(1, 4), "Off");
    EXPECT_EQ(channel.rxToneType, ToneOff);
    EXPECT_EQ(channel.rxToneCheck, 0);
    EXPECT_EQ(channel.txToneCheck, 0);
}

TEST(ChannelGrid, SquelchModeFollowsTheDecodeTone) {
    struct Case {
        int mode;
        bool dtmf;
        bool hadTone;
        const char* typed;  // "" clears the editor, which is "Off"
        int expected;
    };
    // Each case gives the starting squelch mode, whether DTMF is set, whether a 100.0 Hz decode
    // tone was stored, the decode text and the expected mode. A new tone turns 0 into 2 but leaves
    // 1 alone; clearing the tone turns 2 into 0, and turns 3 into 1 with DTMF or 0 without; 4 with
    // DTMF becomes 1; a new tone keeps 3 with DTMF.
    const Case cases[] = {
        {0, false, false, "67.0", 2}, {1, false, false, "67.0", 1}, {2, false, true, "", 0},
        {3, true, true, "", 1},       {4, true, true, "", 1},       {3, false, true, "", 0},
        {3, true, true, "88.5", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " typed '" << c.typed << "'");
        GridBench bench;
        ChInfor& channel = bench.AddChannel(1, 400000000);
        channel.chFlags1 = static_cast<std::uint8_t>(c.mode);
        if (c.dtmf) channel.chFlags2 |= kFlags2Dtmf;
        if (c.hadTone) {
            channel.rxToneType = ToneCtcss;
            channel.rxTone = 1000;
        }
        bench.grid->Refresh();
        bench.OpenCell(1, 3);
        // Backspace empties the editor before the case's text is typed, so an empty typed string
        // leaves it cleared, which is read as Off.
        QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Backspace);
        QTest::keyClicks(bench.grid->ComboBox1, c.typed);
        bench.Leave();
        EXPECT_EQ(channel.chFlags1 & kFlags1SquelchModeMask, c.expected);
    }
}

TEST(ChannelGrid, NonstandardToneIsStoredWithTheWarningAndTheHint) {
    // Each case gives the column (3 for decode, 4 for encode), the typed text, the expected tone
    // type and value, and whether that value is nonstandard.
    struct Case {
        int column;
        const char* typed;
        std::uint8_t type;
        std::uint16_t value;
        bool nonstandard;
    };
    const Case cases[] = {
        {3, "100.1", ToneCtcss, 1001, true},
        {4, "D017N", ToneDcsNormal, kDcsValueBase + 017, true},
        {3, "88.5", ToneCtcss, 885, false},
        {4, "D023I", ToneDcsInverted, kDcsValueBase + 023, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GridBench bench;
        bench.AddChannel(2, 400000000);
        bench.grid->Refresh();
        // Any tip left over is hidden and the mouse is put on the RX cell, so the later move onto
        // the tone cell is the move that raises the hint.
        QToolTip::hideText();
        ASSERT_TRUE(HintGone());
        QTest::mouseMove(bench.grid->StringGrid1->viewport(), bench.CellCentre(2, 1));

        bench.TypeIntoCell(2, c.column, c.typed);
        // Return commits the tone; the cell must then show exactly the typed text.
        QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Return);
        const ChInfor& channel = bench.Channel(2);
        EXPECT_EQ(c.column == 3 ? channel.rxToneType : channel.txToneType, c.type);
        EXPECT_EQ(c.column == 3 ? channel.rxTone : channel.txTone, c.value);
        EXPECT_EQ(bench.Cell(2, c.column), c.typed);
        // The warning label appears only after a nonstandard value.
        EXPECT_EQ(bench.grid->sTiShi_0->isVisible(), c.nonstandard);
        if (c.nonstandard) {
            EXPECT_EQ(bench.grid->sTiShi_0->text(), "Nonstandard value");
        }

        QTest::mouseMove(bench.grid->StringGrid1->viewport(), bench.CellCentre(2, c.column));
        // Hovering the tone cell shows the hint only for a nonstandard value; moving back to RX
        // must withdraw it.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == "Nonstandard value", c.nonstandard);
        QTest::mouseMove(bench.grid->StringGrid1->viewport(), bench.CellCentre(2, 1));
        EXPECT_TRUE(HintGone());

        bench.ClickCell(3, 1);  // a click on the grid takes the warning away
        EXPECT_FALSE(bench.grid->sTiShi_0->isVisible());
        bench.Leave();
    }
}

// A frequency or tone the channel cannot take is refused at every commit
// point: the editor stays open with the typed text and the reason below it,
// the record keeps every byte, and no other editor opens. Escape closes the
// editor and the cell shows the old value again.
TEST(ChannelGrid, RefusedTextStaysInItsEditorWithTheReason) {
    struct Case {
        int column;
        const char* typed;
        const char* reason;
    };
    // "4466" is read as 4466 MHz and "0.5" as 0.5 MHz; 446.00312 MHz is 446003120 Hz, which is
    // 89200.624 steps of 5 kHz and 71360.4992 steps of 6.25 kHz, so it lies on neither grid.
    const Case cases[] = {
        {1, "145.5", "outside the band 400 - 480 MHz"},
        {2, "4466", "outside the band 400 - 480 MHz"},  // a typo for 446.6
        {1, "446.00312", "not on the 5 kHz or 6.25 kHz channel grid"},
        {2, "0.5", "outside the band 400 - 480 MHz"},
        {3, "D999N", "not a DCS code of three octal digits (000 - 777)"},
        {4, "300.0", "not a CTCSS tone of 60.0 - 260.0 Hz with at most one decimal"},
        {3, "88.56", "not a CTCSS tone of 60.0 - 260.0 Hz with at most one decimal"},
        {4, "D023", "not a DCS code of three octal digits (000 - 777)"},
        {ColumnName, "信道别名",
         "a channel name takes at most 6 bytes in the file: 6 letters or digits, or 3 Chinese characters; this one "
         "takes 8"},
        {ColumnName, "Pe\xC3\xB1" "a",
         "the file cannot keep \xC3\xB1 in a channel name: it keeps names in the Chinese GBK encoding, without control "
         "characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GridBench bench;
        // The channel carries both CTCSS tones, their check words and the name "Gate", so a
        // refused commit can be shown to change none of its bytes.
        ChInfor& channel = bench.AddChannel(2, 446000000);
        channel.rxToneType = channel.txToneType = ToneCtcss;
        channel.rxTone = 885;
        channel.txTone = 1000;
        channel.rxToneCheck = ToneCheckWord(ToneCtcss, 885);
        channel.txToneCheck = ToneCheckWord(ToneCtcss, 1000);
        std::memcpy(channel.name, "Gate", 4);
        bench.grid->Refresh();
        // The record and the cell text are copied now, to be compared byte for byte after each
        // attempt.
        const ChInfor before = channel;
        const QString oldText = bench.Cell(2, c.column);

        bench.TypeIntoCell(2, c.column, c.typed);
        QWidget* editor = bench.OpenEditor();
        ASSERT_NE(editor, nullptr);
        // ComboBox1 is the tone editor; the frequency and name editors are line edits, so the cast
        // covers every other editor this test opens.
        const auto editorText = [&] {
            if (editor == bench.grid->ComboBox1) return bench.grid->ComboBox1->currentText();
            return static_cast<QLineEdit*>(editor)->text();
        };
        // The same checks run after each way of committing: the editor stays open and focused on
        // the same cell with the typed text, the record and the cell are unchanged, and the reason
        // is shown.
        const auto expectRefused = [&](const char* after) {
            SCOPED_TRACE(after);
            // Events queued by the commit attempt run first, so the checks see the grid after it
            // has handled them.
            QCoreApplication::processEvents();
            EXPECT_EQ(bench.OpenEditor(), editor);
            EXPECT_EQ(editorText(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(editor->hasFocus());
            EXPECT_EQ(bench.grid->StringGrid1->currentRow(), 2);
            EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), c.column);
            EXPECT_EQ(std::memcmp(&channel, &before, sizeof channel), 0);
            EXPECT_EQ(bench.Cell(2, c.column), oldText);
            EXPECT_TRUE(bench.grid->sRefusal->isVisible());
            EXPECT_EQ(bench.grid->sRefusal->text(), c.reason);
            // Just below the editor, inside the page.
            EXPECT_EQ(bench.grid->sRefusal->y(), editor->geometry().bottom() + 1);
            EXPECT_TRUE(bench.grid->rect().contains(bench.grid->sRefusal->geometry()));
        };
        // Every commit route is tried in turn: Enter, Tab, the focus taken away, a click on
        // another cell, and CommitEdit, which returns false while the text is refused.
        QTest::keyClick(editor, Qt::Key_Return);
        expectRefused("Enter");
        QTest::keyClick(editor, Qt::Key_Tab);
        expectRefused("Tab");
        bench.Leave();
        expectRefused("the focus taken away, as by a command");
        bench.ClickCell(3, 1);
        expectRefused("a click on another cell");
        EXPECT_FALSE(bench.grid->CommitEdit());
        expectRefused("a commit asked by the window");

        // Only Escape ends the refused edit, and it stores nothing.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
        EXPECT_FALSE(bench.grid->sRefusal->isVisible());
        EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
        EXPECT_EQ(bench.Cell(2, c.column), oldText);
        EXPECT_EQ(std::memcmp(&channel, &before, sizeof channel), 0);
    }
}

// A typed name goes into the record as the file keeps it (GBK, zero padded, all
// six bytes used when it needs them); an empty one clears it. The other cells
// of the channel stay.
TEST(ChannelGrid, TypedNameIsStoredAsTheFileKeepsIt) {
    struct Case {
        const char* typed;
        std::string bytes;
    };
    // Each case gives a typed name and the six bytes the record should then hold; "PMR" is zero
    // padded and the empty name zeroes all six.
    const Case cases[] = {
        {"Gate 2", "Gate 2"},
        {"PMR", std::string("PMR\0\0\0", 6)},
        {"中继台", "\xD6\xD0\xBC\xCC\xCC\xA8"},
        {"", std::string(6, '\0')},
    };
    // One bench serves all cases, so each rename starts from the name the case before left.
    GridBench bench;
    bench.AddChannel(3, 446006250);
    std::memcpy(bench.Channel(3).name, "Old", 3);
    bench.grid->Refresh();
    ASSERT_EQ(bench.Cell(3, ColumnName), "Old");
    // Row() has no name column, so its texts must stay the same through every rename.
    const QStringList others = bench.Row(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bench.KeyOnCell(3, ColumnName, Qt::Key_Return);
        ASSERT_EQ(bench.OpenEditor(), bench.grid->Edit_ChName);
        EXPECT_TRUE(bench.grid->Edit_ChName->hasFocus());
        // Enter opens the editor with the whole old name selected.
        EXPECT_EQ(bench.grid->Edit_ChName->selectedText(), bench.Cell(3, ColumnName)) << "the old name, ready to be typed over";
        // The empty case deletes the selected name; the others type over it through the bench's
        // Type helper.
        if (*c.typed == '\0')
            QTest::keyClick(bench.grid->Edit_ChName, Qt::Key_Delete);
        else
            bench.Type(bench.grid->Edit_ChName, QString::fromUtf8(c.typed));
        QTest::keyClick(bench.grid->Edit_ChName, Qt::Key_Return);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
        // All six bytes are compared, so the padding is checked too.
        EXPECT_EQ(std::string(bench.Channel(3).name, 6), c.bytes);
        EXPECT_EQ(bench.Cell(3, ColumnName), QString::fromUtf8(c.typed));
        EXPECT_EQ(bench.Row(3), others);
    }
}

// A name another program wrote that is no GBK shows its '?'; opening and
// leaving its editor unchanged keeps the file's bytes, and Escape keeps them too.
TEST(ChannelGrid, AnUnchangedNameKeepsTheFilesBytes) {
    GridBench bench;
    bench.AddChannel(2, 446006250);
    // The six bytes are used as they stand; passing the length keeps the embedded zero in the
    // std::string.
    const std::string odd("A\xFF\x20" "B\x80\0", 6);
    std::memcpy(bench.Channel(2).name, odd.data(), 6);
    bench.grid->Refresh();
    int edits = 0;
    // Edited signals are counted: Enter on an unchanged name still emits one, while Escape emits
    // none.
    QObject::connect(bench.grid, &ChannelGrid::Edited, [&] { ++edits; });
    bench.KeyOnCell(2, ColumnName, Qt::Key_Return);
    ASSERT_EQ(bench.OpenEditor(), bench.grid->Edit_ChName);
    // Enter without typing stores nothing new: the bytes survive even though the cell shows a '?'
    // for them.
    QTest::keyClick(bench.grid->Edit_ChName, Qt::Key_Return);
    EXPECT_EQ(std::string(bench.Channel(2).name, 6), odd);
    bench.KeyOnCell(2, ColumnName, Qt::Key_Return);
    QTest::keyClicks(bench.grid->Edit_ChName, "New");
    // Text is typed and then dropped with Escape, so the bytes are still not touched.
    QTest::keyClick(bench.grid->Edit_ChName, Qt::Key_Escape);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(std::string(bench.Channel(2).name, 6), odd);
    EXPECT_EQ(bench.Cell(2, ColumnName), QString::fromStdString(ChannelNameText(bench.Channel(2))));
    EXPECT_EQ(edits, 1) << "Enter ended an edit (which changed nothing); Escape ends none";
}

TEST(ChannelGrid, CorrectedTextIsStoredAfterARefusal) {
    GridBench bench;
    bench.AddChannel(1, 446000000);
    bench.grid->Refresh();
    // "4466" in TX is refused as outside the band, and the reason is shown.
    bench.TypeIntoCell(1, 2, "4466");
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Return);
    ASSERT_TRUE(bench.grid->sRefusal->isVisible());
    // The reason goes with the text it was about.
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Left);
    // Left puts the cursor before the last 6, so "." makes "446.6"; changing the text hides the
    // refusal.
    QTest::keyClicks(bench.grid->Edit_ChFreq, ".");
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "446.6");
    EXPECT_FALSE(bench.grid->sRefusal->isVisible());
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Return);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    // The corrected text is stored as 446600000 Hz and shown with five decimals.
    EXPECT_EQ(bench.Channel(1).txFreq, 446600000u);
    EXPECT_EQ(bench.Cell(1, 2), "446.60000");
    // With no editor open, CommitEdit has nothing to refuse and returns true.
    EXPECT_TRUE(bench.grid->CommitEdit());  // nothing left open
}

TEST(ChannelGrid, RefusedTextInAnEmptyRowCreatesNoChannel) {
    GridBench bench;
    // "1" is read as 1 MHz, outside the default band, so it is refused rather than unreadable.
    bench.TypeIntoCell(4, 1, "1");
    bench.Leave();
    QCoreApplication::processEvents();
    // The editor stays open, yet the row stays blank and unused, both before and after Escape.
    EXPECT_EQ(bench.OpenEditor(), bench.grid->Edit_ChFreq);
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 4));
    EXPECT_EQ(bench.Row(4), QStringList(11, QString()));
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Escape);
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 4));
    EXPECT_EQ(bench.Row(4), QStringList(11, QString()));
}

// Escape leaves any typed text unstored, refused or not.
TEST(ChannelGrid, EscapeRestoresTheOldValue) {
    GridBench bench;
    bench.AddChannel(1, 446000000);
    bench.grid->Refresh();
    bench.TypeIntoCell(1, 1, "438.5");
    // Escape after "438.5" leaves RX at 446 MHz and the cell at its old text.
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Escape);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(bench.Channel(1).rxFreq, 446000000u);
    EXPECT_EQ(bench.Cell(1, 1), "446.00000");
    // The same holds for the decode tone, which a channel from AddChannel has Off.
    bench.TypeIntoCell(1, 3, "88.5");
    QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Escape);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(bench.Channel(1).rxToneType, ToneOff);
    EXPECT_EQ(bench.Cell(1, 3), "Off");
}

// A refresh replaces what the rows show (New, Open, Undo, a read): a refused
// text is not carried over onto whatever the row holds afterwards.
TEST(ChannelGrid, RefreshClosesARefusedEditorUnstored) {
    GridBench bench;
    bench.AddChannel(1, 446000000);
    bench.grid->Refresh();
    bench.TypeIntoCell(1, 1, "145.5");
    // CommitEdit refuses 145.5, which leaves the editor open with the reason.
    bench.grid->CommitEdit();
    ASSERT_TRUE(bench.grid->sRefusal->isVisible());
    // ResetConfig clears the record, channel 1 included; the Refresh after it must close the
    // editor and the reason without storing anything.
    ResetConfig(bench.workspace.config);
    bench.grid->Refresh();
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_FALSE(bench.grid->sRefusal->isVisible());
    EXPECT_FALSE(CheckChannelUsed(bench.workspace.config.record, 1));
}

// In Chinese an off tone shows as 关闭 in the cell and in the editor's list, and
// the editor opened on such a cell takes its text back.
TEST(ChannelGrid, AnOffToneSpeaksTheLanguageAndReadsBack) {
    GridBench bench;
    bench.AddChannel(1, 400000000);
    // ApplyLanguage(1, "") switches the texts to Chinese, as the checks show; the Refresh repaints
    // the cells and the tone list.
    ApplyLanguage(1, "");
    bench.grid->Refresh();
    EXPECT_EQ(bench.Cell(1, 3), "关闭");
    EXPECT_EQ(bench.grid->ComboBox1->itemText(0), "关闭");

    bench.OpenCell(1, 3);
    ASSERT_EQ(bench.OpenEditor(), bench.grid->ComboBox1);
    EXPECT_EQ(bench.grid->ComboBox1->currentText(), "关闭");
    // Leaving the editor on the translated off text stores Off rather than refusing the text.
    bench.Leave();
    EXPECT_EQ(bench.OpenEditor(), nullptr) << "the shown text is taken, not refused";
    EXPECT_FALSE(bench.grid->sRefusal->isVisible());
    EXPECT_EQ(bench.Channel(1).rxToneType, ToneOff);

    // A CTCSS tone is set first, so that picking the first entry afterwards shows the translated
    // entry also stores Off.
    bench.TypeIntoCell(1, 3, "67.0");
    bench.Leave();
    ASSERT_EQ(bench.Channel(1).rxToneType, ToneCtcss);
    bench.OpenCell(1, 3);
    QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Up);  // from 67.0 to the first entry
    bench.Leave();
    EXPECT_EQ(bench.Channel(1).rxToneType, ToneOff);
    EXPECT_EQ(bench.Cell(1, 3), "关闭");

    // Language 2 gives the traditional characters and language 0 the English "Off".
    ApplyLanguage(2, "");
    bench.grid->Refresh();
    EXPECT_EQ(bench.Cell(1, 4), "關閉");
    EXPECT_EQ(bench.grid->ComboBox1->itemText(0), "關閉");
    ApplyLanguage(0, "");
    bench.grid->Refresh();
    EXPECT_EQ(bench.grid->ComboBox1->itemText(0), "Off");
}

TEST(ChannelGrid, LanguageSwitchWhileAListIsOpenKeepsItsEntry) {
    GridBench bench;
    bench.AddChannel(1, 400000000);  // wide, the second entry
    bench.grid->Refresh();
    // The bandwidth list opens on index 1 for a channel from AddChannel.
    bench.OpenCell(1, 6);
    ASSERT_EQ(bench.grid->cbChInfor_Bandwidth->currentIndex(), 1);

    // Switching language with the list open translates its entries and keeps the same index, so
    // leaving still stores wide.
    ApplyLanguage(1, "");
    bench.grid->Refresh();
    EXPECT_EQ(bench.grid->cbChInfor_Bandwidth->currentText(), "宽带");
    // The header row is translated too.
    EXPECT_EQ(bench.Cell(0, 1), "接收频率");
    EXPECT_EQ(bench.Cell(1, 6), "宽带");
    bench.Leave();
    EXPECT_TRUE(bench.Channel(1).chFlags2 & kFlags2Wide);
    // Language 0 is restored, since ApplyLanguage is called without a bench.
    ApplyLanguage(0, "");
}

// The keys on a chosen cell, as in a spreadsheet: the arrows move and open
// nothing; a character the cell can hold opens its editor and starts the entry
// with it; Enter and F2 open the editor on the old value.
TEST(ChannelGrid, KeysOnACellMoveOrOpenItsEditor) {
    struct Case {
        const char* what;
        int row, column;
        Qt::Key key;
        const char* editor;  // object name of the editor that opens, "" for none
        const char* text;    // what the editor shows
        int rowAfter, columnAfter;
    };
    // Each case gives the cell, the key, the editor's object name, its text, and where the current
    // cell is afterwards; rows 1 and 2 hold channels at 446 MHz and row 3 has none.
    const Case cases[] = {
        {"Right", 1, 1, Qt::Key_Right, "", "", 1, 2},
        {"Left", 1, 3, Qt::Key_Left, "", "", 1, 2},
        {"Down", 1, 5, Qt::Key_Down, "", "", 2, 5},
        {"Up", 2, 2, Qt::Key_Up, "", "", 1, 2},
        {"Down into an empty row", 1, 1, Qt::Key_Down, "", "", 2, 1},
        {"a digit in RX", 1, 1, Qt::Key_4, "Edit_ChFreq", "4", 1, 1},
        {"a digit in an empty row's RX", 3, 1, Qt::Key_1, "Edit_ChFreq", "1", 3, 1},
        {"a digit in a tone", 1, 3, Qt::Key_8, "ComboBox1", "8", 1, 3},
        {"a DCS letter in a tone, raised", 1, 4, Qt::Key_D, "ComboBox1", "D", 1, 4},
        {"a letter in a list picks its entry", 1, 5, Qt::Key_L, "cbChInfor_Pow", "Low", 1, 5},
        {"Enter in TX", 1, 2, Qt::Key_Return, "Edit_ChFreq", "446.00000", 1, 2},
        {"F2 in RX", 1, 1, Qt::Key_F2, "Edit_ChFreq", "446.00000", 1, 1},
        {"F2 in a tone", 1, 3, Qt::Key_F2, "ComboBox1", "Off", 1, 3},
        {"F2 in a list", 1, 6, Qt::Key_F2, "cbChInfor_Bandwidth", "Wide", 1, 6},
        {"a letter no frequency has", 1, 1, Qt::Key_X, "", "", 1, 1},
        {"F2 in an empty row's TX", 3, 2, Qt::Key_F2, "", "", 3, 2},
        {"a letter in Name starts the name", 1, ColumnName, Qt::Key_K, "Edit_ChName", "k", 1, ColumnName},
        {"F2 in Name", 1, ColumnName, Qt::Key_F2, "Edit_ChName", "", 1, ColumnName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridBench bench;
        bench.AddChannel(1, 446000000);
        bench.AddChannel(2, 446000000);
        bench.grid->Refresh();
        // The record is copied now, to show that opening an editor stores nothing.
        const ChInfor before = bench.Channel(1);
        bench.KeyOnCell(c.row, c.column, c.key);
        QWidget* editor = bench.OpenEditor();
        EXPECT_EQ(editor == nullptr ? QString() : editor->objectName(), c.editor);
        if (editor != nullptr) {
            EXPECT_TRUE(editor->hasFocus());
            auto* list = qobject_cast<QComboBox*>(editor);
            auto* line = qobject_cast<QLineEdit*>(editor);
            // The text is read from whichever kind of editor opened: a combo box's current text or
            // a line edit's text.
            EXPECT_EQ(list != nullptr ? list->currentText() : line != nullptr ? line->text() : QString(), c.text);
        } else {
            EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
        }
        EXPECT_EQ(bench.grid->StringGrid1->currentRow(), c.rowAfter);
        EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), c.columnAfter);
        EXPECT_EQ(std::memcmp(&bench.Channel(1), &before, sizeof before), 0) << "opening stores nothing";
    }
}

// Escape closes every kind of editor unstored: the cell shows its old value,
// the record keeps every byte and no edit is reported.
TEST(ChannelGrid, EscapeInEveryEditorLeavesTheRecordAsItWas) {
    struct Case {
        int column;
        Qt::Key opening;
        Qt::Key change;  // a key that changes the editor's value
    };
    // Each case gives a column, a key that opens its editor (F2, Enter or a digit), and a key that
    // then changes the value.
    const Case cases[] = {
        {1, Qt::Key_4, Qt::Key_5}, {2, Qt::Key_F2, Qt::Key_4},  {3, Qt::Key_1, Qt::Key_0},
        {5, Qt::Key_F2, Qt::Key_Up}, {6, Qt::Key_Return, Qt::Key_Up}, {11, Qt::Key_F2, Qt::Key_End},
        {ColumnName, Qt::Key_F2, Qt::Key_Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        GridBench bench;
        bench.AddChannel(1, 446000000);
        bench.grid->Refresh();
        const ChInfor before = bench.Channel(1);
        const QString oldText = bench.Cell(1, c.column);
        int edits = 0;
        // Edited signals are counted, and Escape must emit none.
        QObject::connect(bench.grid, &ChannelGrid::Edited, [&] { ++edits; });
        bench.KeyOnCell(1, c.column, c.opening);
        QWidget* editor = bench.OpenEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, c.change);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(bench.OpenEditor(), nullptr);
        EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
        EXPECT_EQ(bench.Cell(1, c.column), oldText);
        EXPECT_EQ(std::memcmp(&bench.Channel(1), &before, sizeof before), 0);
        EXPECT_EQ(edits, 0);
        // Leaving after Escape must not store the dropped text later.
        bench.Leave();
        EXPECT_EQ(std::memcmp(&bench.Channel(1), &before, sizeof before), 0) << "nothing is stored later either";
    }
}

// Tab and Shift+Tab go row by row over the cells, and out of the grid to the
// window's next control past the last cell and before the first one.
TEST(ChannelGrid, TabGoesAcrossTheCellsAndOutOfTheGridAtItsEnds) {
    GridBench bench;
    QTableWidget* table = bench.grid->StringGrid1;
    const int lastRow = table->rowCount() - 1;
    const int lastColumn = table->columnCount() - 1;
    // The current cell as a pair, so positions can be compared in one check.
    const auto at = [&] { return std::make_pair(table->currentRow(), table->currentColumn()); };

    // Tab from the second-last column moves to the last one.
    bench.KeyOnCell(1, lastColumn - 1, Qt::Key_Tab);
    EXPECT_EQ(at(), std::make_pair(1, lastColumn));
    // Tab at the end of a row wraps to column 1 of the next row and skips column 0, which holds
    // the numbers.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(at(), std::make_pair(2, 1)) << "on to the next row's first cell, past the number";
    QTest::keyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::make_pair(1, lastColumn));
    EXPECT_TRUE(table->hasFocus());

    // Tab on the last cell moves the focus out to the host's bHide control, and Shift+Tab on cell
    // (1, 1) does the same.
    bench.KeyOnCell(lastRow, lastColumn, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bench.host.bHide) << "Tab past the last cell leaves the grid";
    // The focus is put back into the table, since the Tab moved it away.
    table->setFocus();
    bench.KeyOnCell(1, 1, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), bench.host.bHide) << "Shift+Tab before the first cell leaves the grid";

    // From an open editor on the last cell: the edit ends and the focus leaves.
    bench.AddChannel(lastRow, 446000000);
    bench.grid->Refresh();
    table->setFocus();
    // The last column is the name column, whose editor F2 opens only on a row with a channel,
    // hence the channel added on the last row.
    bench.KeyOnCell(lastRow, lastColumn, Qt::Key_F2);
    QWidget* editor = bench.OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Tab in that editor commits, closes it and moves the focus out of the grid.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), bench.host.bHide);
}

// A first click chooses a cell; a second click on the chosen cell or a double
// click opens its editor. A click on the current cell of a grid without the
// focus only gives the grid the focus.
TEST(ChannelGrid, AClickChoosesASecondClickOrADoubleClickOpens) {
    GridBench bench;
    bench.AddChannel(2, 446000000);
    bench.grid->Refresh();
    // The first click chooses the cell and focuses the table without opening anything.
    bench.ClickCell(2, 1);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(bench.grid->StringGrid1->currentRow(), 2);
    EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), 1);
    EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
    // A second click on the chosen cell opens its editor with the whole text selected.
    bench.ClickCell(2, 1);
    ASSERT_EQ(bench.OpenEditor(), bench.grid->Edit_ChFreq);
    EXPECT_EQ(bench.grid->Edit_ChFreq->text(), "446.00000");
    EXPECT_EQ(bench.grid->Edit_ChFreq->selectedText(), "446.00000");

    bench.ClickCell(2, 5);  // another cell: the editor closes, the cell is chosen
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), 5);

    const QPoint tx = bench.CellCentre(2, 2);
    // A single click chooses the TX cell, then a double click there opens its editor.
    QTest::mouseClick(bench.grid->StringGrid1->viewport(), Qt::LeftButton, {}, tx);
    QTest::mouseDClick(bench.grid->StringGrid1->viewport(), Qt::LeftButton, {}, tx);
    EXPECT_EQ(bench.OpenEditor(), bench.grid->Edit_ChFreq);
    EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), 2);
    QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Escape);

    // After the grid loses the focus, a click on its current cell only gives the focus back.
    bench.Leave();
    bench.ClickCell(2, 2);
    EXPECT_EQ(bench.OpenEditor(), nullptr);
    EXPECT_TRUE(bench.grid->StringGrid1->hasFocus());
}

// The warning after a non-standard tone and the mouse's hint on such a cell lie
// below the grid, over no cell, and go away on the next key.
TEST(ChannelGrid, HintsCoverNoCellAndGoOnTheNextKey) {
    GridBench bench;
    bench.AddChannel(2, 446000000);
    bench.grid->Refresh();
    QTableWidget* table = bench.grid->StringGrid1;
    QToolTip::hideText();
    ASSERT_TRUE(HintGone());

    for (const int column : {ColumnRxTone, ColumnTxTone}) {
        SCOPED_TRACE(column);
        bench.KeyOnCell(2, column, Qt::Key_1);
        QTest::keyClicks(bench.grid->ComboBox1, "00.1");
        QTest::keyClick(bench.grid->ComboBox1, Qt::Key_Return);
        QLabel* warning = bench.grid->sTiShi_0;
        ASSERT_TRUE(warning->isVisible());
        EXPECT_FALSE(warning->geometry().intersects(table->geometry()));
        EXPECT_TRUE(bench.grid->rect().contains(warning->geometry()));
        QTest::keyClick(table, Qt::Key_Right);
        EXPECT_FALSE(warning->isVisible());
    }

    QTest::mouseMove(table->viewport(), bench.CellCentre(2, ColumnRxFreq));
    QTest::mouseMove(table->viewport(), bench.CellCentre(2, ColumnTxTone));
    QWidget* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(QToolTip::text(), "Nonstandard value");
    EXPECT_FALSE(tip->geometry().intersects(CellsOnScreen(table))) << "the hint lies outside the cells";
    QTest::keyClick(table, Qt::Key_Left);
    EXPECT_TRUE(HintGone());
}

TEST(ChannelGrid, HeadersAndNumbersAreTheFixedRowAndColumn) {
    GridBench bench;
    // The header texts, one per column; their count must equal kChannelColumnCount.
    const QStringList headers = {"NO.",       "RX Freq.",  "TX Freq.", "QT/DQT Dec", "QT/DQT Enc",
                                 "TX Power",  "Bandwidth", "Busy Inhibit", "SCN",    "DCS Encrypt",
                                 "Compandor", "scramble",  "Name"};
    ASSERT_EQ(headers.size(), kChannelColumnCount);
    for (int column = 0; column < kChannelColumnCount; ++column) EXPECT_EQ(bench.Cell(0, column), headers[column]);
    // Channel numbers have two digits, 01 in the first row, and run up to 16.
    EXPECT_EQ(bench.Cell(1, 0), "01");
    EXPECT_EQ(bench.Cell(16, 0), "16");
    // A click on a header cell makes nothing current and opens nothing; a number
    // cell chooses its whole row and opens nothing either.
    bench.ClickCell(0, 1);
    // The current cell stays at row 1, column 1.
    EXPECT_EQ(bench.grid->StringGrid1->currentRow(), 1);
    EXPECT_EQ(bench.grid->StringGrid1->currentColumn(), 1);
    bench.ClickCell(7, 0);
    // A click on a number cell chooses that row's channel.
    EXPECT_EQ(bench.grid->SelectedChannels(), std::vector<int>{7});
    EXPECT_EQ(bench.OpenEditor(), nullptr);
}

TEST(ChannelGrid, RowsAreChosenByTheirNumberCells) {
    GridBench bench;
    // A click on a number cell with the given modifiers, made after the host window is activated.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        bench.host.Activate();
        QTest::mouseClick(bench.grid->StringGrid1->viewport(), Qt::LeftButton, modifiers, bench.CellCentre(row, 0));
    };
    // Without a choice of rows the commands take the current cell's channel.
    bench.grid->StringGrid1->setCurrentCell(5, 3);
    EXPECT_EQ(bench.grid->SelectedChannels(), std::vector<int>{5});

    // Shift extends the choice from 2 to 4; Ctrl then adds 9 and takes 3 out, leaving 2, 4 and 9
    // in ascending order.
    click(2, {});
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(bench.grid->SelectedChannels(), (std::vector<int>{2, 3, 4}));
    click(9, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(bench.grid->SelectedChannels(), (std::vector<int>{2, 4, 9}));
    // A plain click on 12 starts a new choice; Shift+Down twice grows it to 14, and Shift+Up
    // shrinks it back to 13.
    click(12, {});
    QTest::keyClick(bench.grid->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(bench.grid->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(bench.grid->SelectedChannels(), (std::vector<int>{12, 13, 14}));
    QTest::keyClick(bench.grid->StringGrid1, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(bench.grid->SelectedChannels(), (std::vector<int>{12, 13}));
    // A cell of its own ends the choice.
    bench.ClickCell(6, 1);
    bench.Leave();
    EXPECT_EQ(bench.grid->SelectedChannels(), std::vector<int>{6});
}

TEST(ChannelGrid, OddRowsAreGreenAndEvenRowsHaveTheWindowColour) {
    GridBench bench;
    QTableWidget* table = bench.grid->StringGrid1;
    const QImage image = table->grab().toImage();
    // grab() renders the whole table, frame included, so the viewport's position is added to turn
    // cell coordinates into image coordinates.
    const QPoint offset = table->viewport()->pos();
    auto colourAt = [&](int row, int column) {
        const QRect cell = table->visualItemRect(table->item(row, column));
        // The pixel is sampled 3 pixels inside the cell's top-left corner, away from the grid
        // lines.
        return image.pixelColor(offset + cell.topLeft() + QPoint(3, 3));
    };
    // Odd rows, number column included, use this green; even rows, the header row 0 included, use
    // the palette's base colour.
    const QColor green(192, 220, 192);
    const QColor window = table->palette().color(QPalette::Base);
    EXPECT_EQ(colourAt(1, 5), green);
    EXPECT_EQ(colourAt(1, 0), green);
    EXPECT_EQ(colourAt(15, 11), green);
    EXPECT_EQ(colourAt(0, 5), window);
    EXPECT_EQ(colourAt(2, 5), window);
    EXPECT_EQ(colourAt(16, 0), window);
}

TEST(ChannelGrid, WholeGridIsVisibleAtTheDefaultSizes) {
    GridBench bench;
    QTableWidget* table = bench.grid->StringGrid1;
    // At the default sizes there are no scroll bars and the last cell lies fully inside the
    // viewport.
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    const QRect lastCell = table->visualItemRect(table->item(16, kChannelColumnCount - 1));
    EXPECT_TRUE(table->viewport()->rect().contains(lastCell));
    // The grid must fit within these pixel limits of the page, its bottom staying above the line
    // beneath it.
    EXPECT_LE(table->geometry().right(), 865);
    EXPECT_LT(table->geometry().bottom(), 420) << "the last programming date sits below the grid";
}

TEST(ChannelGrid, SizesComeFromTheSettingsAndGoBack) {
    GridBench bench;
    // Starting from the defaults, one column width and one row height are changed.
    GridSizes sizes = kDefaultGridSizes;
    sizes.channelColumnWidths[3] = 100;
    sizes.channelRowHeights[2] = 30;
    bench.grid->ApplySizes(sizes);
    const QRect cell = bench.grid->StringGrid1->visualItemRect(bench.grid->StringGrid1->item(2, 3));
    EXPECT_EQ(cell.width(), 100);
    EXPECT_EQ(cell.height(), 30);

    // The struct starts zeroed, so StoreSizes must fill in every width and height, and they must
    // equal what was applied.
    GridSizes stored{};
    bench.grid->StoreSizes(stored);
    EXPECT_EQ(stored.channelColumnWidths, sizes.channelColumnWidths);
    EXPECT_EQ(stored.channelRowHeights, sizes.channelRowHeights);
}

TEST(ChannelGrid, DraggingTheHeaderLinesResizesColumnsAndRows) {
    GridBench bench;
    QTableWidget* table = bench.grid->StringGrid1;
    QWidget* viewport = table->viewport();
    // The column line is grabbed one pixel inside column 2's right edge at y 5, in the fixed
    // header row, and dragged 20 pixels right; the row line is grabbed one pixel inside row 3's
    // bottom edge at x 10, in the number column, and dragged 10 pixels down.
    const QPoint columnLine(table->columnViewportPosition(2) + table->columnWidth(2) - 1, 5);
    QTest::mousePress(viewport, Qt::LeftButton, {}, columnLine);
    QTest::mouseMove(viewport, columnLine + QPoint(20, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, columnLine + QPoint(20, 0));
    const QPoint rowLine(10, table->rowViewportPosition(3) + table->rowHeight(3) - 1);
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowLine);
    QTest::mouseMove(viewport, rowLine + QPoint(0, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowLine + QPoint(0, 10));

    GridSizes stored{};
    bench.grid->StoreSizes(stored);
    // The expected sizes are those after the drags; column 3 keeps its default width, and the
    // presses open no editor.
    EXPECT_EQ(stored.channelColumnWidths[2], 84);
    EXPECT_EQ(stored.channelRowHeights[3], 30);
    EXPECT_EQ(stored.channelColumnWidths[3], kDefaultGridSizes.channelColumnWidths[3]) << "a column not dragged keeps its width";
    EXPECT_EQ(bench.OpenEditor(), nullptr);
}

}  // namespace
}  // namespace z62
