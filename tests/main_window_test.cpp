// The main window through its widgets: start-up, the language switch, the file
// commands, closing, and a read and a write against a simulated radio.
#include <QAccessible>
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMenuBar>
#include <QTimer>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/freq_codec.h"
#include "config/texts.h"
#include "link/password_dlgs.h"
#include "link/port_dlg.h"
#include "service/alignment_file.h"
#include "main_window_bench.h"
#include "modal_helpers.h"
#include "temp_folder.h"
#include "ui/channel_grid.h"
#include "ui/main_window.h"
#include "ui/options_page.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;
using testing::MainWindowTest;
using testing::WhenShown;

// Every text the window shows, to compare before and after a language switch.
QStringList AllTexts(TForm1& window) {
    // Texts are gathered in a fixed order, so two lists from the same window compare entry by
    // entry. Equality therefore means that every text came back in its place, not only the same
    // set of texts.
    QStringList texts;
    texts << window.windowTitle();
    // Only the menu bar's menus and their direct items are gathered; deeper submenus are not
    // walked.
    for (QAction* action : window.menuBar()->actions()) {
        texts << action->text();
        if (action->menu())
            for (QAction* item : action->menu()->actions()) texts << item->text();
    }
    // Tool buttons show pictures, so their tips carry their words. Because QToolButton is also a
    // QAbstractButton, their text is gathered again below.
    for (QToolButton* button : window.findChildren<QToolButton*>()) texts << button->toolTip();
    texts << window.PageControl_Home->tabText(0) << window.PageControl_Home->tabText(1);
    for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
    for (QComboBox* box : window.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    for (QAbstractButton* box : window.findChildren<QAbstractButton*>()) texts << box->text();
    // Row 0 of the grid holds the column headings. Only cells that exist are read, so a missing
    // item is skipped instead of being dereferenced.
    for (int column = 0; column < 12; ++column)
        if (auto* item = window.Grid->StringGrid1->item(0, column)) texts << item->text();
    return texts;
}

// The fixture starts with no settings file and a zh_CN desktop, so everything here is the first
// start in Simplified Chinese. StartUp must already have written the settings file.
TEST_F(MainWindowTest, FirstStartOnASimplifiedChineseDesktopWithTheDefaultBand) {
    EXPECT_TRUE(std::filesystem::exists(workspace.settingsFile));
    EXPECT_EQ(window->windowTitle(), "Z62");
    EXPECT_EQ(window->MenuFile->title(), "文件(&F)");
    // The band is shown with five decimals on each side, so 400000000 Hz reads 400.00000.
    EXPECT_EQ(window->sFreqBand->text(), "400.00000-480.00000");
    EXPECT_EQ(window->sLastWriteTime->text(), "-") << "never written to a radio";
    EXPECT_EQ(workspace.config.bandSelect, 3);
    EXPECT_TRUE(window->MenuLanguage_Chs->isChecked());
    EXPECT_FALSE(window->MenuLanguage_En->isChecked());
    EXPECT_EQ(window->MenuEdit_Read->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_EQ(window->MenuEdit_Write->shortcut(), QKeySequence("Ctrl+W"));
    // Channel numbers in column 0 take two digits, while the address book's row 16 shows plain 16.
    EXPECT_EQ(window->Grid->StringGrid1->item(1, 0)->text(), "01");
    EXPECT_EQ(window->sgD_AddrBook->item(16, 0)->text(), "16");
}

TEST_F(MainWindowTest, LanguageSwitchChangesEveryTextAndComesBackExactly) {
    // The second page and voice 2 are chosen before the first capture, so the test can show that
    // both survive the switches.
    window->PageControl_Home->setCurrentIndex(1);
    workspace.config.record.voice = 2;
    window->RefreshAll();
    const QStringList simplified = AllTexts(*window);
    // Each language button names its language in its own words, in every language.
    const auto languageTips = [&] {
        return QStringList{window->ToolButton2->toolTip(), window->ToolButton3->toolTip(), window->ToolButton5->toolTip()};
    };
    const QStringList tips = {"简体中文", "繁體中文", "English"};
    EXPECT_EQ(languageTips(), tips);
    // ToolButton5 is the English button, as the tips list above shows: its third entry is
    // "English".
    window->ToolButton5->click();  // English
    EXPECT_EQ(languageTips(), tips);
    EXPECT_EQ(window->MenuFile->title(), "&File");
    EXPECT_EQ(window->PageControl_Home->tabText(1), "Optional Features");
    EXPECT_EQ(window->ToolButton_Read->toolTip(), "Read from radio");
    EXPECT_TRUE(window->MenuLanguage_En->isChecked());
    EXPECT_FALSE(window->MenuLanguage_Chs->isChecked());
    EXPECT_EQ(window->PageControl_Home->currentIndex(), 1) << "the page stays";
    // The voice combo keeps the same entry across the switch and shows it in the new language; for
    // voice 2 that entry reads "English".
    EXPECT_EQ(window->Options->cbVoice->currentText(), "English") << "the selection stays";
    EXPECT_NE(AllTexts(*window), simplified);
    // Traditional Chinese is chosen through the menu this time, so the menu path of the switch is
    // covered too.
    window->MenuLanguage_Cht->trigger();
    EXPECT_EQ(window->MenuFile_Open->text(), "打開(&O)");
    // ToolButton2 switches back to Simplified Chinese. The window must then show exactly the texts
    // of the first capture, and the stored language is 1.
    window->ToolButton2->click();
    EXPECT_EQ(AllTexts(*window), simplified);
    EXPECT_EQ(workspace.config.language, 1);
}

// The tool buttons show only pictures: a screen reader says their menu item's
// words, the same words as their tips, in the language of the moment.
TEST_F(MainWindowTest, ToolButtonsAreNamedByTheirMenuItems) {
    // Reads the name a screen reader would announce for the widget through Qt's accessibility
    // interface.
    const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    // The whole check runs once in each language, so the names have to follow a switch and not
    // just be right at start-up.
    for (QAction* language : {window->MenuLanguage_En, window->MenuLanguage_Chs, window->MenuLanguage_Cht}) {
        language->trigger();
        const std::pair<QToolButton*, QAction*> buttons[] = {
            {window->ToolButton_New, window->MenuFile_New},   {window->ToolButton_Open, window->MenuFile_Open},
            {window->ToolButton_Save, window->MenuFile_Save}, {window->ToolButton_Undo, window->MenuEdit_Undo},
            {window->ToolButton_Redo, window->MenuEdit_Redo}, {window->ToolButton_Read, window->MenuEdit_Read},
            {window->ToolButton_Write, window->MenuEdit_Write}};
        for (const auto& [button, item] : buttons) {
            // The expected words come from MenuPath over the item's text. They must hold no
            // mnemonic marker such as the "(&O)" of "打開(&O)", or a screen reader would read the
            // marker aloud.
            const QString words = QString::fromStdString(MenuPath({item->text().toStdString()}));
            EXPECT_FALSE(words.contains('&') || words.contains('(')) << words.toStdString();
            EXPECT_EQ(name(button), words) << button->objectName().toStdString();
            EXPECT_EQ(button->toolTip(), words) << button->objectName().toStdString();
        }
        // Each language button says the language it switches to, in that language.
        EXPECT_EQ((QStringList{name(window->ToolButton2), name(window->ToolButton3), name(window->ToolButton5)}),
                  (QStringList{"简体中文", "繁體中文", "English"}));
    }
}

// The squelch level a configuration file holds.
int SquelchIn(const std::string& file) {
    // Gives -1 when the file cannot be loaded. That value is not among the squelch values expected
    // below, so a missing or broken file fails the comparison.
    ConfigState state;
    return LoadConfigFile(file, state) ? state.record.sql : -1;
}

// Closing, New and Open with and without unsaved changes, and each answer to the
// question: the window holds a.Kvf (squelch 5 on disk), changed to squelch 8.
// Save writes a.Kvf without a dialog; Cancel stops the command; without changes
// nothing is asked.
TEST_F(MainWindowTest, TheSaveQuestionOnlyWithChangesAndItsThreeAnswers) {
    // b holds squelch 2, which tells a carried-out Open apart from the window's own 5 or 8.
    const std::string a = (folder / "a.Kvf").string(), b = (folder / "b.Kvf").string();
    ConfigState other;
    ResetConfig(other);
    other.record.sql = 2;
    ASSERT_TRUE(SaveConfigFile(b, other));
    struct Command {
        const char* name;
        std::function<bool()> run;  // whether the command was carried out
    };
    // Each command reports whether it was carried out: Close when the window is no longer visible,
    // New when there is no current file and the squelch is 5, and Open when b is the current file
    // with its squelch of 2.
    const Command commands[] = {
        {"Close", [&] { return window->close() && !window->isVisible(); }},
        {"New", [&] {
             window->ToolButton_New->click();
             return window->CurrentFile().isEmpty() && workspace.config.record.sql == 5;
         }},
        {"Open", [&] {
             window->MenuFile_Open->trigger();
             return window->CurrentFile().toStdString() == b && workspace.config.record.sql == 2;
         }},
    };
    struct Answer {
        const char* button;  // nullptr: nothing changed, so nothing may be asked
        bool carriedOut;
        int squelchInA;
    };
    // The cases are: Save writes 8 into a and carries on; Don't Save leaves a at 5 and carries on;
    // Cancel leaves a at 5 and stops; with no change the command runs and a stays 5.
    const Answer answers[] = {{"SaveBtn", true, 8}, {"DontSaveBtn", true, 5}, {"CancelBtn", false, 5}, {nullptr, true, 5}};
    for (const Command& command : commands)
        for (const Answer& answer : answers) {
            const std::string label = std::string(command.name) + " / " + (answer.button ? answer.button : "unchanged");
            // Each case gets a new window, because the Close case leaves the last one closed.
            // Replacing the pointer destroys the previous window.
            window = std::make_unique<TForm1>(workspace);
            window->show();
            // a is saved with squelch 5 and opened, so the window starts each case with a current
            // file and no changes.
            workspace.config.record.sql = 5;
            ASSERT_TRUE(SaveConfigFile(a, workspace.config));
            ASSERT_TRUE(window->OpenFile(QString::fromStdString(a)));
            if (answer.button) {
                workspace.config.record.sql = 8;
                window->RefreshAll();
                // The asterisk in the title is the window's mark of unsaved changes, and it must
                // be there before the command runs.
                ASSERT_EQ(window->windowTitle(), "Z62 - a.Kvf *");
            }
            QStringList dialogs;
            window->askFileName = [&](bool save, const QString&) {
                dialogs << (save ? "save" : "open");
                // A save dialog would get an empty name, as if cancelled, but the check below
                // expects none at all. An open dialog gets b.
                return save ? QString() : QString::fromStdString(b);
            };
            QString asked;
            WhenShown("TMyWarnDlg_3", [&](QWidget* question) {
                asked = question->findChild<QLabel*>("Label1")->text();
                // In the unchanged case no question may appear. Should one appear anyway, Cancel
                // is pressed, so the command's result and the asked text both show the error.
                question->findChild<QPushButton*>(answer.button ? answer.button : "CancelBtn")->click();
            });
            EXPECT_EQ(command.run(), answer.carriedOut) << label;
            // Called after every case, so that a handler waiting for a question that never came
            // cannot answer a dialog in the next case.
            testing::ForgetPendingAnswers();
            // The question names the current file; with no changes it must not have been shown at
            // all, so asked stays empty.
            EXPECT_EQ(asked, answer.button ? QString("是否保存对 a.Kvf 的更改？") : QString()) << label;
            EXPECT_EQ(SquelchIn(a), answer.squelchInA) << label;
            // Only a carried-out Open asks for a file name. Saving from the question writes to a,
            // the current file, without a dialog.
            const QStringList expectedDialogs =
                std::string(command.name) == "Open" && answer.carriedOut ? QStringList{"open"} : QStringList{};
            EXPECT_EQ(dialogs, expectedDialogs) << label << ": Save asks for no name";
            if (!answer.carriedOut) {
                EXPECT_EQ(workspace.config.record.sql, 8) << label << ": the changes stay";
            }
        }
}

// Save writes to the current file without a dialog; without one it asks, as
// Save As always does; Save As then makes the new file the current one.
TEST_F(MainWindowTest, SaveWritesToTheCurrentFileAndSaveAsAsks) {
    QStringList asked;
    QString answer;
    window->askFileName = [&](bool save, const QString& start) {
        asked << QString(save ? "save " : "open ") + start;
        return answer;
    };
    // The name is given without an extension. The title then reads first.Kvf, so the extension is
    // added before writing.
    const QString first = QString::fromStdString((folder / "first").string());  // the extension is added
    answer = first;
    EXPECT_TRUE(window->MenuFile_SaveClick());
    // With no current file the save dialog starts from an empty path.
    EXPECT_EQ(asked, QStringList{"save "}) << "no file yet: Save asks";
    EXPECT_EQ(window->windowTitle(), "Z62 - first.Kvf");

    asked.clear();
    workspace.config.record.sql = 8;
    window->RefreshAll();
    EXPECT_TRUE(window->MenuFile_SaveClick());
    EXPECT_EQ(asked, QStringList{}) << "Save writes to the current file";
    EXPECT_EQ(SquelchIn(first.toStdString() + ".Kvf"), 8);
    EXPECT_EQ(window->windowTitle(), "Z62 - first.Kvf");

    workspace.config.record.sql = 7;
    window->RefreshAll();
    // An empty name stands for a cancelled dialog. Save As returns false, nothing is written and
    // the title keeps its asterisk.
    answer.clear();  // Save As cancelled: nothing written, still changed
    EXPECT_FALSE(window->MenuFile_SaveAsClick());
    // Save As starts from the current file's full name, extension included.
    EXPECT_EQ(asked, QStringList{"save " + first + ".Kvf"}) << "Save As suggests the current file";
    EXPECT_EQ(window->windowTitle(), "Z62 - first.Kvf *");
    answer = QString::fromStdString((folder / "second.Kvf").string());
    EXPECT_TRUE(window->MenuFile_SaveAsClick());
    EXPECT_EQ(SquelchIn((folder / "second.Kvf").string()), 7);
    // first.Kvf keeps the 8 of the earlier Save while second.Kvf gets the 7, so Save As wrote only
    // to the new file.
    EXPECT_EQ(SquelchIn(first.toStdString() + ".Kvf"), 8) << "the first file stays as it was saved";
    EXPECT_EQ(window->CurrentFile(), answer);
    EXPECT_EQ(window->windowTitle(), "Z62 - second.Kvf");
}

// Ctrl+Tab and Ctrl+PageDown show the next page and Ctrl+PageUp the previous
// one, wherever the focus is: in the grid, in an open cell editor (whose value
// is stored first) or on the options page. The focus goes to the page shown.
TEST_F(MainWindowTest, CtrlTabAndCtrlPageKeysSwitchThePages) {
    // The window has to be active for key presses sent to the focus widget to reach the window's
    // shortcuts.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Grid->StringGrid1->setFocus();
    QTabWidget* pages = window->PageControl_Home;
    // The key goes to whatever widget has the focus at that moment, so each press also tests the
    // focus the previous switch left behind.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); };
    const auto focusOn = [](QWidget* page) {
        return QApplication::focusWidget() != nullptr && page->isAncestorOf(QApplication::focusWidget());
    };
    struct Step {
        Qt::Key key;
        QWidget* page;
    };
    // There are two pages, so each key sent twice returns to the channel page. After all six steps
    // the grid itself has the focus again.
    const Step steps[] = {
        {Qt::Key_Tab, window->TabSheet_Option},      {Qt::Key_Tab, window->TabSheet_ChInfo},
        {Qt::Key_PageDown, window->TabSheet_Option}, {Qt::Key_PageDown, window->TabSheet_ChInfo},
        {Qt::Key_PageUp, window->TabSheet_Option},   {Qt::Key_PageUp, window->TabSheet_ChInfo},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(pages->currentWidget(), step.page) << step.page->objectName().toStdString();
        EXPECT_TRUE(focusOn(step.page)) << step.page->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), window->Grid->StringGrid1);

    // Typed on the current cell: the first character opens the editor.
    const auto typeIntoGrid = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    };
    // A value the channel cannot take keeps its editor and the page.
    window->Grid->StringGrid1->setCurrentCell(4, 1);
    typeIntoGrid("1.5");
    ASSERT_EQ(window->Grid->Edit_ChFreq->text(), "1.5");
    ASSERT_TRUE(window->Grid->Edit_ChFreq->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(pages->currentWidget(), window->TabSheet_ChInfo);
    // The refused value keeps the channel page current and shows the refusal label; Escape then
    // drops the edit, so the next typing opens a new one.
    EXPECT_TRUE(window->Grid->sRefusal->isVisible());
    QTest::keyClick(window->Grid->Edit_ChFreq, Qt::Key_Escape);

    // The band's lower edge is in band, so it is a value the channel can take; with the default
    // band it is 400000000 Hz. HzToFreqText turns it into the text a user would type.
    const std::uint32_t inBand = workspace.config.curBandMin;
    typeIntoGrid(QString::fromStdString(HzToFreqText(inBand)));
    ASSERT_TRUE(window->Grid->Edit_ChFreq->hasFocus());
    press(Qt::Key_PageDown);
    EXPECT_EQ(pages->currentWidget(), window->TabSheet_Option);
    EXPECT_EQ(workspace.config.record.chInfor[4].rxFreq, inBand) << "the open edit is stored first";
    EXPECT_FALSE(window->Grid->Edit_ChFreq->isVisible());
}

// Tab past the grid's last cell, or Shift+Tab before its first, goes on to a
// control the user can see, never to the window's hidden focus sink.
TEST_F(MainWindowTest, TabOutOfTheGridLandsOnAVisibleControl) {
    // Row 0 and column 0 hold headings and channel numbers, so (1,1) is the first cell the
    // keyboard can reach and the last row and column are the last one.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableWidget* grid = window->Grid->StringGrid1;
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        grid->setFocus();
        if (forward)
            grid->setCurrentCell(grid->rowCount() - 1, grid->columnCount() - 1);
        else
            grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, grid);
        EXPECT_NE(focus, window->bHide);
        // A width above 1 also rules out any 1x1 focus sink besides bHide.
        EXPECT_GT(focus->width(), 1);
    }
}

