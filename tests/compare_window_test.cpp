// Comparing in the window: File > Compare with a file, the comparison window,
// its Copy, and the grid's marks until the next change; the backups window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPalette>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "link/radio_backups.h"
#include "service/alignment_record.h"
#include "main_window_bench.h"
#include "ui/channel_grid.h"
#include "ui/channel_table.h"
#include "ui/backups_window.h"
#include "ui/compare_window.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;
using testing::WhenShown;

class CompareWindowTest : public testing::MainWindowTest {
protected:
    // The locale is set before the base SetUp runs, so the window is built in it; the English
    // texts expected below ("Channel 2", "Items that differ: 1") depend on that.
    void SetUp() override {
        systemLocale = "en_US.UTF-8";
        MainWindowTest::SetUp();
    }
    // Fills channel n the way the grid does: only the RX frequency is given, StringGridAutoFullRow
    // derives the rest of the row from it, and the channel is then marked as used.
    static void PutChannel(ConfigState& state, int n, std::uint32_t hz) {
        state.record.chInfor[n].rxFreq = hz;
        StringGridAutoFullRow(state.record, n);
        SetChannelUsed(state.record, n, true);
    }
    // The window's configuration, saved with channel 2's RX frequency changed.
    QString FileWithOneChange() {
        // Channels 2 and 3 go into the window and RefreshAll shows them before the copy is taken,
        // so the copy starts equal to what the grid displays.
        PutChannel(workspace.config, 2, 446006250);
        PutChannel(workspace.config, 3, 446018750);
        window->RefreshAll();
        ConfigState other = workspace.config;
        // Only rxFreq is changed in the copy, and StringGridAutoFullRow is not run again, so the
        // TX frequency stays equal and exactly one cell differs: 446006250 Hz in the window
        // ("446.00625") against 446012500 Hz in the file ("446.01250").
        other.record.chInfor[2].rxFreq = 446012500;
        const std::string name = (folder / "changed.Kvf").string();
        EXPECT_TRUE(SaveConfigFile(name, other));
        return QString::fromStdString(name);
    }
    void CompareWithFile(const QString& file) {
        // The file prompt is replaced by a lambda that ignores its arguments and returns the given
        // path, so the Compare action runs without a dialog.
        window->askFileName = [file](bool, const QString&) { return file; };
        window->MenuFile_Compare->trigger();
    }
    // The grid cells that carry a mark, as {channel, column}.
    std::vector<std::pair<int, int>> MarkedCells() const {
        // Scans channel rows 1..kChannelCount and columns 1 to kChannelColumnCount - 1. A cell
        // counts as marked when its difference tip is non-empty, and the pairs come out row by
        // row, then column by column, which is the order the expected lists below use.
        std::vector<std::pair<int, int>> cells;
        for (int row = 1; row <= kChannelCount; ++row)
            for (int column = 1; column < kChannelColumnCount; ++column)
                if (!window->Grid->DifferenceTip(row, column).isEmpty()) cells.emplace_back(row, column);
        return cells;
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(CompareWindowTest, OneChangedCellGivesOneRowAndOneMarkedCell) {
    CompareWithFile(FileWithOneChange());
    // CompareWindow() gives the open comparison window, or nullptr when none is open; later tests
    // rely on the nullptr case.
    TCompareWindow* compare = window->CompareWindow();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    EXPECT_EQ(compare->windowTitle(), "Compare with changed.Kvf");
    const QTableWidget* table = compare->DifferenceTable;
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Channel 2");
    // The Field column is checked against the grid's header row (row 0) for the RX column, so the
    // test holds whatever that header's wording is.
    EXPECT_EQ(table->item(0, 1)->text(), window->Grid->StringGrid1->item(0, ColumnRxFreq)->text());
    EXPECT_EQ(table->item(0, 2)->text(), "446.00625");
    EXPECT_EQ(table->item(0, 3)->text(), "446.01250");
    EXPECT_EQ(compare->sSummary->text(), "Items that differ: 1");

    // The comparison marks the differing cell and puts the file's value in its hint, but it does
    // not change the grid's own text.
    EXPECT_EQ(MarkedCells(), (Cells{{2, ColumnRxFreq}}));
    EXPECT_EQ(window->Grid->DifferenceTip(2, ColumnRxFreq), "In the file: 446.01250");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, ColumnRxFreq)->text(), "446.00625") << "the window's value stays";

