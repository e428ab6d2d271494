// The band limits dialog driven as a user drives it, with what the main window
// does after a band change: refresh the pages and write the settings file.
#include "ui/band_set_dlg.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <memory>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "grid_test_bench.h"
#include "temp_folder.h"
#include "ui/channel_grid.h"

namespace z62 {
namespace {

using testing::ModalAnswerer;
using testing::PageWindow;
using testing::TempFolder;

// Drives TBandSetDlg with real key and mouse events over a workspace at 400..480 MHz that holds
// one used channel and squelch 9, and checks what a band change resets and writes. BandBench
// builds the workspace in a temporary folder, a hidden ChannelGrid for the page refresh, and the
// dialog. The dialog gets AfterBandChange as its callback, which picks the matching preset band,
// refreshes the grid and saves the settings file, as the main window does. ModalAnswerer takes the
// place of the confirmation and error boxes: it records their names and texts and answers yes or
// no. The bench makes the dialog the active window, so focus changes and clicks reach it.
class BandBench {
public:
    BandBench() {
        ApplyLanguage(0, "");
        workspace.settingsFile = folder / "_config.ini";
        ResetConfig(workspace.config);
        ResetAlignment(workspace.alignment, workspace.config.curBandMin, workspace.config.curBandMax);
        workspace.config.bandSelect = 3;
        // The grid stays hidden: the dialog is the only window under the mouse.
        grid = new ChannelGrid(workspace, &host.window);
        // A channel and a changed option, for the reset to remove.
        workspace.config.record.chInfor[1].rxFreq = 446000000;
        SetChannelUsed(workspace.config.record, 1, true);
        StringGridAutoFullRow(workspace.config.record, 1);
        workspace.config.record.sql = 9;
        grid->Refresh();
        dialog = std::make_unique<TBandSetDlg>(workspace, [this] { AfterBandChange(); }, &host.window);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        (void)QTest::qWaitForWindowActive(dialog.get());
    }

    // What the main window does after a band change.
    void AfterBandChange() {
        // Counts the calls, so a test can tell a change that went through from one that was
        // refused or skipped.
        ++bandChanges;
        ConfigState& state = workspace.config;
        // Only the six presets are searched, and a band that matches none leaves bandSelect as it
        // was; 136..174 matches index 0.
        for (int i = 0; i < 6; ++i)
            if (state.iniBands[i].min == state.curBandMin && state.iniBands[i].max == state.curBandMax) {
                state.bandSelect = i;
                break;
            }
        grid->Refresh();
        // The settings are written at once, so a refused or unchanged band leaves no settings file
        // at all.
        SaveSettings(workspace.settingsFile, state, workspace.settings.grid);
    }

    // Select-all followed by Backspace empties the edit before typing, so the text is replaced,
    // not appended.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // From beside the button onto it: the mouse is never already where it is sent.
    void PassOverOk() {
        QTest::mouseMove(dialog.get(), QPoint(2, 2));
        QTest::mouseMove(dialog->OKBtn, dialog->OKBtn->rect().center());
    }
    void ClickOk() {
        PassOverOk();
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    }
    bool GridEmpty() const {
        // Looks only at rows 1..16 and columns 1..11; any nonempty cell there means the grid still
        // shows data.
        for (int row = 1; row <= 16; ++row)
            for (int column = 1; column < 12; ++column)
                if (!grid->StringGrid1->item(row, column)->text().isEmpty()) return false;
        return true;
    }