// The window opens with the keyboard in the grid, on channel 1's frequency:
// typing edits at once, and a screen reader starts at the channels.
TEST_F(MainWindowTest, TheWindowOpensWithTheKeyboardInTheGrid) {
    // Row 1 is channel 1, and ColumnRxFreq is its receive frequency column.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->Grid->StringGrid1);
    EXPECT_EQ(window->Grid->StringGrid1->currentRow(), 1);
    EXPECT_EQ(window->Grid->StringGrid1->currentColumn(), ColumnRxFreq);
}

// The keys every desktop program has for its files, pressed on the window.
TEST_F(MainWindowTest, TheFileKeys) {
    // A file is opened first, so that Ctrl+S has a current file and must write without a dialog.
    // An empty name from askFileName makes Save As and Open stop at their dialogs.
    const std::string saved = (folder / "keys.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(saved, workspace.config));
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(saved)));
    QStringList asked;
    window->askFileName = [&](bool save, const QString&) {
        asked << (save ? "save" : "open");
        return QString();
    };
    window->Grid->StringGrid1->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    workspace.config.record.sql = 8;
    window->RefreshAll();
    // The key goes to the grid, not the window, so the shortcut has to work while the grid has the
    // focus.
    QTest::keySequence(window->Grid->StringGrid1, QKeySequence("Ctrl+S"));
    EXPECT_EQ(SquelchIn(saved), 8);
    EXPECT_EQ(asked, QStringList{});
    QTest::keySequence(window->Grid->StringGrid1, QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(asked, QStringList{"save"});
    // The data was just saved, so Ctrl+O asks no save question before its open dialog.
    QTest::keySequence(window->Grid->StringGrid1, QKeySequence("Ctrl+O"));
    EXPECT_EQ(asked, (QStringList{"save", "open"}));
    // New empties the current file and brings back the default squelch of 5.
    QTest::keySequence(window->Grid->StringGrid1, QKeySequence("Ctrl+N"));
    EXPECT_TRUE(window->CurrentFile().isEmpty());
    EXPECT_EQ(workspace.config.record.sql, 5);
}

