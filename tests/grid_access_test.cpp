// The channel grid as a screen reader reads it: each cell's text with its
// column's caption and its channel, the cell a key moves to announced, and the
// editor over a cell named after its column, in the three languages.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QTest>
#include <cstring>
#include <functional>

#include "accessibility_events.h"
#include "config/channel_cells.h"
#include "grid_test_bench.h"

namespace z62 {
namespace {

using testing::AccessibilityEvents;
using testing::AccessibleNote;
using testing::GridBench;
using testing::HeaderText;

QAccessibleInterface* Reader(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// Channels 1 and 2 on 446.00625 MHz, channel 1 named HILLS, the rest empty.
void AddTwoChannels(GridBench& bench) {
    bench.AddChannel(1, 446006250);
    bench.AddChannel(2, 446006250);
    std::memcpy(bench.Channel(1).name, "HILLS", 5);
    bench.grid->Refresh();
}

TEST(GridAccess, EachCellReadsAsShownWithItsCaptionAndChannel) {
    GridBench bench;
    AddTwoChannels(bench);
    QAccessibleInterface* table = Reader(bench.grid->StringGrid1);
    ASSERT_NE(table->tableInterface(), nullptr);
    struct Case {
        const char* what;
        int row, column;
        const char* text;
        const char* caption;
        const char* channel;
    };
    const Case cases[] = {
        {"a frequency", 1, ColumnRxFreq, "446.00625", "RX Freq.", "Channel 1"},
        {"a list's entry", 2, ColumnPower, "High", "TX Power", "Channel 2"},
        {"the name", 1, ColumnName, "HILLS", "Name", "Channel 1"},
        {"an empty channel", 3, ColumnRxFreq, "", "RX Freq.", "Channel 3"},
        {"the last channel's tone", 16, ColumnTxTone, "", "QT/DQT Enc", "Channel 16"},
        {"a channel number", 2, ColumnNumber, "02", "NO.", "Channel 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), bench.Cell(c.row, c.column));
        EXPECT_EQ(cell->text(QAccessible::Name), c.text);
        EXPECT_EQ(HeaderText(cell->tableCellInterface()->columnHeaderCells()), c.caption);
        EXPECT_EQ(HeaderText(cell->tableCellInterface()->rowHeaderCells()), c.channel);
        EXPECT_EQ(table->tableInterface()->columnDescription(c.column), c.caption);
        EXPECT_EQ(table->tableInterface()->rowDescription(c.row), c.channel);
    }
    // The look stays: Qt's own headers are not shown.
    EXPECT_FALSE(bench.grid->StringGrid1->horizontalHeader()->isVisible());
    EXPECT_FALSE(bench.grid->StringGrid1->verticalHeader()->isVisible());
}

TEST(GridAccess, TheTableCaptionsAndChannelsSpeakTheLanguage) {
    struct Case {
        int language;
        const char* table;
        const char* caption;  // of the RX frequency
        const char* channel;  // channel 3
    };
    const Case cases[] = {
        {0, "Channels", "RX Freq.", "Channel 3"},
        {1, "信道列表", "接收频率", "信道 3"},
        {2, "信道列表", "接收頻率", "信道 3"},
    };
    GridBench bench;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyLanguage(c.language, "");
        bench.grid->Refresh();
        QAccessibleInterface* table = Reader(bench.grid->StringGrid1);
        EXPECT_EQ(table->text(QAccessible::Name), c.table);
        QAccessibleTableCellInterface* cell = table->tableInterface()->cellAt(3, ColumnRxFreq)->tableCellInterface();
        EXPECT_EQ(HeaderText(cell->columnHeaderCells()), c.caption);
        EXPECT_EQ(bench.Cell(0, ColumnRxFreq), c.caption) << "the header row shows the same caption";
        EXPECT_EQ(HeaderText(cell->rowHeaderCells()), c.channel);
    }
    ApplyLanguage(0, "");
}

// A cell that differs from a compared file is marked by its colour; a reader
// hears the file's value as the cell's description, as the mouse's hint shows it.
TEST(GridAccess, AMarkedCellDescribesTheFilesValue) {
    GridBench bench;
    AddTwoChannels(bench);
    QAccessibleTableInterface* table = Reader(bench.grid->StringGrid1)->tableInterface();
    auto description = [&](int row, int column) { return table->cellAt(row, column)->text(QAccessible::Description); };
    bench.grid->MarkDifferences({{2, ColumnRxFreq, "446.01250"}, {1, ColumnName, "DEPOT"}});
    EXPECT_EQ(description(2, ColumnRxFreq), "In the file: 446.01250");
    EXPECT_EQ(description(1, ColumnName), "In the file: DEPOT");
    EXPECT_EQ(description(2, ColumnTxFreq), "") << "an unmarked cell";
    EXPECT_EQ(table->cellAt(2, ColumnRxFreq)->text(QAccessible::Name), "446.00625") << "the name stays the shown text";

    ApplyLanguage(1, "");
    bench.grid->MarkDifferences({{2, ColumnRxFreq, "446.01250"}});  // as the window marks again in a new language
    EXPECT_EQ(description(2, ColumnRxFreq), "文件中为：446.01250");
    EXPECT_EQ(description(1, ColumnName), "") << "a mark no longer given";
    ApplyLanguage(0, "");

    bench.grid->ClearDifferenceMarks();
    EXPECT_EQ(description(2, ColumnRxFreq), "");
}

// What the reader was last told has the focus.
AccessibleNote LastFocus(const AccessibilityEvents& spy) {
    for (auto note = spy.events.crbegin(); note != spy.events.crend(); ++note)
        if (note->type == QAccessible::Focus) return *note;
    AccessibleNote none;
    none.name = "(no focus event)";
    return none;
}

// The keys that move the current cell tell the reader the cell they move to:
// it has the focus and is the one selected, with its text, caption and channel.
TEST(GridAccess, KeysThatMoveTheCellAnnounceTheNewCell) {
    struct Case {
        const char* what;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int rowAfter, columnAfter;
        const char* text;
        const char* caption;
        const char* channel;
    };
    const Case cases[] = {
        {"Right", 1, ColumnRxFreq, Qt::Key_Right, {}, 1, ColumnTxFreq, "446.00625", "TX Freq.", "Channel 1"},
        {"Down", 1, ColumnName, Qt::Key_Down, {}, 2, ColumnName, "", "Name", "Channel 2"},
        {"Left", 2, ColumnTxTone, Qt::Key_Left, {}, 2, ColumnRxTone, "Off", "QT/DQT Dec", "Channel 2"},
        {"Up", 3, ColumnPower, Qt::Key_Up, {}, 2, ColumnPower, "High", "TX Power", "Channel 2"},
        {"Tab past a row's end", 1, ColumnName, Qt::Key_Tab, {}, 2, ColumnRxFreq, "446.00625", "RX Freq.", "Channel 2"},
        {"Shift+Down choosing rows", 2, ColumnRxFreq, Qt::Key_Down, Qt::ShiftModifier, 3, ColumnRxFreq, "", "RX Freq.", "Channel 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridBench bench;
        AddTwoChannels(bench);
        bench.grid->StringGrid1->setCurrentCell(c.row, c.column);
        AccessibilityEvents spy;
        QTest::keyClick(bench.grid->StringGrid1, c.key, c.modifiers);
        QCoreApplication::processEvents();
        ASSERT_EQ(bench.grid->StringGrid1->currentRow(), c.rowAfter);
        ASSERT_EQ(bench.grid->StringGrid1->currentColumn(), c.columnAfter);
        const AccessibleNote focus = LastFocus(spy);
        EXPECT_EQ(focus.row, c.rowAfter);
        EXPECT_EQ(focus.column, c.columnAfter);
        EXPECT_EQ(focus.name, c.text);
        EXPECT_EQ(focus.columnHeader, c.caption);
        EXPECT_EQ(focus.rowHeader, c.channel);
        const QList<AccessibleNote> selected = spy.CellEvents(QAccessible::SelectionAdd);
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(selected.last().row, c.rowAfter);
        EXPECT_EQ(selected.last().column, c.columnAfter);
    }
}

// When the grid takes the focus back, from a closed editor or from another
// control, the reader hears the cell the keys act on, not only the table.
TEST(GridAccess, TheGridTakingTheFocusBackAnnouncesItsCell) {
    struct Case {
        const char* what;
        int column;
        std::function<void(GridBench&)> back;
    };
    const Case cases[] = {
        {"Enter stores a frequency", ColumnTxFreq,
         [](GridBench& bench) {
             QTest::keyClick(bench.grid->StringGrid1, Qt::Key_F2);
             QTest::keyClicks(bench.grid->Edit_ChFreq, "446.0125");
             QTest::keyClick(bench.grid->Edit_ChFreq, Qt::Key_Return);
         }},
        {"Escape leaves a list", ColumnPower,
         [](GridBench& bench) {
             QTest::keyClick(bench.grid->StringGrid1, Qt::Key_F2);
             QTest::keyClick(bench.grid->cbChInfor_Pow, Qt::Key_Escape);
         }},
        {"from another control", ColumnRxTone,
         [](GridBench& bench) {
             bench.Leave();
             bench.grid->StringGrid1->setFocus(Qt::TabFocusReason);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridBench bench;
        AddTwoChannels(bench);
        bench.grid->StringGrid1->setCurrentCell(2, c.column);
        AccessibilityEvents spy;
        c.back(bench);
        QCoreApplication::processEvents();
        ASSERT_TRUE(bench.grid->StringGrid1->hasFocus());
        const AccessibleNote focus = LastFocus(spy);
        EXPECT_EQ(focus.row, 2);
        EXPECT_EQ(focus.column, c.column);
        EXPECT_EQ(focus.name, bench.Cell(2, c.column));
        EXPECT_EQ(focus.rowHeader, "Channel 2");
    }
}

// What a reader names an editor by: the label that names it (how lists are
// named on Linux, where a list's own name is its entry), else its own name.
QString LabelOf(QWidget* editor) {
    const auto labels = Reader(editor)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

TEST(GridAccess, AnOpenEditorIsNamedAfterItsColumnInEachLanguage) {
    struct Case {
        int column;
        const char* editor;
        const char* captions[3];  // English, Simplified, Traditional
    };
    const Case cases[] = {
        {ColumnRxFreq, "Edit_ChFreq", {"RX Freq.", "接收频率", "接收頻率"}},
        {ColumnTxFreq, "Edit_ChFreq", {"TX Freq.", "发射频率", "發射頻率"}},
        {ColumnRxTone, "ComboBox1", {"QT/DQT Dec", "亚音频解码", "亞音頻解碼"}},
        {ColumnPower, "cbChInfor_Pow", {"TX Power", "发射功率", "發射功率"}},
        {ColumnName, "Edit_ChName", {"Name", "信道别名", "信道別名"}},
    };
    const char* channels[3] = {"Channel 2", "信道 2", "信道 2"};
    // One grid for all: an editor opened after another takes its own column's name.
    GridBench bench;
    AddTwoChannels(bench);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        SCOPED_TRACE(c.column);
        bench.grid->StringGrid1->setCurrentCell(2, c.column);
        QTest::keyClick(bench.grid->StringGrid1, Qt::Key_F2);
        QWidget* editor = bench.OpenEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->objectName(), c.editor);
        for (int language : {0, 1, 2, 0}) {
            SCOPED_TRACE(language);
            ApplyLanguage(language, "");
            bench.grid->Refresh();  // as a language switch does, with the editor open
            ASSERT_EQ(bench.OpenEditor(), editor);
            EXPECT_EQ(LabelOf(editor), c.captions[language]);
            EXPECT_EQ(bench.Cell(0, c.column), c.captions[language]) << "the header row shows the same words";
            EXPECT_EQ(Reader(editor)->text(QAccessible::Description), channels[language]);
            if (qobject_cast<QLineEdit*>(editor) != nullptr) {
                EXPECT_EQ(Reader(editor)->text(QAccessible::Name), c.captions[language]);
            }
        }
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_EQ(bench.OpenEditor(), nullptr);
    }
}

}  // namespace
}  // namespace z62