    // The mouse over the marked cell shows the file's value; over another cell, nothing.
    QTableWidget* grid = window->Grid->StringGrid1;
    // Moves the mouse to the centre of the cell's rectangle and returns the tooltip's text, or an
    // empty string when no tooltip is showing.
    const auto hover = [grid](int row, int column) {
        QTest::mouseMove(grid->viewport(), grid->visualItemRect(grid->item(row, column)).center());
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(2, ColumnRxFreq), "In the file: 446.01250");
    QToolTip::hideText();  // a hint put away fades for a moment before it is gone
    // Polls for up to 1000 ms in 10 ms steps until the old hint is gone, so the next hover cannot
    // read the hint still fading from the marked cell.
    for (int waited = 0; waited < 1000 && QToolTip::isVisible(); waited += 10) QTest::qWait(10);
    EXPECT_EQ(hover(2, ColumnTxFreq), "");
}

TEST_F(CompareWindowTest, CopyPutsTheTableOnTheClipboardAsTabSeparatedText) {
    const QString file = FileWithOneChange();
    // Channel 3 emptied in the file too: one line for the whole channel.
    ConfigState other;
    ASSERT_TRUE(LoadConfigFile(file.toStdString(), other));
    SetChannelUsed(other.record, 3, false);
    ASSERT_TRUE(SaveConfigFile(file.toStdString(), other));
    CompareWithFile(file);
    TCompareWindow* compare = window->CompareWindow();
    ASSERT_NE(compare, nullptr);
    // Clearing the clipboard first means the text read back can only come from the Copy button.
    QApplication::clipboard()->clear();
    compare->CopyBtn->click();
    // Each row ends with a line break, so splitting on '\n' leaves an empty last element; a header
    // and two rows therefore give 4 parts.
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 4) << QApplication::clipboard()->text().toStdString();  // header, 2 rows, the final line break
    EXPECT_EQ(lines[0], "Item\tField\tThis window\tThe file");
    EXPECT_EQ(lines[1], "Channel 2\t" + window->Grid->StringGrid1->item(0, ColumnRxFreq)->text() + "\t446.00625\t446.01250");
    // The whole-channel row's "This window" cell holds channel 3's cells joined together. Only its
    // start, the RX frequency 446.01875, is checked; the "The file" cell (whole[3]) is reused for
    // the hint check below.
    const QStringList whole = lines[2].split('\t');
    ASSERT_EQ(whole.size(), 4) << lines[2].toStdString();
    EXPECT_EQ(whole[0], "Channel 3");
    EXPECT_TRUE(whole[2].startsWith("446.01875")) << whole[2].toStdString();
    EXPECT_EQ(lines[3], "");
    // The emptied channel marks its whole row; each hint says the file has no channel there.
    Cells expected{{2, ColumnRxFreq}};
    // Emptying the channel marks every column from ColumnRxFreq through the last column of row 3.
    // Columns before ColumnRxFreq stay unmarked.
    for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column) expected.emplace_back(3, column);
    EXPECT_EQ(MarkedCells(), expected);
    // Every cell of the emptied row gets the same hint, built from the file's text for the whole
    // channel.
    EXPECT_EQ(window->Grid->DifferenceTip(3, ColumnPower), "In the file: " + whole[3]);
}

// Any change of the configuration takes the marks away; a closed editor that changed nothing does not.
TEST_F(CompareWindowTest, TheNextChangeClearsTheMarks) {
    const QString file = FileWithOneChange();
    // other.Kvf holds the window's present configuration, and each case reopens it so every case
    // starts from one known state.
    const QString other = QString::fromStdString((folder / "other.Kvf").string());
    ASSERT_TRUE(SaveConfigFile(other.toStdString(), workspace.config));
    // Each entry pairs a name for the failure messages with a change; the null entry stands for
    // the language switch, which must keep the marks.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an edit", [&] {
             window->Grid->SelectChannels({3});
             window->MenuEdit_Delete->trigger();
         }},
        {"undo", [&] { window->MenuEdit_Undo->trigger(); }},
        {"open", [&] { ASSERT_TRUE(window->OpenFile(other)); }},
        {"a language switch keeps them", nullptr},
    };
    for (const auto& [name, change] : changes) {
        // In the "open" case the change reopens this same file, which shows that opening clears
        // the marks even when the configuration does not differ.
        ASSERT_TRUE(window->OpenFile(other)) << name;  // each change starts from the same configuration
        CompareWithFile(file);
        ASSERT_EQ(MarkedCells(), (Cells{{2, ColumnRxFreq}})) << name;
        // The language switch keeps the marks, and the hint is rebuilt in the new language.
        if (!change) {
            window->MenuLanguage_Chs->trigger();
            EXPECT_EQ(MarkedCells(), (Cells{{2, ColumnRxFreq}})) << name;
            EXPECT_EQ(window->Grid->DifferenceTip(2, ColumnRxFreq), "文件中为：446.01250") << name;
            continue;
        }
        change();
        EXPECT_EQ(MarkedCells(), Cells{}) << name;
    }
}