// Where each file dialog starts, and the name it suggests: the folder of the
// file last chosen, the current file for Save As, the exports beside the
// current file; the folder is still there after a restart.
TEST_F(MainWindowTest, FileDialogsStartInTheFolderLastUsed) {
    // The expected starts, in order, are: Open with nothing chosen yet starts empty; Save As
    // starts on the current file in/a.Kvf; both exports start beside the new current file b.Kvf in
    // out; after New, with no file, the export still starts in out; Open and Import CSV start in
    // out, the folder last used.
    std::filesystem::create_directories(folder / "in");
    std::filesystem::create_directories(folder / "out");
    const QString in = QString::fromStdString((folder / "in").string());
    const QString out = QString::fromStdString((folder / "out").string());
    ConfigState file = workspace.config;  // the window's own stays as it is
    ASSERT_TRUE(SaveConfigFile((folder / "in" / "a.Kvf").string(), file));
    QStringList starts;
    QString answer;
    window->askFileName = [&](bool, const QString& start) {
        starts << start;
        return answer;
    };
    window->askOtherFileName = [&](bool, const QString&, const QString&, const QString& start) {
        starts << start;
        return QString();
    };
    answer = in + "/a.Kvf";
    window->MenuFile_Open->trigger();
    answer = out + "/b.Kvf";
    // Save As with out/b.Kvf is what moves the folder last used from in to out.
    window->MenuFile_SaveAs->trigger();
    window->MenuFile_ExportCsv->trigger();
    window->MenuFile_ExportPdf->trigger();
    window->MenuFile_New->trigger();  // no file: the exports start in the folder last used
    window->MenuFile_ExportCsv->trigger();
    answer.clear();
    window->MenuFile_Open->trigger();
    window->MenuFile_ImportCsv->trigger();
    EXPECT_EQ(starts, (QStringList{QString(), in + "/a.Kvf", out + "/channels.csv", out + "/configuration.pdf",
                                   out + "/channels.csv", out, out}));

    // A new Workspace started from the same settings file shows that the folder was written at
    // close and is read back at the next start.
    ASSERT_TRUE(window->close());
    Workspace next;
    next.settingsFile = workspace.settingsFile;
    StartUp(next);
    EXPECT_EQ(next.settings.lastFolder, out.toStdString()) << "kept in the settings file";
}