    TempFolder folder;
    Workspace workspace;
    PageWindow host;
    ChannelGrid* grid;
    std::unique_ptr<TBandSetDlg> dialog;
    int bandChanges = 0;
};

TEST(BandSetDlg, OpensWithTheCurrentBand) {
    BandBench bench;
    EXPECT_EQ(bench.dialog->eBandSet_MinFreq->text(), "400.00000");
    EXPECT_EQ(bench.dialog->eBandSet_MaxFreq->text(), "480.00000");
    EXPECT_TRUE(bench.dialog->OKBtn->isDefault());
    EXPECT_FALSE(bench.dialog->CancelBtn->isVisible());
}

// The dialog and its question speak the chosen language.
TEST(BandSetDlg, SpeaksTheChosenLanguage) {
    struct Case {
        int language;
        const char* from;
        const char* to;
        const char* ok;
        const char* question;
    };
    const Case cases[] = {
        {0, "From", "To", "OK", "Clear all data?"},
        {1, "从", "到", "确定", "清除所有数据？"},
        {2, "從", "到", "確定", "清除所有數據？"},
    };
    for (const Case& c : cases) {
        BandBench bench;
        // The language changes after the bench has built its own dialog, so a fresh dialog
        // replaces that one to pick up the new texts.
        ApplyLanguage(c.language, "");
        bench.dialog = std::make_unique<TBandSetDlg>(bench.workspace, [&bench] { bench.AfterBandChange(); }, &bench.host.window);
        bench.dialog->show();
        QApplication::setActiveWindow(bench.dialog.get());
        (void)QTest::qWaitForWindowActive(bench.dialog.get());
        EXPECT_EQ(bench.dialog->LabelFrom->text(), c.from);
        EXPECT_EQ(bench.dialog->LabelTo->text(), c.to);
        EXPECT_EQ(bench.dialog->OKBtn->text(), c.ok);
        // Answering no keeps the band, so the question text is checked without a band change.
        ModalAnswerer answerer(false);
        bench.Type(bench.dialog->eBandSet_MinFreq, "136");
        bench.Type(bench.dialog->eBandSet_MaxFreq, "174");
        bench.ClickOk();
        EXPECT_EQ(answerer.messages, QStringList{c.question}) << c.language;
        EXPECT_EQ(bench.bandChanges, 0) << "refused: the band stays";
    }
    ApplyLanguage(0, "");
}

TEST(BandSetDlg, ConfirmedBandClearsEverythingAndIsWrittenAtOnce) {
    BandBench bench;
    ModalAnswerer answerer(true);
    bench.Type(bench.dialog->eBandSet_MinFreq, "136");
    bench.Type(bench.dialog->eBandSet_MaxFreq, "174");
    bench.ClickOk();

    // TMyWarnDlg_2 is the name recorded for the confirmation box.
    EXPECT_EQ(answerer.dialogs, QStringList{"TMyWarnDlg_2"});
    EXPECT_EQ(answerer.messages, QStringList{"Clear all data?"});
    EXPECT_FALSE(bench.dialog->isVisible());
    EXPECT_EQ(bench.bandChanges, 1);
    EXPECT_EQ(bench.workspace.config.curBandMin, 136000000u);
    EXPECT_EQ(bench.workspace.config.curBandMax, 174000000u);
    EXPECT_EQ(bench.workspace.config.bandSelect, 0);
    EXPECT_TRUE(bench.GridEmpty());
    // The reset brings the option back to 5 and removes the channel, and the alignment equals
    // fresh defaults for the new band.
    EXPECT_EQ(bench.workspace.config.record.sql, 5);
    AlignmentRecord expected{};
    ResetAlignment(expected, 136000000, 174000000);
    EXPECT_EQ(std::memcmp(&expected, &bench.workspace.alignment, sizeof expected), 0);

    ConfigState stored;
    ProgramSettings settings;
    // The values are read back from the file, not from the workspace, to show that the save took
    // place.
    ASSERT_EQ(ReadSettingsFile(bench.workspace.settingsFile, stored, settings).state, SettingsRead::Read);
    EXPECT_EQ(stored.curBandMin, 136000000u);
    EXPECT_EQ(stored.curBandMax, 174000000u);
    EXPECT_EQ(stored.bandSelect, 0);
}

TEST(BandSetDlg, LeavingAnEditPullsTheLimitIntoTheRadioRange) {
    struct Case {
        bool upper;
        const char* typed;
        const char* shown;
    };
    // A lower limit below 100 MHz and an empty edit become 100, and an upper limit above 600
    // becomes 600. Other values move down to the 6.25 kHz grid: 400.0123 gives 400.00625 and
    // 146.5225 gives 146.51875. The letters in 4x5y0 are dropped.
    const Case cases[] = {
        {false, "50", "100.00000"},       {true, "700", "600.00000"},   {false, "400.0123", "400.00625"},
        {false, "", "100.00000"},         {true, "4x5y0", "450.00000"}, {true, "146.5225", "146.51875"},
        {true, "1234567890", "600.00000"},  // nine characters at most: 123456789 MHz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BandBench bench;
        QLineEdit* edit = c.upper ? bench.dialog->eBandSet_MaxFreq : bench.dialog->eBandSet_MinFreq;
        bench.Type(edit, c.typed);
        // Moving the focus away from the edit is what pulls its value into range.
        bench.dialog->OKBtn->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(edit->text(), c.shown);
    }
}

TEST(BandSetDlg, TypedLimitsCountWhenTheMousePassesOverOk) {
    BandBench bench;
    bench.Type(bench.dialog->eBandSet_MinFreq, "450");
    // The edit still has focus, so only the mouse passing over OK can have applied the typed
    // value.
    ASSERT_TRUE(bench.dialog->eBandSet_MinFreq->hasFocus());
    bench.PassOverOk();
    EXPECT_EQ(bench.dialog->eBandSet_MinFreq->text(), "450.00000");
    EXPECT_TRUE(bench.dialog->isVisible());
    EXPECT_EQ(bench.workspace.config.curBandMin, 400000000u) << "nothing changes before OK";
}

TEST(BandSetDlg, EnterInAnEditUsesWhatTheEditShows) {
    BandBench bench;
    ModalAnswerer answerer(true);
    bench.Type(bench.dialog->eBandSet_MinFreq, "136");
    bench.Type(bench.dialog->eBandSet_MaxFreq, "174");
    // Return in the edit takes the place of a click on OK.
    QTest::keyClick(bench.dialog->eBandSet_MaxFreq, Qt::Key_Return);
    EXPECT_EQ(answerer.dialogs, QStringList{"TMyWarnDlg_2"});
    EXPECT_EQ(bench.workspace.config.curBandMin, 136000000u);
    EXPECT_EQ(bench.workspace.config.curBandMax, 174000000u);
}

TEST(BandSetDlg, BandsThatChangeNothingCloseWithoutAQuestion) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Swapped limits and a single 450 MHz point close the dialog just as the unchanged band does:
    // no question, no change and no write.
    const Case cases[] = {{"480", "400"}, {"450", "450"}, {"400", "480"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lower << "-" << c.upper);
        BandBench bench;
        ModalAnswerer answerer(true);
        bench.Type(bench.dialog->eBandSet_MinFreq, c.lower);
        bench.Type(bench.dialog->eBandSet_MaxFreq, c.upper);
        bench.ClickOk();
        EXPECT_TRUE(answerer.dialogs.isEmpty());
        EXPECT_FALSE(bench.dialog->isVisible());
        EXPECT_EQ(bench.bandChanges, 0);
        EXPECT_EQ(bench.workspace.config.curBandMin, 400000000u);
        EXPECT_EQ(bench.workspace.config.curBandMax, 480000000u);
        EXPECT_FALSE(bench.GridEmpty());
        EXPECT_FALSE(std::filesystem::exists(bench.workspace.settingsFile));
    }
}

TEST(BandSetDlg, RefusedConfirmationChangesNothing) {
    BandBench bench;
    ModalAnswerer answerer(false);
    bench.Type(bench.dialog->eBandSet_MinFreq, "136");
    bench.Type(bench.dialog->eBandSet_MaxFreq, "174");
    bench.ClickOk();
    EXPECT_EQ(answerer.dialogs, QStringList{"TMyWarnDlg_2"});
    // The dialog still closes; only the band change is dropped.
    EXPECT_FALSE(bench.dialog->isVisible());
    EXPECT_EQ(bench.bandChanges, 0);
    EXPECT_EQ(bench.workspace.config.curBandMin, 400000000u);
    EXPECT_EQ(bench.workspace.config.record.sql, 9);
    EXPECT_FALSE(bench.GridEmpty());
    EXPECT_FALSE(std::filesystem::exists(bench.workspace.settingsFile));
}

TEST(BandSetDlg, UnreadableLimitShowsTheMessageAndKeepsTheLimit) {
    BandBench bench;
    ModalAnswerer answerer(true);
    // A trailing point is not read as a number: leaving the edit shows ConversionError and puts
    // back the previous limit.
    bench.Type(bench.dialog->eBandSet_MinFreq, "410.");
    bench.dialog->OKBtn->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(answerer.dialogs, QStringList{"ConversionError"});
    EXPECT_EQ(bench.dialog->eBandSet_MinFreq->text(), "400.00000");
}

}  // namespace
}  // namespace z62