TEST_F(CompareWindowTest, TheSameConfigurationSaysSoAndAWrongFileChangesNothing) {
    PutChannel(workspace.config, 2, 446006250);
    window->RefreshAll();
    const std::string same = (folder / "same.Kvf").string();
    ASSERT_TRUE(SaveConfigFile(same, workspace.config));
    CompareWithFile(QString::fromStdString(same));
    ASSERT_NE(window->CompareWindow(), nullptr);
    EXPECT_EQ(window->CompareWindow()->sSummary->text(), "The window and the file hold the same configuration.");
    // isVisibleTo checks that the table is hidden within the comparison window, whatever the
    // window's own visibility is.
    EXPECT_FALSE(window->CompareWindow()->DifferenceTable->isVisibleTo(window->CompareWindow()));
    EXPECT_EQ(MarkedCells(), Cells{});
    window->CompareWindow()->CloseBtn->click();
    // The window is only deleted once deferred deletions run; flushing them here is what lets
    // CompareWindow() return nullptr right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->CompareWindow(), nullptr);

    const std::string wrong = (folder / "short.Kvf").string();
    // A file of 100 repeated bytes; the expectations below treat it as a file that cannot be
    // loaded as a configuration.
    testing::WriteAll(wrong, std::string(100, '\x11'));
    QStringList said;
    // The handler records the warning's text and presses OK, so the modal warning does not block
    // the test.
    WhenShown("TUserWarnDlg", [&said](QWidget* message) {
        said << message->findChild<QLabel*>("WarnDlgText")->text();
        message->findChild<QPushButton*>("OKBtn")->click();
    });
    // The record is copied before the failed compare and checked byte for byte after it with
    // memcmp, so any write into the record is caught.
    const ConfigRecord before = workspace.config.record;
    CompareWithFile(QString::fromStdString(wrong));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("short.Kvf")) << said[0].toStdString();
    EXPECT_EQ(window->CompareWindow(), nullptr);
    EXPECT_EQ(0, std::memcmp(&before, &workspace.config.record, sizeof before));
}

// The backups window over a folder of the test's own.
class BackupsWindowTest : public CompareWindowTest {
protected:
    void SetUp() override {
        CompareWindowTest::SetUp();
        // The backups folder is only named here, not created; AMissingOrEmptyFolderSaysSo depends
        // on it not existing yet.
        backups = folder / "backups";
        workspace.config.backupFolder = backups.string();
    }
    // A configuration backup with channels 1..`channels` from 446.00625 MHz up in steps of `step` Hz.
    std::filesystem::path SaveConfigBackup(LocalDateTime when, const std::string& port, int channels,
                                           std::uint32_t step = 12500) {
        // Starts from a reset copy, so only channels 1..channels are used; channel n gets
        // 446006250 + (n - 1) * step Hz. With step 25000 and 4 channels that gives 446.00625,
        // 446.03125, 446.05625 and 446.08125.
        ConfigState state = workspace.config;
        ResetConfig(state);
        for (int n = 1; n <= channels; ++n) PutChannel(state, n, 446006250 + static_cast<std::uint32_t>(n - 1) * step);
        const std::vector<std::uint8_t> bytes = ConfigFileBytes(state);
        // SaveBackup stores the bytes under the folder for the given time and port; the returned
        // path is the file the backups list shows.
        const SavedBackup saved = SaveBackup(backups, when, port, kConfigFileExtension, bytes);
        EXPECT_TRUE(saved.ok) << saved.error;
        return saved.file;
    }
    std::filesystem::path SaveAlignmentBackup(LocalDateTime when, const std::string& port) {
        AlignmentRecord alignment{};
        // The alignment is reset over the configuration's band and saved as its raw
        // kAlignmentRecordSize bytes with the "kvfa" extension.
        ResetAlignment(alignment, workspace.config.curBandMin, workspace.config.curBandMax);
        const std::uint8_t* bytes = AlignmentBytes(alignment);
        const SavedBackup saved =
            SaveBackup(backups, when, port, "kvfa", std::vector<std::uint8_t>(bytes, bytes + kAlignmentRecordSize));
        EXPECT_TRUE(saved.ok) << saved.error;
        return saved.file;
    }
    TBackupsWindow* OpenBackupsWindow() {
        // EXPECT_NE only reports a null window; callers ASSERT on the result before using it.
        window->MenuFile_Backups->trigger();
        TBackupsWindow* list = window->BackupsWindow();
        EXPECT_NE(list, nullptr);
        return list;
    }
    static QStringList Row(const TBackupsWindow& list, int row) {
        QStringList cells;
        // Reads the text of every column in one row of the list.
        for (int column = 0; column < list.BackupTable->columnCount(); ++column)
            cells << list.BackupTable->item(row, column)->text();
        return cells;
    }
    // Selecting a row is what ChosenFile() and the buttons' enabled states follow.
    static void Choose(TBackupsWindow& list, int row) { list.BackupTable->selectRow(row); }