// The real file dialogs: the configuration file type in the three languages,
// and Save As with the current file's name chosen in its folder.
TEST_F(MainWindowTest, TheFileDialogsFilterAndSuggestion) {
    const std::string current = (folder / "current.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(current, workspace.config));
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(current)));
    struct Seen {
        QStringList filters, selected;
        QString folder;
    };
    // A timer polls every 20 ms for the modal file dialog, records what it shows and rejects it.
    // The timer fires inside the dialog's own event loop while open() is blocked. It is destroyed
    // when the lambda returns, so it cannot touch a later dialog.
    const auto seenIn = [](const std::function<void()>& open) {
        Seen seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                seen = {dialog->nameFilters(), dialog->selectedFiles(), dialog->directory().absolutePath()};
                dialog->reject();
            }
        });
        poll.start(20);
        open();
        return seen;
    };
    // Both Chinese languages use the same filter text; only English differs.
    const std::pair<QAction*, const char*> languages[] = {{window->MenuLanguage_En, "Z62 configuration (*.Kvf)"},
                                                          {window->MenuLanguage_Chs, "Z62 配置文件 (*.Kvf)"},
                                                          {window->MenuLanguage_Cht, "Z62 配置文件 (*.Kvf)"}};
    for (const auto& [language, filter] : languages) {
        language->trigger();
        EXPECT_EQ(seenIn([&] { window->MenuFile_Open->trigger(); }).filters, QStringList{filter});
    }
    // The loop ended in Traditional Chinese, so Save As shows that language's filter.
    const Seen saveAs = seenIn([&] { window->MenuFile_SaveAs->trigger(); });
    EXPECT_EQ(saveAs.filters, QStringList{"Z62 配置文件 (*.Kvf)"});
    // The dialog starts in the current file's folder with the current file already selected.
    EXPECT_EQ(saveAs.folder.toStdString(), folder.path().string());
    EXPECT_EQ(saveAs.selected, QStringList{QString::fromStdString(current)});
}

TEST_F(MainWindowTest, SaveThenOpenByteForByte) {
    // Channel 2 at 446006250 Hz, shown as 446.00625, gives the saved record a used channel besides
    // the defaults.
    workspace.config.record.chInfor[2].rxFreq = 446006250;
    StringGridAutoFullRow(workspace.config.record, 2);
    SetChannelUsed(workspace.config.record, 2, true);
    window->RefreshAll();
    const std::string name = (folder / "radio").string();  // the extension is added
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(name); };
    ASSERT_TRUE(window->MenuFile_SaveClick());
    ASSERT_TRUE(std::filesystem::exists(name + ".Kvf"));
    const ConfigRecord saved = workspace.config.record;

    ResetConfig(workspace.config);
    // The band is moved to 136-174 MHz, so the band shown after opening must come from the file
    // and not from memory.
    workspace.config.curBandMin = 136000000;
    workspace.config.curBandMax = 174000000;
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(name + ".Kvf"); };
    ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");  // the configuration was replaced here, unsaved
    window->MenuFile_OpenClick();
    // memcmp compares every byte of the record, padding included, so anything the file did not
    // bring back fails here.
    EXPECT_EQ(0, std::memcmp(&workspace.config.record, &saved, sizeof saved));
    EXPECT_EQ(window->sFreqBand->text(), "400.00000-480.00000");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, 1)->text(), "446.00625");
}

