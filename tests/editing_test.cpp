// Editing in the main window: undo and redo, whole channels with the
// clipboard, channel lists in and out, print to PDF, recent files, a dropped
// file, and the title's mark of unsaved changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <fstream>
#include <optional>

#include "config/channel_cells.h"
#include "config/channel_csv.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/freq_codec.h"
#include "main_window_bench.h"
#include "ui/channel_grid.h"
#include "ui/options_page.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;
using testing::WhenShown;

// The main window test with helpers that act as a user would. systemLocale is set before the base
// SetUp runs, so the window starts under en_US.UTF-8, whose texts the asserts compare against.
class EditingTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        systemLocale = "en_US.UTF-8";
        MainWindowTest::SetUp();
    }
    // The record the window edits. Changes made through it bypass the window, so the tests call
    // RefreshAll before the grid is expected to show them.
    ConfigRecord& Record() { return workspace.config.record; }
    // Same as the helper in the history tests: a used channel with its row completed the way the
    // grid completes it.
    void PutChannel(int n, std::uint32_t hz) {
        Record().chInfor[n].rxFreq = hz;
        StringGridAutoFullRow(Record(), n);
        SetChannelUsed(Record(), n, true);
    }
    // The window in front again, as after a dialog the user has closed.
    void Activate() {
        window->activateWindow();
        // Key events reach only the active window. qWaitForWindowActive fails the test if
        // activation does not come within its wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A channel typed into the grid, as a user types it.
    void TypeRxFrequency(int row, const char* text) {
        Activate();
        // Column 1 is the RX frequency, the column the asserts read back with item(row, 1).
        window->Grid->StringGrid1->setCurrentCell(row, 1);
        window->Grid->StringGrid1->setFocus();
        // The first digit opens the cell's editor, which takes the rest.
        QTest::keyClick(window->Grid->StringGrid1, text[0]);
        // The rest goes to whatever has focus now, which is the editor opened by the first digit;
        // Return commits the text.
        QTest::keyClicks(QApplication::focusWidget(), text + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A name typed into the grid's Name cell: Enter opens its editor, Enter ends it.
    void TypeName(int row, const QString& text) {
        Activate();
        window->Grid->StringGrid1->setCurrentCell(row, ColumnName);
        window->Grid->StringGrid1->setFocus();
        QTest::keyClick(window->Grid->StringGrid1, Qt::Key_Return);
        QWidget* editor = QApplication::focusWidget();
        // The characters are sent to the focused widget, so the test stops here unless Enter
        // really opened Edit_ChName.
        ASSERT_EQ(editor, window->Grid->Edit_ChName);
        for (const QChar c : text) {  // as an input method gives them, Chinese characters included
            // A key event with Key_unknown that carries only text, so characters with no key code
            // still arrive as typed text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The whole fixed-size name field, so the comparisons also see the bytes after a short name.
    std::string NameBytes(int n) { return std::string(Record().chInfor[n].name, sizeof Record().chInfor[n].name); }
    // The message the next command shows, answered with OK.
    void CatchMessage() {
        // Registers a handler for the next TUserWarnDlg. It stores the dialog's text in messages
        // and presses OK, so the command that showed the dialog can return.
        WhenShown("TUserWarnDlg", [this](QWidget* dialog) {
            messages << dialog->findChild<QLabel*>("WarnDlgText")->text();
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    }
    std::string Write(const char* name, const std::string& text) {
        const std::string file = (folder / name).string();
        // Binary mode keeps the "\n" line ends exactly as the test wrote them.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    bool SameChannel(int a, int b) {
        // Compares the whole ChInfor bytes, and separately compares the in-use state through
        // CheckChannelUsed.
        return std::memcmp(&Record().chInfor[a], &Record().chInfor[b], sizeof(ChInfor)) == 0 &&
               CheckChannelUsed(Record(), a) == CheckChannelUsed(Record(), b);
    }
};

// The channel list header the import and export use. It has 21 columns, and each data row below
// has 21 fields, most of them empty.
const char* kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

// Four steps of four kinds are taken, then undone in reverse order and redone by keyboard.
TEST_F(EditingTest, UndoAndRedoTakeBackACellAnOptionAReadAndAnImport) {
    ConnectRadio('B', true);
    TypeRxFrequency(14, "450");                                     // a cell
    ASSERT_TRUE(CheckChannelUsed(Record(), 14));
    window->Options->cbSQL->setFocus();                             // an option
    window->Options->cbSQL->setCurrentIndex(8);
    // CommitEdits takes the combo's value into the record, which the next assert reads.
    window->CommitEdits();
    ASSERT_EQ(Record().sql, 8);
    // The Read replaces the whole configuration with the radio's, so the channel typed at 14 is
    // gone.
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });  // a Read
    const std::uint32_t demoFirst = Record().chInfor[1].rxFreq;
    ASSERT_NE(demoFirst, 0u);
    ASSERT_FALSE(CheckChannelUsed(Record(), 14)) << "the radio's configuration, not the typed one";
    // One row at Location 71. With renumbering ticked it lands on channel 1, and channel 2 is
    // unused afterwards.
    const std::string list = Write("list.csv", std::string(kHeader) + "71,,446.093750,,,,,,,,,,FM,,,High,,,,,\n");
    window->askOtherFileName = [&](bool, const QString&, const QString&, const QString&) { return QString::fromStdString(list); };
    WhenShown("TImportCsvDlg", [](QWidget* dialog) {               // an import
        dialog->findChild<QCheckBox*>("cbRenumber")->setChecked(true);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->MenuFile_ImportCsv->trigger();
    ASSERT_EQ(Record().chInfor[1].rxFreq, 446093750u);
    ASSERT_FALSE(CheckChannelUsed(Record(), 2));

    // The first Undo takes back the import. The grid text is compared too, so the window must
    // refresh after Undo.
    window->MenuEdit_Undo->trigger();
    EXPECT_EQ(Record().chInfor[1].rxFreq, demoFirst);
    EXPECT_EQ(window->Grid->StringGrid1->item(1, 1)->text().toStdString(), HzToFreqText(demoFirst))
        << "the grid shows what was undone";
    // Undoing the Read brings back both the typed channel and sql 8.
    window->MenuEdit_Undo->trigger();
    EXPECT_EQ(Record().sql, 8);
    EXPECT_TRUE(CheckChannelUsed(Record(), 14));
    window->MenuEdit_Undo->trigger();
    EXPECT_EQ(Record().sql, 5);
    EXPECT_EQ(window->Options->cbSQL->currentIndex(), 5);
    window->MenuEdit_Undo->trigger();
    EXPECT_FALSE(CheckChannelUsed(Record(), 14));
    // At the first step, the menu item and the tool button are both disabled.
    EXPECT_FALSE(window->MenuEdit_Undo->isEnabled());
    EXPECT_FALSE(window->ToolButton_Undo->isEnabled());
    Activate();
    // Ctrl+Y and Ctrl+Shift+Z are both Redo: one redoes the cell, the other the option.
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_TRUE(CheckChannelUsed(Record(), 14));
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(Record().sql, 8);
    // A new change empties Redo.
    TypeRxFrequency(9, "460");
    // TypeRxFrequency records a new step, which empties Redo.
    EXPECT_FALSE(window->MenuEdit_Redo->isEnabled());
}

TEST_F(EditingTest, CopiedChannelsPasteBackTheSameAndGoToASpreadsheetAsColumns) {
    PutChannel(2, 446006250);
    PutChannel(3, 446018750);
    Record().chInfor[3].rxToneType = ToneCtcss;
    Record().chInfor[3].rxTone = 885;
    Record().chInfor[3].rxToneCheck = ToneCheckWord(ToneCtcss, 885);
    // Together with the tone fields, this makes channel 3 a row with a CTCSS tone the way the grid
    // would store it.
    Record().chInfor[3].chFlags1 = 2;  // decode by tone, as the grid sets it with a tone
    PutChannel(4, 439125000);
    Record().chInfor[4].txFreq = 431525000;
    // Fields the channel list's layout has no column for travel too.
    Record().chInfor[4].scrambler = 3;
    Record().chInfor[4].chFlags2 |= kFlags2Compander | kFlags2DcsEncrypt;
    Record().chInfor[2].chFlags1 |= 0x04;
    std::memcpy(Record().chInfor[2].name, "Gate", 4);
    window->RefreshAll();

    // Channels 2 to 4 are selected and copied, and later pasted at 10. SameChannel demands byte
    // equality, so the fields with no list column must come back too.
    window->Grid->SelectChannels({2, 3, 4});
    window->MenuEdit_Copy->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The plain text uses CRLF line ends. The header plus three channels gives four non-empty
    // lines.
    const QStringList lines = copied->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << copied->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith("Location\tName\tFrequency\t")) << "the header line, tab-separated";
    // Channel 3 has no name, so two tabs meet; the frequency is written with six decimals.
    EXPECT_TRUE(lines[2].startsWith("3\t\t446.018750\t"));
    // A text/csv flavour is offered beside the plain text, holding the same list with commas.
    EXPECT_TRUE(copied->data("text/csv").startsWith("Location,Name,Frequency,"));

    window->Grid->SelectChannels({10});
    window->MenuEdit_Paste->trigger();
    // A paste at channel 10 fills 10, 11 and 12 in order and selects them.
    for (int n : {2, 3, 4}) EXPECT_TRUE(SameChannel(n, n + 8)) << n;
    EXPECT_EQ(window->Grid->SelectedChannels(), (std::vector<int>{10, 11, 12}));
    // Channel 12 is the copy of 4. Its TX of 431525000 Hz shows in column 2 with five decimals.
    EXPECT_EQ(window->Grid->StringGrid1->item(12, 2)->text(), "431.52500");
    EXPECT_EQ(window->Grid->StringGrid1->item(10, ColumnName)->text(), "Gate");

    // Cut takes them out; Undo brings them back.
    window->MenuEdit_Cut->trigger();
    for (int n : {10, 11, 12}) EXPECT_FALSE(CheckChannelUsed(Record(), n));
    window->MenuEdit_Undo->trigger();
    for (int n : {2, 3, 4}) EXPECT_TRUE(SameChannel(n, n + 8)) << n;
}

// The same two rows are pasted, once with the tab-separated header and once without, and must land
// alike from channel 7.
TEST_F(EditingTest, RowsFromASpreadsheetWithAndWithoutTheirHeader) {
    const std::string row1 = "1\tPMR 1\t446.006250\t\t\t\t\t\t\t\t\t\tNFM\t\t\tLow\t\t\t\t\t";
    const std::string row2 = "2\tPMR 2\t446.018750\t\t\t\t\t\t\t\t\t\tNFM\t\t\tLow\t\t\t\t\t";
    std::string header = kHeader;
    std::replace(header.begin(), header.end(), ',', '\t');
    for (const std::string& text : {header + row1 + "\n" + row2 + "\n", row1 + "\n" + row2 + "\n"}) {
        // The configuration is reset before each round, so the second round does not see the first
        // round's channels.
        ResetConfig(workspace.config);
        window->RefreshAll();
        QApplication::clipboard()->setText(QString::fromStdString(text));
        window->Grid->SelectChannels({7});
        window->MenuEdit_Paste->trigger();
        EXPECT_EQ(Record().chInfor[7].rxFreq, 446006250u);
        EXPECT_EQ(Record().chInfor[8].rxFreq, 446018750u);
        // Five bytes are compared: "PMR 2" with no padding checked.
        EXPECT_EQ(std::string(Record().chInfor[8].name, 5), "PMR 2");
        EXPECT_FALSE(CheckChannelUsed(Record(), 9));
        // The row's Power field, Low, shows in column 5 of channel 8.
        EXPECT_EQ(window->Grid->StringGrid1->item(8, 5)->text(), "Low");
    }
}

// A paste is checked whole before it changes anything. One bad row means nothing is pasted, and
// the message names the line and the field.
TEST_F(EditingTest, APasteWithABadCellChangesNothingAndSaysWhere) {
    PutChannel(5, 446006250);
    window->RefreshAll();
    const ConfigRecord before = Record();
    // Comma-separated with no header. The second line's frequency text is the one the message must
    // quote.
    QApplication::clipboard()->setText("1,,446.006250\n2,,999.000000\n");
    window->Grid->SelectChannels({4});
    CatchMessage();
    window->MenuEdit_Paste->trigger();
    EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Nothing was pasted.")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Line 2, Frequency \"999.000000\"")) << messages[0].toStdString();
    // No step is recorded for a paste that changed nothing.
    EXPECT_FALSE(window->MenuEdit_Undo->isEnabled()) << "no step for a paste that changed nothing";
}

TEST_F(EditingTest, MoveUpAndDownSwapWithTheNeighbour) {
    PutChannel(1, 446006250);
    PutChannel(2, 446018750);
    window->RefreshAll();
    window->Grid->SelectChannels({2});
    Activate();
    // Ctrl+Up moves channel 2 up, and the selection follows it to 1.
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(Record().chInfor[1].rxFreq, 446018750u);
    EXPECT_EQ(Record().chInfor[2].rxFreq, 446006250u);
    EXPECT_EQ(window->Grid->SelectedChannels(), std::vector<int>{1}) << "the choice moves with the channel";
    // The first Move Down swaps back; the second moves 446018750 from 2 into the empty 3, leaving
    // 2 unused.
    window->MenuEdit_MoveDown->trigger();
    window->MenuEdit_MoveDown->trigger();
    EXPECT_EQ(Record().chInfor[1].rxFreq, 446006250u);
    EXPECT_EQ(Record().chInfor[3].rxFreq, 446018750u);
    EXPECT_FALSE(CheckChannelUsed(Record(), 2));
    // The grid redraws the moved row, with five decimals.
    EXPECT_EQ(window->Grid->StringGrid1->item(3, 1)->text(), "446.01875");
}

TEST_F(EditingTest, ImportWithALocationsFilterAndRenumbering) {
    const std::string list = Write("stock.csv", std::string(kHeader) +
                                                    "70,Marine,156.800000,,,,,,,,,,FM,,,High,,,,,\n"
                                                    "71,PMR 1,446.006250,,,,,,,,,,NFM,,,Low,,,,,\n"
                                                    "72,PMR 2,446.018750,,,,,,,,,,NFM,,,Low,,,,,\n");
    // askOtherFileName stands in for the file dialog. The test checks that it is an open, not a
    // save, with a filter that lists *.csv.
    window->askOtherFileName = [&](bool save, const QString& filter, const QString&, const QString&) {
        EXPECT_FALSE(save);
        EXPECT_TRUE(filter.contains("*.csv"));
        return QString::fromStdString(list);
    };
    // A list that is no list is refused in the dialog, which stays for a second try.
    WhenShown("TImportCsvDlg", [this](QWidget* dialog) {
        // "71-" is refused. The dialog stays open, so the same handler goes on to fix the field
        // and press OK again.
        dialog->findChild<QLineEdit*>("eLocations")->setText("71-");
        CatchMessage();
        dialog->findChild<QPushButton*>("OKBtn")->click();
        dialog->findChild<QLineEdit*>("eLocations")->setText("71-78");
        dialog->findChild<QCheckBox*>("cbRenumber")->setChecked(true);
        // A second handler, for the warnings the accepted import shows.
        CatchMessage();  // the import's warnings, as z62ctl gives them
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->MenuFile_ImportCsv->trigger();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Not a list of Locations"));
    // With 71-78 and renumbering, Location 70 is left out, 71 and 72 land on channels 1 and 2, and
    // the one warning names 73-78.
    EXPECT_EQ(messages[1], "Warnings:\nLocations 73-78 are in the list of locations but not in the file");
    EXPECT_EQ(Record().chInfor[1].rxFreq, 446006250u);
    EXPECT_EQ(Record().chInfor[2].rxFreq, 446018750u);
    EXPECT_FALSE(CheckChannelUsed(Record(), 3));

    // Without renumbering, Location 71 is no channel of the radio: every problem is listed, nothing changes.
    const ConfigRecord before = Record();
    WhenShown("TImportCsvDlg", [](QWidget* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    CatchMessage();
    window->MenuFile_ImportCsv->trigger();
    EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[2].contains("Line 2, Location \"70\"")) << messages[2].toStdString();
    EXPECT_TRUE(messages[2].contains("Line 4, Location \"72\""));
}

// An import with 80 bad rows: the problems in a scrollable list, in a box no taller than a
// small screen, copied whole by its Copy button, and in the words of the import dialog's
// own controls, never of z62ctl's options.
TEST_F(EditingTest, ManyImportProblemsShowInAListThatCanBeCopied) {
    std::string text = kHeader;
    for (int row = 1; row <= 80; ++row) text += std::to_string(16 + row) + ",CH,446.006250,,,,,,,,,,NFM,,,Low,,,,,\n";
    const std::string many = Write("many.csv", text);
    // A list whose header has no Location column, for the second half of the test.
    const std::string noLocation = Write("no-location.csv", "Name,Frequency\nPMR 1,446.006250\n");
    // Captured by reference, so setting chosen later points the next import at the other file.
    std::string chosen = many;
    window->askOtherFileName = [&](bool, const QString&, const QString&, const QString&) {
        return QString::fromStdString(chosen);
    };
    const ConfigRecord before = Record();
    QString whole, heading, listed, copied, described, listName;
    bool scrolls = false;
    int height = 0;
    std::optional<MessageKind> kind;
    WhenShown("TImportCsvDlg", [](QWidget* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    WhenShown("TUserWarnDlg", [&](QWidget* widget) {
        auto* box = static_cast<TUserWarnDlg*>(widget);
        whole = box->Text();
        heading = box->WarnDlgText->text();
        kind = box->Kind();
        height = box->height();
        // DetailList and CopyBtn are checked before use, because a box may be shown without them.
        if (box->DetailList) {
            listed = box->DetailList->toPlainText();
            scrolls = box->DetailList->verticalScrollBar()->maximum() > 0;
            EXPECT_TRUE(box->DetailList->isReadOnly());
            listName = QAccessible::queryAccessibleInterface(box->DetailList)->text(QAccessible::Name);
        }
        described = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        // The clipboard is cleared first, so copied holds only what the Copy button put there.
        QApplication::clipboard()->clear();
        if (box->CopyBtn) box->CopyBtn->click();
        copied = QApplication::clipboard()->text();
        box->OKBtn->click();
    });
    window->MenuFile_ImportCsv->trigger();

    EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0) << "nothing is imported";
    EXPECT_EQ(kind, MessageKind::Failure);
    EXPECT_FALSE(heading.contains('\n'));
    // The heading is one line; the whole text is the heading, a newline, then the list.
    EXPECT_TRUE(whole.startsWith(heading + "\n"));
    const QStringList lines = listed.split('\n');
    // One line per refused row: 80.
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines[0], "Line 2, Location \"17\": not a channel of the radio (1 - 16); leave this row out with the "
                        "Locations field, or tick \"Place on channels 1, 2, 3, …\"");
    EXPECT_TRUE(lines[79].startsWith("Line 81, Location \"96\"")) << lines[79].toStdString();
    EXPECT_TRUE(scrolls);
    EXPECT_LE(height, 640) << "the box fits a small screen";
    EXPECT_EQ(copied, whole);
    // No "--" anywhere, so no z62ctl option name is shown.
    EXPECT_FALSE(whole.contains("--")) << whole.toStdString();
    // A screen reader reads the whole message as the box comes up, and names the list by its heading.
    EXPECT_EQ(described, whole);
    EXPECT_EQ(listName, heading);

    // A list without Locations, placed by Location: the check box is named, not --renumber.
    chosen = noLocation;
    WhenShown("TImportCsvDlg", [](QWidget* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    CatchMessage();
    window->MenuFile_ImportCsv->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith("the header has no Location column; without it only \"Place on channels 1, 2, 3, …\" "
                                     "can place the rows"))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains("--"));
}

// "Place on channels 1, 2, 3, ..." puts new channels there: the busy inhibit
// and scrambler of the channels they replace do not stay with them.
TEST_F(EditingTest, RowsPlacedOnUsedChannelsKeepNothingOfTheOldChannels) {
    // Channels 1 and 2 (430025000 and 430050000 Hz) get carrier busy inhibit and scrambler 4
    // before the import replaces them.
    for (int n = 1; n <= 2; ++n) {
        PutChannel(n, 430000000u + 25000u * n);
        Record().chInfor[n].chFlags1 = kFlags1BusyInhibitCarrier;
        Record().chInfor[n].scrambler = 4;
    }
    window->RefreshAll();
    const std::string list = Write("pmr.csv", std::string(kHeader) + "71,PMR 1,446.006250,,,,,,,,,,NFM,,,Low,,,,,\n"
                                                                     "72,PMR 2,446.018750,,,,,,,,,,NFM,,,Low,,,,,\n");
    window->askOtherFileName = [&](bool, const QString&, const QString&, const QString&) { return QString::fromStdString(list); };
    WhenShown("TImportCsvDlg", [](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("cbRenumber")->setChecked(true);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    window->MenuFile_ImportCsv->trigger();
    for (int n = 1; n <= 2; ++n) {
        // The two imported rows: 446006250 and 446006250+12500 = 446018750.
        EXPECT_EQ(Record().chInfor[n].rxFreq, 446006250u + 12500u * static_cast<unsigned>(n - 1)) << n;
        // The grid shows OFF for both fields, so the replaced channels' values were not kept.
        EXPECT_EQ(window->Grid->StringGrid1->item(n, ColumnBusyInhibit)->text(), "OFF") << n;
        EXPECT_EQ(window->Grid->StringGrid1->item(n, ColumnScrambler)->text(), "OFF") << n;
    }
}

TEST_F(EditingTest, ExportsTheChannelListAndThePrintedPage) {
    PutChannel(1, 446006250);
    window->RefreshAll();
    const std::string csv = (folder / "out.csv").string();
    const std::string pdf = (folder / "page").string();  // the extension is added
    window->askOtherFileName = [&](bool save, const QString& filter, const QString&, const QString&) {
        EXPECT_TRUE(save);
        // Each export asks once; the filter decides whether the csv path or the pdf path is
        // returned.
        return QString::fromStdString(filter.contains("*.pdf") ? pdf : csv);
    };
    window->MenuFile_ExportCsv->trigger();
    window->MenuFile_ExportPdf->trigger();
    std::ifstream list(csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    // The file must equal ExportChannelsCsv for the same state, byte for byte.
    EXPECT_EQ(text, ExportChannelsCsv(workspace.config));
    QFile page(QString::fromStdString(pdf + ".pdf"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Every PDF file begins with "%PDF-".
    EXPECT_TRUE(page.read(5) == "%PDF-");
}

// A name typed into the grid is an edit like any other: the title marks it,
// Save keeps it in the file, Undo and Redo take it back and bring it again,
// and the channel list carries it out and in. A name the file cannot keep
// changes nothing.
TEST_F(EditingTest, ATypedChannelNameIsSavedUndoneExportedAndImported) {
    PutChannel(2, 446006250);
    window->RefreshAll();
    const std::string saved = (folder / "names.Kvf").string();
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(saved); };
    // After a successful save the title shows the file name with no asterisk.
    ASSERT_TRUE(window->MenuFile_SaveClick());
    ASSERT_EQ(window->windowTitle(), "Z62 - names.Kvf");

    TypeName(2, "中继台");
    // The three characters are stored as these six bytes, the full length of the name field.
    EXPECT_EQ(NameBytes(2), "\xD6\xD0\xBC\xCC\xCC\xA8");
    EXPECT_EQ(window->windowTitle(), "Z62 - names.Kvf *");
    ASSERT_TRUE(window->MenuFile_SaveClick());
    EXPECT_EQ(window->windowTitle(), "Z62 - names.Kvf");
    ConfigState file;
    ASSERT_TRUE(LoadConfigFile(saved, file));
    // The saved file holds the same six name bytes.
    EXPECT_EQ(std::string(file.record.chInfor[2].name, 6), NameBytes(2));

    // Too long for the file: refused in its editor; Escape leaves all as it was.
    TypeName(2, "Gate 22");
    // "Gate 22" is seven bytes, one more than the field holds. The editor keeps the text and shows
    // sRefusal.
    EXPECT_EQ(window->Grid->Edit_ChName->text(), "Gate 22");
    EXPECT_TRUE(window->Grid->sRefusal->isVisible());
    EXPECT_TRUE(window->Grid->sRefusal->text().contains("at most 6 bytes")) << window->Grid->sRefusal->text().toStdString();
    // Escape drops the edit, so the name, the title and the history stay as they were.
    QTest::keyClick(window->Grid->Edit_ChName, Qt::Key_Escape);
    EXPECT_EQ(NameBytes(2), "\xD6\xD0\xBC\xCC\xCC\xA8");
    EXPECT_EQ(window->windowTitle(), "Z62 - names.Kvf");

    TypeName(2, "Gate 2");
    EXPECT_EQ(NameBytes(2), "Gate 2");
    // Undo goes back to the saved name, so the title loses its asterisk.
    window->MenuEdit_Undo->trigger();
    EXPECT_EQ(NameBytes(2), "\xD6\xD0\xBC\xCC\xCC\xA8");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, ColumnName)->text(), "中继台");
    EXPECT_EQ(window->windowTitle(), "Z62 - names.Kvf") << "back as saved";
    window->MenuEdit_Redo->trigger();
    EXPECT_EQ(NameBytes(2), "Gate 2");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, ColumnName)->text(), "Gate 2");

    // Out to a channel list and into a new configuration.
    const std::string csv = (folder / "names.csv").string();
    window->askOtherFileName = [&](bool, const QString&, const QString&, const QString&) { return QString::fromStdString(csv); };
    window->MenuFile_ExportCsv->trigger();
    std::ifstream list(csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n2,Gate 2,446.006250,"), std::string::npos) << text;
    // New asks about the name typed since the save, and DontSaveBtn discards it.
    ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");  // the name typed since the save
    window->MenuFile_New->trigger();
    ASSERT_FALSE(CheckChannelUsed(Record(), 2));
    WhenShown("TImportCsvDlg", [](QWidget* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    // The csv path is still what askOtherFileName returns. Without renumbering, Location 2 lands
    // on channel 2 with its name.
    window->MenuFile_ImportCsv->trigger();
    EXPECT_EQ(NameBytes(2), "Gate 2");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, ColumnName)->text(), "Gate 2");
}

TEST_F(EditingTest, TheTitleMarksChangesUntilSaveAndRecentFilesSurviveARestart) {
    EXPECT_EQ(window->windowTitle(), "Z62");
    TypeRxFrequency(1, "446");
    EXPECT_EQ(window->windowTitle(), "Z62 *");
    const std::string saved = (folder / "mine.Kvf").string();
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(saved); };
    window->MenuFile_Save->trigger();
    EXPECT_EQ(window->windowTitle(), "Z62 - mine.Kvf");
    window->Options->cbSQL->setFocus();
    window->Options->cbSQL->setCurrentIndex(1);
    window->CommitEdits();
    // The option change marks the title.
    EXPECT_EQ(window->windowTitle(), "Z62 - mine.Kvf *");
    window->MenuEdit_Undo->trigger();
    // Undo returns to the saved state, so the title is as it was right after Save.
    EXPECT_EQ(window->windowTitle(), "Z62 - mine.Kvf") << "back as saved";

    // A second file opened, then a restart: both are offered, the newest first.
    ConfigState other;
    ResetConfig(other);
    const std::string second = (folder / "other.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(second, other));
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(second)));
    EXPECT_EQ(window->windowTitle(), "Z62 - other.Kvf");
    // close asks nothing and succeeds, because other.Kvf is unchanged since it was opened.
    ASSERT_TRUE(window->close()) << "nothing to save, nothing asked";
    window.reset();

    const std::filesystem::path settingsFile = workspace.settingsFile;
    // A fresh Workspace that keeps only the settings file, so the recent list can only come from
    // that file.
    workspace = Workspace{};
    workspace.settingsFile = settingsFile;
    StartUp(workspace);
    window = std::make_unique<TForm1>(workspace);
    const QList<QAction*> recent = window->MenuFile_Recent->actions();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_TRUE(recent[0]->text().endsWith("other.Kvf"));
    EXPECT_TRUE(recent[1]->text().endsWith("mine.Kvf"));

    // A file gone since is taken off the list, with a message.
    std::filesystem::remove(saved);
    CatchMessage();
    // recent[1] is mine.Kvf, removed just before.
    recent[1]->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(saved)));
    EXPECT_EQ(window->MenuFile_Recent->actions().size(), 1);
    ConfigState stored;
    ProgramSettings settings;
    // The settings file is read back to show that the removed file is also gone from what is
    // stored.
    ReadSettingsFile(workspace.settingsFile, stored, settings);
    EXPECT_EQ(settings.recentFiles, std::vector<std::string>{second});
}

// A value the cell editor refused is not carried past by a command: Save, Write
// and closing stop, the editor keeps the text, and nothing is saved or sent.
TEST_F(EditingTest, ARefusedValueInItsEditorStopsTheCommands) {
    // The editor refuses 145.5, so channel 3 stays unused and the text stays in the open editor.
    TypeRxFrequency(3, "145.5");
    ASSERT_FALSE(CheckChannelUsed(Record(), 3));
    QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "145.5");

    bool asked = false;
    window->askFileName = [&](bool, const QString&) {
        asked = true;
        return QString::fromStdString((folder / "never.Kvf").string());
    };
    EXPECT_FALSE(window->MenuFile_SaveClick());
    EXPECT_FALSE(asked) << "no save dialog while the editor holds a refused value";
    // Write must return without opening its dialog.
    window->MenuEdit_Write->trigger();  // no programming dialog opens: the test would hang on it
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(editor->text(), "145.5");
    EXPECT_FALSE(std::filesystem::exists(folder / "never.Kvf"));

    // Escape restores the old value. With no refused text left, Save goes on to ask for a file
    // name.
    QTest::keyClick(editor, Qt::Key_Escape);  // the old value back: commands run again
    window->MenuFile_SaveClick();
    EXPECT_TRUE(asked);
}

TEST_F(EditingTest, AConfigurationDroppedOnTheWindowOpens) {
    ConfigState dropped;
    ResetConfig(dropped);
    dropped.record.sql = 2;
    // The extension in capitals is still accepted.
    const std::string file = (folder / "dropped.KVF").string();
    ASSERT_TRUE(SaveConfigFile(file, dropped));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // The drop only schedules the open, so events are processed before the state is checked.
    QApplication::processEvents();  // the file opens once the drop has ended
    EXPECT_EQ(Record().sql, 2);
    EXPECT_EQ(window->CurrentFile().toStdString(), file);

    QMimeData text;
    // A .txt URL is refused at drag enter; the file does not need to exist for that.
    text.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "notes.txt").string()))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(EditingTest, TheRowKeysBelongToTheChannelPage) {
    PutChannel(1, 446006250);
    window->RefreshAll();
    window->Grid->StringGrid1->setCurrentCell(1, 1);
    window->PageControl_Home->setCurrentWidget(window->TabSheet_Option);
    Activate();
    window->Options->cbSQL->setFocus();
    // Delete on the combo and Ctrl+X must not clear channel 1, the grid's current cell, while the
    // options page is shown.
    QTest::keyClick(window->Options->cbSQL, Qt::Key_Delete);
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(CheckChannelUsed(Record(), 1)) << "Del on the options page must not clear a channel out of sight";
    // Delete is disabled on the options page and enabled again on the channel page.
    EXPECT_FALSE(window->MenuEdit_Delete->isEnabled());
    window->PageControl_Home->setCurrentWidget(window->TabSheet_ChInfo);
    EXPECT_TRUE(window->MenuEdit_Delete->isEnabled());
}

}  // namespace
}  // namespace z62
