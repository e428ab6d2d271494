// What the user typed is never lost: every command that reads or replaces the
// configuration first stores the open cell editor and the option being
// changed, also when the window is not the active one (as right after a
// prompt closes, before the window manager has activated the window again).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "main_window_bench.h"
#include "ui/channel_grid.h"
#include "ui/options_page.h"
#include "unprivileged_user.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;

class CommitPointTest : public testing::MainWindowTest {
protected:
    QPoint CellCentre(int row, int column) const {
        QTableWidget* grid = window->Grid->StringGrid1;
        return grid->visualItemRect(grid->item(row, column)).center();
    }
    // A first click chooses the cell, a second click opens its editor; on the
    // current cell of the focused grid the first click is already the second.
    void OpenCell(int row, int column) {
        if (!window->isActiveWindow()) {  // the click brings the window to the front first
            QApplication::setActiveWindow(window.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        QTest::mouseClick(window->Grid->StringGrid1->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        if (QApplication::focusWidget() == window->Grid->StringGrid1)
            QTest::mouseClick(window->Grid->StringGrid1->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    // Opens a cell's editor with the mouse and types into it, without Enter.
    void TypeIntoCell(int row, int column, const QString& text) {
        OpenCell(row, column);
        ASSERT_TRUE(window->Grid->Edit_ChFreq->isVisible());
        QTest::keyClicks(window->Grid->Edit_ChFreq, text);
    }
    // Another window comes to the front: the editor keeps its text and stores
    // nothing, and moving the focus inside our window sends no focus events now.
    void AnotherWindowInFront() {
        other.show();
        other.activateWindow();  // also after a dialog of the window has just closed
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(window->isActiveWindow());
    }
    // Closes the window as the user does: Save in the question, then the file's name.
    ConfigState CloseSavingAs(const std::filesystem::path& file) {
        window->askFileName = [&](bool, const QString&) { return QString::fromStdString(file.string()); };
        ClickWhenShown("TMyWarnDlg_3", "SaveBtn");
        EXPECT_TRUE(window->close());
        window.reset();
        return Saved(file);
    }
    ConfigState Saved(const std::filesystem::path& file) {
        ConfigState state;
        EXPECT_TRUE(LoadConfigFile(file, state)) << file;
        return state;
    }

    QWidget other;
};

// The path a user takes: type 450 into channel 3, close the window, answer Yes, save.
TEST_F(CommitPointTest, CloseThenYesSavesTheValueBeingTyped) {
    TypeIntoCell(3, 1, "450");
    AnotherWindowInFront();
    const ConfigState saved = CloseSavingAs(folder / "closing.Kvf");
    EXPECT_TRUE(CheckChannelUsed(saved.record, 3));
    EXPECT_EQ(saved.record.chInfor[3].rxFreq, 450000000u);
}

TEST_F(CommitPointTest, CloseThenYesSavesTheOptionBeingChanged) {
    window->PageControl_Home->setCurrentWidget(window->TabSheet_Option);
    QComboBox* squelch = window->Options->cbSQL;
    squelch->setFocus();
    ASSERT_EQ(squelch->currentIndex(), 5);
    QTest::keyClick(squelch, Qt::Key_Down);
    AnotherWindowInFront();
    EXPECT_EQ(CloseSavingAs(folder / "closing.Kvf").record.sql, 6);
}

// Each command stores the typed value before it acts, window active or not.
TEST_F(CommitPointTest, EveryCommandStoresTheValueBeingTyped) {
    struct Case {
        const char* command;
        std::function<void()> run;
    };
    const auto file = folder / "saved.Kvf";
    const Case cases[] = {
        {"Save", [&] {
             window->askFileName = [&](bool, const QString&) { return QString::fromStdString(file.string()); };
             window->ToolButton_Save->click();
         }},
        {"Open, cancelled", [&] {
             window->askFileName = [](bool, const QString&) { return QString(); };
             ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");  // the typed value is a change
             window->ToolButton_Open->click();
         }},
        {"language switch", [&] { window->ToolButton5->click(); }},
        {"Write", [&] {
             ConnectRadio();
             ClickWhenShown("TWritePreviewDlg", "WriteBtn");  // the preview, then the write
             RunRadioThroughTheDialog([&] { window->ToolButton_Write->click(); });
         }},
    };
    for (const Case& c : cases) {
        ResetConfig(workspace.config);
        window->RefreshAll();
        TypeIntoCell(3, 1, "450");
        AnotherWindowInFront();
        c.run();
        EXPECT_TRUE(CheckChannelUsed(workspace.config.record, 3)) << c.command;
        EXPECT_EQ(workspace.config.record.chInfor[3].rxFreq, 450000000u) << c.command;
        EXPECT_FALSE(window->Grid->Edit_ChFreq->isVisible()) << c.command;
        EXPECT_EQ(window->focusWidget(), window->Grid->StringGrid1) << c.command;
    }
    // The Write sent it to the radio, too: a Read brings it back.
    ResetConfig(workspace.config);
    RunRadioThroughTheDialog([&] { window->ToolButton_Read->click(); });
    for (QString& message : messages) message = message.section('\n', 0, 0);  // the write's names its backup below
    EXPECT_EQ(messages, (QStringList{"SUCCESS", "SUCCESS"}));
    EXPECT_EQ(workspace.config.record.chInfor[3].rxFreq, 450000000u);
}

// New clears what was being typed with the rest; nothing of it comes back.
TEST_F(CommitPointTest, NewDoesNotBringAnOpenEditBack) {
    TypeIntoCell(2, 1, "440");
    AnotherWindowInFront();
    ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");  // the typed value is a change, set aside here
    window->ToolButton_New->click();
    EXPECT_FALSE(window->Grid->Edit_ChFreq->isVisible());
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    OpenCell(5, 1);
    QTest::keyClick(window->Grid->Edit_ChFreq, Qt::Key_Escape);
    window->Grid->CommitEdit();
    for (int n = 1; n <= kChannelCount; ++n) EXPECT_FALSE(CheckChannelUsed(workspace.config.record, n)) << n;
}

TEST_F(CommitPointTest, NewShowsTheChannelPage) {
    window->PageControl_Home->setCurrentWidget(window->TabSheet_Option);
    window->MenuFile_New->trigger();  // nothing changed: nothing asked
    EXPECT_EQ(window->PageControl_Home->currentWidget(), window->TabSheet_ChInfo);
    EXPECT_EQ(window->focusWidget(), window->Grid->StringGrid1);
}

// Tab in any cell editor ends the edit and leaves the focus in the grid, one cell further on.
TEST_F(CommitPointTest, TabInEveryKindOfCellEditorStaysInTheGrid) {
    workspace.config.record.chInfor[1].rxFreq = 440000000;
    StringGridAutoFullRow(workspace.config.record, 1);
    SetChannelUsed(workspace.config.record, 1, true);
    window->RefreshAll();
    for (const int column : {1, 3, 5}) {  // the frequency editor, the tone box, a drop-down list
        OpenCell(1, column);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, window->Grid->StringGrid1) << column;
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->Grid->StringGrid1) << column;
        EXPECT_FALSE(editor->isVisible()) << column;
        EXPECT_EQ(window->Grid->StringGrid1->currentColumn(), column + 1) << column;
    }
}

// Tab ends the edit and moves on in the grid, which keeps the focus for the next digits.
TEST_F(CommitPointTest, TabInACellEditorStaysInTheGrid) {
    TypeIntoCell(1, 1, "440");
    QTest::keyClick(window->Grid->Edit_ChFreq, Qt::Key_Tab);
    EXPECT_EQ(workspace.config.record.chInfor[1].rxFreq, 440000000u);
    EXPECT_EQ(QApplication::focusWidget(), window->Grid->StringGrid1);
    EXPECT_EQ(window->Grid->StringGrid1->currentColumn(), 2);
    QTest::keyClicks(QApplication::focusWidget(), "4");  // the TX cell's editor opens on the first digit
    QTest::keyClicks(QApplication::focusWidget(), "50");
    QTest::keyClick(window->Grid->Edit_ChFreq, Qt::Key_Return);
    EXPECT_EQ(workspace.config.record.chInfor[1].txFreq, 450000000u);
}

// A settings file the program cannot read keeps the user's presets and ports:
// the window runs on the defaults and does not write the file when it closes.
// The superuser's settings file, with `text` and `mode`, in a folder everyone
// may write: the window started on it as the user nobody meets it.
struct SettingsOfAnotherUser {
    SettingsOfAnotherUser(const std::string& text, mode_t mode) : text(text) {
        testing::OpenToEveryone(folder.path());
        workspace.settingsFile = folder / "_config.ini";
        workspace.locatePort = [](int) { return std::string(); };
        testing::WriteAll(workspace.settingsFile, text);
        ::chmod(workspace.settingsFile.c_str(), mode);
    }
    std::string text;
    testing::TempFolder folder;
    Workspace workspace;
};

TEST(SettingsNotReadTest, TheWindowLeavesAnUnreadableSettingsFileAlone) {
    SettingsOfAnotherUser settings("[config]\nPort=3\nLanguage=0\n[ports]\nCOM3=/dev/ttyS0\n", 0600);
    Workspace& workspace = settings.workspace;
    {
        testing::AsUnprivilegedUser user;
        const SettingsRead read = StartUp(workspace);
        EXPECT_EQ(read.state, SettingsRead::Unreadable);
        EXPECT_EQ(workspace.config.language, kLanguageOfTheSystem);
        TForm1 window(workspace);
        window.show();
        EXPECT_TRUE(window.close()) << "nothing changed, nothing asked";
    }
    EXPECT_EQ(testing::ReadText(workspace.settingsFile), settings.text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.folder.path()), {}), 1);
}

// A settings file the user may read but not write: the program says so when it
// cannot store the settings, and the file stays as it was.
TEST(SettingsNotReadTest, ASettingsFileThatCannotBeWrittenIsReported) {
    SettingsOfAnotherUser settings("[config]\nPort=1\nLanguage=0\n", 0444);
    Workspace& workspace = settings.workspace;
    QStringList messages;
    {
        testing::AsUnprivilegedUser user;
        EXPECT_EQ(StartUp(workspace).state, SettingsRead::Read);
        TForm1 window(workspace);
        window.show();
        window.ToolButton2->click();  // Simplified Chinese, to be stored at exit; no change to the configuration
        testing::WhenShown("TUserWarnDlg", [&messages](QWidget* message) {
            messages << message->findChild<QLabel*>("WarnDlgText")->text();
            message->findChild<QPushButton*>("OKBtn")->click();
        });
        EXPECT_TRUE(window.close());
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(workspace.settingsFile.string()))) << messages[0].toStdString();
    EXPECT_EQ(testing::ReadText(workspace.settingsFile), settings.text);
}

}  // namespace
}  // namespace z62