// Notes the text of the next message box and closes it.
void NoteNextMessage(QStringList& messages) {
    // The handler keeps a reference to the caller's list, so the list must outlive the next
    // message box.
    WhenShown("TUserWarnDlg", [&messages](QWidget* message) {
        messages.push_back(message->findChild<QLabel*>("WarnDlgText")->text());
        message->findChild<QPushButton*>("OKBtn")->click();
    });
}

TEST_F(MainWindowTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    const std::string name = (folder / "radio.Kvf").string();
    testing::WriteAll(name, "the old file");
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(name); };
    NoteNextMessage(messages);
    {
        // The limit holds only inside this block, so the check of the old file below reads it
        // without the limit.
        testing::FullDisk full(1000);
        EXPECT_FALSE(window->MenuFile_SaveClick());
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(name)));
    // The message must hold the path and the system's text for EFBIG, the error the save is
    // expected to end with under this limit.
    EXPECT_TRUE(messages[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << messages[0].toStdString();
    // The old file keeps its content, so a failed save never leaves a cut-short file behind.
    EXPECT_EQ(testing::ReadText(name), "the old file");
}

TEST_F(MainWindowTest, OpeningAFileThatCannotBeReadSaysSoAndChangesNothing) {
    workspace.config.record.sql = 6;
    const std::string name = (folder / "missing.Kvf").string();
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString(name); };
    // Don't Save answers the save question if one is asked, so the open goes on to read the
    // missing file.
    ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");
    NoteNextMessage(messages);
    window->MenuFile_OpenClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(name)));
    // The squelch set before stays, so a failed open leaves the configuration in memory as it was.
    EXPECT_EQ(workspace.config.record.sql, 6);
}

// A file of another size (a half-copied backup, an alignment file) is not opened
// at all: nothing of it mixes into what was open, and the title keeps its name.
TEST_F(MainWindowTest, AFileOfAnotherSizeIsRefusedAndKeepsWhatWasOpen) {
    workspace.config.record.sql = 6;
    const std::string good = (folder / "good.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(good, workspace.config));
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(good)));
    const ConfigRecord before = workspace.config.record;
    const QString title = window->windowTitle();
    // Sizes above, below and at zero, each filled with the same byte value. The message must name
    // the actual size next to 3030, the size of a configuration file.
    for (const int size : {2000, 164, 0}) {
        const std::string name = (folder / ("other" + std::to_string(size) + ".Kvf")).string();
        testing::WriteAll(name, std::string(static_cast<std::size_t>(size), '\x11'));
        window->askFileName = [&](bool, const QString&) { return QString::fromStdString(name); };
        messages.clear();
        NoteNextMessage(messages);
        window->MenuFile_OpenClick();
        ASSERT_EQ(messages.size(), 1) << size;
        // The window speaks Simplified Chinese here.
        EXPECT_EQ(messages[0].toStdString(), "无法读取文件 " + name + "：这不是配置文件：它有 " + std::to_string(size) +
                                                 " 字节，配置文件有 3030 字节");
        // Only kConfigRecordSize bytes are compared: the part of the configuration a file can
        // change.
        EXPECT_EQ(std::memcmp(&workspace.config.record, &before, kConfigRecordSize), 0) << size;
        EXPECT_EQ(window->windowTitle(), title);
    }
}

// z62 FILE.kvfa: the file goes to the alignment dialog behind the access code,
// never into the configuration; a wrong code or a file of another size changes nothing.
TEST_F(MainWindowTest, AnAlignmentFileFromOutsideOpensBehindTheAccessCode) {
    // Point 1's powerHigh of 99 makes the file's alignment differ from the workspace's, so loading
    // it shows in the comparison.
    AlignmentRecord file{};
    ResetAlignment(file, 136000000, 174000000);
    file.points[1].powerHigh = 99;
    const std::string name = (folder / "cal.kvfa").string();
    ASSERT_TRUE(SaveAlignmentFile(name, file));
    testing::WriteAll(folder / "short.kvfa", std::string(100, '\x11'));
    const AlignmentRecord before = workspace.alignment;
    const ConfigState config = workspace.config;
    // Sets up the next password dialog to receive the code and OK. It must be called before each
    // OpenFileFromOutside, because each open asks again.
    const auto answer = [](const char* code) {
        WhenShown("TPasswordDlg", [code](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("eInput"), code);
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    };
    const auto sameAlignment = [&](const AlignmentRecord& expected) {
        return std::memcmp(AlignmentBytes(workspace.alignment), AlignmentBytes(expected), kAlignmentRecordSize) == 0;
    };

    answer("kxrang");  // another tool's code: nothing opens
    window->OpenFileFromOutside(QString::fromStdString(name));
    EXPECT_TRUE(sameAlignment(before));

    answer("kx4417");
    NoteNextMessage(messages);
    window->OpenFileFromOutside(QString::fromStdString((folder / "short.kvfa").string()));
    ASSERT_EQ(messages.size(), 1);
    // The 100-byte file is refused with a message that must name 164, and the alignment in memory
    // stays as before.
    EXPECT_TRUE(messages[0].contains("164")) << messages[0].toStdString();
    EXPECT_TRUE(sameAlignment(before));

    bool dialogShown = false;
    answer("kx4417");
    WhenShown("TAdjustmentDlg", [&](QWidget* dialog) {
        dialogShown = true;
        EXPECT_TRUE(sameAlignment(file)) << "the dialog opens with the file loaded";
        // The dialog is rejected, so nothing is accepted from it. The configuration and its band
        // are then checked as unchanged.
        static_cast<QDialog*>(dialog)->reject();
    });
    window->OpenFileFromOutside(QString::fromStdString(name));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(std::memcmp(&workspace.config.record, &config.record, kConfigRecordSize), 0);
    EXPECT_EQ(workspace.config.curBandMin, config.curBandMin);
    EXPECT_EQ(workspace.config.curBandMax, config.curBandMax);
}

TEST_F(MainWindowTest, SaveWithASaveThatFailsKeepsTheWindowOpen) {
    workspace.config.record.sql = 8;
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString((folder / "full.Kvf").string()); };
    // Save is chosen in the question, and the save then fails under the size limit, which must
    // stop the close.
    ClickWhenShown("TMyWarnDlg_3", "SaveBtn");
    bool closed = true;
    {
        testing::FullDisk full(1000);
        NoteNextMessage(messages);
        closed = window->close();
    }
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(workspace.config.record.sql, 8);
}