    std::filesystem::path backups;
};

TEST_F(BackupsWindowTest, ListsTheFolderNewestFirst) {
    const auto older = SaveConfigBackup({2026, 12, 1, 10, 0, 5}, "COM1", 2);
    const auto alignment = SaveAlignmentBackup({2026, 12, 5, 9, 30, 0}, "COM1");
    const auto newer = SaveConfigBackup({2026, 12, 12, 15, 42, 10}, "ttyUSB0", 3);
    // The three backups were saved out of time order, so the list's order below comes from the
    // backup times, not from the order of saving.
    TBackupsWindow* list = OpenBackupsWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->sHeading->text(), QString("Backups in %1, newest first:").arg(QString::fromStdString(backups.string())));
    ASSERT_EQ(list->BackupTable->rowCount(), 3);
    // The last column counts the channels in use; an alignment backup leaves it empty.
    EXPECT_EQ(Row(*list, 0), (QStringList{"2026-12-12 15:42:10", "ttyUSB0", "Configuration", "3"}));
    EXPECT_EQ(Row(*list, 1), (QStringList{"2026-12-05 09:30:00", "COM1", "Alignment", ""}));
    EXPECT_EQ(Row(*list, 2), (QStringList{"2026-12-01 10:00:05", "COM1", "Configuration", "2"}));
    EXPECT_EQ(list->ChosenFile().toStdString(), newer.string()) << "the newest is chosen at first";

    // An alignment is opened only behind the alignment dialog's access code: no compare, no restore.
    Choose(*list, 1);
    EXPECT_EQ(list->ChosenFile().toStdString(), alignment.string());
    EXPECT_FALSE(list->CompareBtn->isEnabled());
    EXPECT_FALSE(list->RestoreBtn->isEnabled());
    EXPECT_TRUE(list->OpenBtn->isEnabled());
    EXPECT_FALSE(list->RestoreBtn->toolTip().isEmpty());
    Choose(*list, 2);
    EXPECT_EQ(list->ChosenFile().toStdString(), older.string());
    EXPECT_TRUE(list->CompareBtn->isEnabled());
    EXPECT_TRUE(list->RestoreBtn->isEnabled());
    EXPECT_TRUE(list->RestoreBtn->toolTip().isEmpty());

    QString shown;
    // The folder opener is replaced so the test records the path instead of opening it.
    window->openFolder = [&shown](const QString& folder) {
        shown = folder;
        return true;
    };
    // The window is made again so that it takes the test's way of showing a folder.
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list = OpenBackupsWindow();
    ASSERT_NE(list, nullptr);
    list->ShowFolderBtn->click();
    EXPECT_EQ(shown.toStdString(), backups.string());
}

TEST_F(BackupsWindowTest, AMissingOrEmptyFolderSaysSo) {
    TBackupsWindow* list = OpenBackupsWindow();
    ASSERT_NE(list, nullptr);
    const QString path = QString::fromStdString(backups.string());
    EXPECT_EQ(list->sHeading->text(),
              QString("The backup folder %1 does not exist yet: the first write with a backup makes it.").arg(path));
    EXPECT_EQ(list->BackupTable->rowCount(), 0);
    EXPECT_FALSE(list->OpenBtn->isEnabled());
    EXPECT_FALSE(list->CompareBtn->isEnabled());
    EXPECT_FALSE(list->ShowFolderBtn->isEnabled()) << "no folder to show";
    // A folder that holds only a file that is not a backup turns the heading into "no backups";
    // the .txt file is not listed.
    std::filesystem::create_directories(backups);
    testing::WriteAll(backups / "notes.txt", "not a backup");
    // Triggering the menu while the window is open reuses the same window and re-reads the folder.
    window->MenuFile_Backups->trigger();  // the window open is read again
    EXPECT_EQ(window->BackupsWindow(), list);
    EXPECT_EQ(list->sHeading->text(), QString("There are no backups in %1 yet.").arg(path));
    EXPECT_FALSE(list->RestoreBtn->isEnabled());
    EXPECT_TRUE(list->ShowFolderBtn->isEnabled());
}