// Changes that have no file yet: Save asks for one, and a cancelled save dialog cancels the close.
TEST_F(MainWindowTest, SaveInTheQuestionWithoutAFileAsksForOne) {
    workspace.config.record.sql = 8;
    // With no current file, Save in the question opens the save dialog, and the empty name here
    // cancels it.
    window->askFileName = [](bool, const QString&) { return QString(); };  // Save, then the save dialog is cancelled
    QString asked;
    WhenShown("TMyWarnDlg_3", [&](QWidget* question) {
        asked = question->findChild<QLabel*>("Label1")->text();
        question->findChild<QPushButton*>("SaveBtn")->click();
    });
    EXPECT_FALSE(window->close());
    // With no current file the question names the current configuration instead of a file.
    EXPECT_EQ(asked, "是否保存对当前配置的更改？");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(workspace.config.record.sql, 8);

    // The settings file is removed first, so its presence after the close shows that the close
    // wrote it.
    std::filesystem::remove(workspace.settingsFile);
    window->askFileName = [&](bool, const QString&) { return QString::fromStdString((folder / "kept.Kvf").string()); };
    ClickWhenShown("TMyWarnDlg_3", "SaveBtn");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(std::filesystem::exists(folder / "kept.Kvf"));
    EXPECT_TRUE(std::filesystem::exists(workspace.settingsFile)) << "closing writes the settings";
    // The window is released here, so TearDown, which checks for a window, does not close it
    // again.
    window.reset();
}

TEST_F(MainWindowTest, ClosingWritesTheSettings) {
    // English is stored as language 0.
    window->ToolButton5->click();
    // The settings file is removed, so the one read back below is the one written when the window
    // closed.
    std::filesystem::remove(workspace.settingsFile);
    EXPECT_TRUE(window->close());
    window.reset();
    ConfigState stored;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(workspace.settingsFile, stored, settings).state, SettingsRead::Read);
    EXPECT_EQ(stored.language, 0);
}

TEST_F(MainWindowTest, ASimulatedRadioLeavesTheStoredPortAlone) {
    ConnectRadio();
    // With a simulated radio, the stored port 3 must come through the close unchanged, and the
    // simulated device's path must not be written as the first port's device.
    workspace.simulatedRadio = true;
    workspace.storedComPort = 3;
    window->RefreshAll();
    EXPECT_TRUE(window->StatusBar1->currentMessage().contains(QString::fromStdString(radioPath)));
    EXPECT_TRUE(window->close());
    window.reset();
    ConfigState stored;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(workspace.settingsFile, stored, settings).state, SettingsRead::Read);
    EXPECT_EQ(stored.comPort, 3);
    EXPECT_EQ(settings.ports[0], "") << "the simulated radio's device is not written";
}

TEST_F(MainWindowTest, ReadAndWriteThroughTheProgrammingDialog) {
    ConnectRadio('S');
    workspace.config.previewBeforeWrite = false;  // the write as it is without its preview
    workspace.config.record.chInfor[4].rxFreq = 439500000;
    StringGridAutoFullRow(workspace.config.record, 4);
    SetChannelUsed(workspace.config.record, 4, true);
    workspace.config.record.tot = 300;
    window->RefreshAll();
    RunRadioThroughTheDialog([&] { window->ToolButton_Write->click(); });
    // The success names the backup of what the radio held before.
    ASSERT_EQ(messages.size(), 1);
    // A successful write shows two lines: the word for success, then the backup path after its
    // label. The path is checked as a regular file on disk.
    const QStringList lines = messages[0].split('\n');
    ASSERT_EQ(lines.size(), 2) << messages[0].toStdString();
    EXPECT_EQ(lines[0], "成功");
    const QString backupSaved = "对讲机原数据已备份：";
    ASSERT_TRUE(lines[1].startsWith(backupSaved)) << lines[1].toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(lines[1].mid(backupSaved.size()).toStdString()));

    // The configuration is reset before the read, so the channel, the time-out and the last write
    // time can only come from the radio.
    ResetConfig(workspace.config);
    window->RefreshAll();
    EXPECT_EQ(window->Grid->StringGrid1->item(4, 1)->text(), "");
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(window->Grid->StringGrid1->item(4, 1)->text(), "439.50000");
    EXPECT_EQ(window->Options->cbTOT->currentText(), "300");
    // The write before the read gives the radio a last write time, so the read replaces the "-" of
    // a radio never written.
    EXPECT_NE(window->sLastWriteTime->text(), "-");
}

// `z62 FILE.Kvf`: the file opens as File > Open opens it; one that cannot be read
// says so, and the window starts empty.
TEST_F(MainWindowTest, AFileGivenAtStartOpens) {
    ConfigState state;
    ResetConfig(state);
    state.record.chInfor[2].rxFreq = 446006250;
    StringGridAutoFullRow(state.record, 2);
    SetChannelUsed(state.record, 2, true);
    const std::string name = (folder / "given.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(name, state));
    // OpenFile is the path taken for a file named on the command line.
    window->OpenFile(QString::fromStdString(name));
    EXPECT_EQ(window->Grid->StringGrid1->item(2, 1)->text(), "446.00625");

    ResetConfig(workspace.config);
    window->RefreshAll();
    NoteNextMessage(messages);
    window->OpenFile(QString::fromStdString((folder / "missing.Kvf").string()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("missing.Kvf"));
    // The configuration was reset before the failed open, so channel 2 stays unused and the window
    // stays empty.
    EXPECT_FALSE(CheckChannelUsed(workspace.config.record, 2));
}

// The simulated radio of `z62 --simulated-radio`: a first Read fills the grid and the options page.
TEST_F(MainWindowTest, ReadingTheDemoRadioFillsTheGrid) {
    ConnectRadio('S', true);
    RunRadioThroughTheDialog([&] { window->ToolButton_Read->click(); });
    // The demo radio starts with channels and options of its own, so a single read shows them in
    // the grid and on the options page.
    ASSERT_EQ(messages, QStringList{"成功"});
    QTableWidget* grid = window->Grid->StringGrid1;
    EXPECT_EQ(grid->item(3, 1)->text(), "439.12500");
    EXPECT_EQ(grid->item(3, 2)->text(), "431.52500");
    EXPECT_EQ(grid->item(5, 3)->text(), "D754I");
    EXPECT_EQ(grid->item(10, 1)->text(), "477.00000");
    EXPECT_EQ(grid->item(11, 1)->text(), "");
    EXPECT_EQ(window->Options->cbSQL->currentText(), "3");
    EXPECT_EQ(window->Options->cbTOT->currentText(), "120");
    EXPECT_TRUE(window->Options->cSaving->isChecked());
    EXPECT_EQ(window->sLastWriteTime->text(), "2026-11-28  16:42");
}

// A read's success is told once the programming dialog has gone and the grid shows what was read.
TEST_F(MainWindowTest, TheSuccessMessageComesAfterTheGridShowsWhatWasRead) {
    ConnectRadio('S', true);
    QString cellWhenTold;
    // The second function runs while the message is on screen, so the cell it reads shows what the
    // grid held at that moment.
    RunRadioThroughTheDialog([&] { window->ToolButton_Read->click(); },
                             [&] { cellWhenTold = window->Grid->StringGrid1->item(3, 1)->text(); });
    ASSERT_EQ(messages, QStringList{"成功"});
    // One message, shown with no programming dialog still visible.
    EXPECT_EQ(overProgramDialog, QList<bool>{false});
    EXPECT_EQ(cellWhenTold, "439.12500");
}

// A first start takes the desktop's language and keeps following it; a
// settings file keeps the language it holds.
TEST(FirstStartTest, TheDesktopsLanguage) {
    // The test uses the read button's tip, text 247 of the main family, in each language to see
    // which language the window started in.
    const TextEntry& readText = RowsOf(TextFamily::Main).entries[247];
    struct Case {
        const char* locale;
        const char* storedLanguage;  // nullptr: no settings file yet
        const char* expected;
        int storedAfter;
    };
    // Without a settings file the desktop's locale decides and kLanguageOfTheSystem is stored. "C"
    // falls back to English. A stored 1 (Simplified) or 0 (English) wins over the locale and is
    // stored again unchanged.
    const Case cases[] = {
        {"en_US.UTF-8", nullptr, readText.english, kLanguageOfTheSystem},
        {"zh_TW.UTF-8", nullptr, readText.traditional, kLanguageOfTheSystem},
        {"zh_CN.UTF-8", nullptr, readText.simplified, kLanguageOfTheSystem},
        {"C", nullptr, readText.english, kLanguageOfTheSystem},
        {"en_US.UTF-8", "1", readText.simplified, 1},
        {"zh_CN.UTF-8", "0", readText.english, 0},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        Workspace workspace;
        workspace.settingsFile = folder / "_config.ini";
        workspace.systemLocale = c.locale;
        workspace.locatePort = [](int) { return std::string(); };
        // Writes a minimal INI file holding only the language key under [config].
        if (c.storedLanguage) testing::WriteAll(workspace.settingsFile, std::string("[config]\nLanguage=") + c.storedLanguage + "\n");
        StartUp(workspace);
        {
            TForm1 window(workspace);
            EXPECT_EQ(window.ToolButton_Read->toolTip().toStdString(), c.expected) << c.locale;
            // The three checked states are summed as integers, so exactly one item must be
            // checked.
            const int checked = window.MenuLanguage_En->isChecked() + window.MenuLanguage_Chs->isChecked() +
                                window.MenuLanguage_Cht->isChecked();
            EXPECT_EQ(checked, 1) << c.locale << ": the language in use is checked";
            // FormDestroy runs inside this block, before the window is destroyed and before the
            // settings file is read back below.
            window.FormDestroy();
        }
        ConfigState stored;
        ProgramSettings settings;
        ASSERT_EQ(ReadSettingsFile(workspace.settingsFile, stored, settings).state, SettingsRead::Read);
        EXPECT_EQ(stored.language, c.storedAfter) << c.locale;
    }
}

TEST_F(MainWindowTest, AFailedReadChangesNothingOnScreen) {
    // Only COM1 can lead to a radio in the fixture, and no radio was connected here, so the read
    // cannot connect.
    workspace.config.comPort = 3;  // nothing there
    workspace.config.autoSearchPort = false;
    workspace.config.record.sql = 2;
    window->RefreshAll();
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
    ASSERT_EQ(messages.size(), 1);
    // The message starts with the Chinese for "cannot connect", and the squelch set before stays.
    EXPECT_TRUE(messages[0].startsWith("无法连接"));
    EXPECT_EQ(workspace.config.record.sql, 2);
}

TEST_F(MainWindowTest, PortDialogAutoSearchBoxAndCancel) {
    ConnectRadio();
    workspace.config.autoSearchPort = true;
    workspace.config.comPort = 5;
    // The port list comes from scanning the workspace's ports, which finds the served radio on
    // COM1.
    TCommunicationPort dialog(workspace, [this] { return ScanWorkspacePorts(workspace); }, window.get());
    EXPECT_EQ(workspace.config.comPort, 5) << "the stored port stays until OK";
    // rbCOM is indexed from 0, so rbCOM[0] is COM1. While auto search is on, it is checked and
    // cannot be changed.
    EXPECT_TRUE(dialog.rbCOM[0]->isChecked()) << "the first port found is shown";
    EXPECT_FALSE(dialog.rbCOM[0]->isEnabled());
    EXPECT_TRUE(dialog.rbCOM[0]->text().contains(QString::fromStdString(radioPath)));
    dialog.cAutoSeachPort->click();
    EXPECT_FALSE(workspace.config.autoSearchPort);
    EXPECT_TRUE(dialog.rbCOM[0]->isEnabled());
    // With the search off, only found ports can be chosen: COM1 is enabled and COM2 is not.
    EXPECT_FALSE(dialog.rbCOM[1]->isEnabled());
    dialog.CancelBtn->click();
    EXPECT_FALSE(workspace.config.autoSearchPort) << "the search choice is not undone by Cancel";
    EXPECT_EQ(workspace.config.comPort, 5);
}

// The cable is not plugged in yet: the program starts and ends without touching
// the stored port, so that the radio is found on it once the cable is there.
TEST_F(MainWindowTest, TheStoredPortSurvivesAStartWithoutItsDevice) {
    // The fixture's window is released so that StartUp can run again on the same workspace with
    // the settings file written below.
    window.reset();
    // Port 3 has no device, since the fixture's locatePort gives a path only for port 1.
    testing::WriteAll(workspace.settingsFile, "[config]\nPort=3\nAutoSeachPort=0\nLanguage=0\n");
    StartUp(workspace);
    EXPECT_EQ(workspace.config.comPort, 3);
    {
        TForm1 started(workspace);
        ASSERT_TRUE(started.FormDestroy());
    }
    ConfigState stored;
    ProgramSettings settings;
    ASSERT_EQ(ReadSettingsFile(workspace.settingsFile, stored, settings).state, SettingsRead::Read);
    EXPECT_EQ(stored.comPort, 3);
}

TEST_F(MainWindowTest, PortDialogOkTakesTheCheckedPortAndCancelDoesNot) {
    workspace.config.autoSearchPort = false;
    workspace.config.comPort = 1;
    // Ports 1 and 4 are found, so rbCOM[3] (COM4) is enabled and rbCOM[2] (COM3) is not.
    const auto found = [] { return std::vector<int>{1, 4}; };
    {
        TCommunicationPort dialog(workspace, found, window.get());
        EXPECT_TRUE(dialog.rbCOM[3]->isEnabled());
        EXPECT_FALSE(dialog.rbCOM[2]->isEnabled());
        dialog.rbCOM[3]->click();
        dialog.CancelBtn->click();
        EXPECT_EQ(workspace.config.comPort, 1);
    }
    TCommunicationPort dialog(workspace, found, window.get());
    dialog.rbCOM[3]->click();
    dialog.OKBtn->click();
    EXPECT_EQ(workspace.config.comPort, 4);
}

TEST_F(MainWindowTest, PasswordDialogs) {
    TSetPasswordDlg typed(workspace, window.get());
    typed.show();
    // Thirteen characters are typed and the box keeps the first twelve, which OK then stores as
    // the access password.
    QTest::keyClicks(typed.eInput, "1234567890123");
    EXPECT_EQ(typed.eInput->text(), "123456789012");
    typed.OKBtn->click();
    EXPECT_STREQ(workspace.config.record.accessPassword, "123456789012");

    TNewPasswordDlg fresh(workspace, window.get());
    fresh.show();
    QTest::keyClicks(fresh.eInput, "abc");
    // The confirmation differs from the first entry in its last letter, so OK must refuse and
    // leave the stored password empty.
    QTest::keyClicks(fresh.eSureInput, "abd");
    WhenShown("TUserWarnDlg", [this](QWidget* message) {
        messages.push_back(message->findChild<QLabel*>("WarnDlgText")->text());
        message->findChild<QPushButton*>("OKBtn")->click();
    });
    fresh.OKBtn->click();
    EXPECT_EQ(messages, QStringList{"两次输入不同"});
    EXPECT_STREQ(workspace.config.record.newRadioPassword, "");
    // The dialog stays open with both boxes as typed, so that the second one can be corrected.
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.result(), QDialog::Rejected);
    EXPECT_EQ(fresh.eInput->text(), "abc");
    EXPECT_EQ(fresh.eSureInput->text(), "abd");
    fresh.eSureInput->setText("abc");
    WhenShown("TUserWarnDlg", [this](QWidget* message) {
        messages.push_back(message->findChild<QLabel*>("WarnDlgText")->text());
        message->findChild<QPushButton*>("OKBtn")->click();
    });
    fresh.OKBtn->click();
    // Once the two entries match, OK shows the confirmation message, closes the dialog and stores
    // the new password.
    EXPECT_EQ(messages, (QStringList{"两次输入不同", "确定"}));
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_STREQ(workspace.config.record.newRadioPassword, "abc");

    TNewPasswordDlg again(workspace, window.get());
    again.show();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    // The box gets the focus before it is checked, so that moving the focus to eInput afterwards
    // counts as the box losing it.
    again.cbWriteWithNewPD->setFocus();
    again.cbWriteWithNewPD->setChecked(true);
    EXPECT_EQ(workspace.config.record.writeWithNewPassword, 0) << "stored when the box loses the focus";
    again.eInput->setFocus();
    EXPECT_EQ(workspace.config.record.writeWithNewPassword, 1);
}

TEST_F(MainWindowTest, TheBackupReadBackAndPreviewItemsAreKeptInTheSettingsFile) {
    // All three items are checked by default.
    EXPECT_TRUE(window->MenuPort_Backup->isChecked());
    EXPECT_TRUE(window->MenuPort_Verify->isChecked());
    EXPECT_TRUE(window->MenuPort_Preview->isChecked());
    // Each call reads the settings file back from disk, so what is compared is what was written,
    // not what is in memory.
    const auto stored = [&] {
        ConfigState state;
        ProgramSettings settings;
        EXPECT_EQ(ReadSettingsFile(workspace.settingsFile, state, settings).state, SettingsRead::Read);
        return std::tuple{state.backupBeforeWrite, state.verifyAfterWrite, state.previewBeforeWrite};
    };
    window->MenuPort_Backup->trigger();
    EXPECT_EQ(stored(), std::tuple(false, true, true)) << "kept at once, not only at the end";
    window->MenuPort_Verify->trigger();
    EXPECT_EQ(stored(), std::tuple(false, false, true));
    window->MenuPort_Preview->trigger();
    EXPECT_EQ(stored(), std::tuple(false, false, false));

    // The next start shows them as they were left.
    Workspace next;
    next.settingsFile = workspace.settingsFile;
    StartUp(next);
    // The restarted window must show the three items as they were left. Triggering two of them
    // writes true for Backup and Preview while Verify stays false.
    TForm1 restarted(next);
    EXPECT_FALSE(restarted.MenuPort_Backup->isChecked());
    EXPECT_FALSE(restarted.MenuPort_Verify->isChecked());
    EXPECT_FALSE(restarted.MenuPort_Preview->isChecked());
    restarted.MenuPort_Backup->trigger();
    restarted.MenuPort_Preview->trigger();
    EXPECT_EQ(stored(), std::tuple(true, false, true));
}

TEST_F(MainWindowTest, OpenABackupStartsInTheBackupFolder) {
    // The backup folder does not exist yet when Open Backup is chosen.
    workspace.config.backupFolder = (folder / "backups").string();
    QString asked;
    window->askFileName = [&](bool save, const QString& start) {
        EXPECT_FALSE(save);
        asked = start;
        return QString();
    };
    window->MenuFile_OpenBackup->trigger();
    EXPECT_EQ(asked.toStdString(), (folder / "backups").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "backups")) << "made, so that the dialog can start there";
}

}  // namespace
}  // namespace z62