TEST_F(BackupsWindowTest, CompareOpensTheComparisonWithTheChosenBackup) {
    SaveConfigBackup({2026, 12, 1, 10, 0, 0}, "COM1", 2);
    const auto newer = SaveConfigBackup({2026, 12, 2, 10, 0, 0}, "COM1", 3);
    // The window holds the newer backup's channels but channel 3, which is empty.
    PutChannel(workspace.config, 1, 446006250);
    PutChannel(workspace.config, 2, 446018750);
    window->RefreshAll();
    TBackupsWindow* list = OpenBackupsWindow();
    ASSERT_NE(list, nullptr);
    // Nothing is chosen by hand, so the comparison uses the newest backup, which is chosen at
    // first.
    list->CompareBtn->click();
    TCompareWindow* compare = window->CompareWindow();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->windowTitle(), "Compare with " + QString::fromStdString(newer.filename().string()));
    ASSERT_EQ(compare->DifferenceTable->rowCount(), 1);
    EXPECT_EQ(compare->DifferenceTable->item(0, 0)->text(), "Channel 3");
    EXPECT_EQ(window->Grid->DifferenceTip(3, ColumnRxFreq), "In the file: 446.03125");

    // Open makes the backup the window's configuration, as File > Open a backup does; the marks go.
    // The window's channels were never saved: they are set aside.
    ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");
    list->OpenBtn->click();
    EXPECT_EQ(window->CurrentFile().toStdString(), newer.string());
    EXPECT_EQ(window->Grid->StringGrid1->item(3, ColumnRxFreq)->text(), "446.03125");
    EXPECT_TRUE(window->Grid->DifferenceTip(3, ColumnRxFreq).isEmpty());
}

TEST_F(BackupsWindowTest, RestoreWritesTheChosenBackupToTheRadio) {
    ConnectRadio('S');
    SaveConfigBackup({2026, 12, 1, 10, 0, 0}, "COM1", 4, 25000);
    // The newer backup holds one channel and the older holds four at 25000 Hz steps; row 1 of the
    // newest-first list is therefore the older four-channel backup.
    SaveConfigBackup({2026, 12, 2, 10, 0, 0}, "COM1", 1);
    TBackupsWindow* list = OpenBackupsWindow();
    ASSERT_NE(list, nullptr);
    Choose(*list, 1);
    const QString chosen = list->ChosenFile();
    // Registered before the restore so the preview dialog is confirmed when it appears.
    ClickWhenShown("TWritePreviewDlg", "WriteBtn");  // the changes the restore makes are shown first
    RunRadioThroughTheDialog([&] { list->RestoreBtn->click(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("SUCCESS")) << messages[0].toStdString();
    // After the restore the window's current file is the chosen backup, given as an absolute path.
    EXPECT_EQ(window->CurrentFile().toStdString(), std::filesystem::absolute(chosen.toStdString()).string());
    // The write kept a backup of what the radio held; the list shows it at the top.
    ASSERT_EQ(list->BackupTable->rowCount(), 3);
    EXPECT_EQ(Row(*list, 0)[3], "0") << "the factory-fresh radio had no channels";

    // What the radio holds now, read back through the window.
    ResetConfig(workspace.config);
    window->RefreshAll();
    RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
    ASSERT_EQ(messages.size(), 2);
    // The four channels of the restored backup at 25000 Hz steps; channel 5 is beyond them and
    // stays empty.
    const QStringList expected = {"446.00625", "446.03125", "446.05625", "446.08125", ""};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(window->Grid->StringGrid1->item(n, ColumnRxFreq)->text(), expected[n - 1]) << "channel " << n;
}

// The mark's colour keeps the palette's own text readable, light or dark.
TEST(DifferenceColourTest, ReadableWithLightAndDarkText) {
    // Relative luminance: each sRGB channel is made linear and the three are weighted. The
    // contrast ratio (lighter + 0.05) / (darker + 0.05) must reach 4.5.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Pure and near black and white text, so both light and dark palettes are checked against the
    // colour DifferenceColour picks for them.
    for (const QColor text : {QColor(Qt::black), QColor(Qt::white), QColor(30, 30, 30), QColor(230, 230, 230)}) {
        QPalette palette;
        palette.setColor(QPalette::Text, text);
        const double a = luminance(text), b = luminance(DifferenceColour(palette));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << text.name().toStdString();
    }
}

}  // namespace
}  // namespace z62
