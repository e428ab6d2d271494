// Comparing in the window: File > Compare with a file, the comparison window,
// its Copy, and the grid's marks until the next change; the backups window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPalette>
#include <QTest>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "config/channel_cells.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "main_window_bench.h"
#include "ui/channel_grid.h"
#include "ui/channel_table.h"
#include "ui/compare_window.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;
using testing::WhenShown;

class CompareWindowTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        systemLocale = "en_US.UTF-8";
        MainWindowTest::SetUp();
    }
    static void PutChannel(ConfigState& state, int n, std::uint32_t hz) {
        state.record.chInfor[n].rxFreq = hz;
        StringGridAutoFullRow(state.record, n);
        SetChannelUsed(state.record, n, true);
    }
    // The window's configuration, saved with channel 2's RX frequency changed.
    QString FileWithOneChange() {
        PutChannel(workspace.config, 2, 446006250);
        PutChannel(workspace.config, 3, 446018750);
        window->RefreshAll();
        ConfigState other = workspace.config;
        other.record.chInfor[2].rxFreq = 446012500;
        const std::string name = (folder / "changed.Kvf").string();
        EXPECT_TRUE(SaveConfigFile(name, other));
        return QString::fromStdString(name);
    }
    void CompareWithFile(const QString& file) {
        window->askFileName = [file](bool, const QString&) { return file; };
        window->MenuFile_Compare->trigger();
    }
    // The grid cells that carry a mark, as {channel, column}.
    std::vector<std::pair<int, int>> MarkedCells() const {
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
    TCompareWindow* compare = window->CompareWindow();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    EXPECT_EQ(compare->windowTitle(), "Compare with changed.Kvf");
    const QTableWidget* table = compare->DifferenceTable;
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Channel 2");
    EXPECT_EQ(table->item(0, 1)->text(), window->Grid->StringGrid1->item(0, ColumnRxFreq)->text());
    EXPECT_EQ(table->item(0, 2)->text(), "446.00625");
    EXPECT_EQ(table->item(0, 3)->text(), "446.01250");
    EXPECT_EQ(compare->sSummary->text(), "Items that differ: 1");

    EXPECT_EQ(MarkedCells(), (Cells{{2, ColumnRxFreq}}));
    EXPECT_EQ(window->Grid->DifferenceTip(2, ColumnRxFreq), "In the file: 446.01250");
    EXPECT_EQ(window->Grid->StringGrid1->item(2, ColumnRxFreq)->text(), "446.00625") << "the window's value stays";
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
    QApplication::clipboard()->clear();
    compare->CopyBtn->click();
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 4) << QApplication::clipboard()->text().toStdString();  // header, 2 rows, the final line break
    EXPECT_EQ(lines[0], "Item\tField\tThis window\tThe file");
    EXPECT_EQ(lines[1], "Channel 2\t" + window->Grid->StringGrid1->item(0, ColumnRxFreq)->text() + "\t446.00625\t446.01250");
    const QStringList whole = lines[2].split('\t');
    ASSERT_EQ(whole.size(), 4) << lines[2].toStdString();
    EXPECT_EQ(whole[0], "Channel 3");
    EXPECT_TRUE(whole[2].startsWith("446.01875")) << whole[2].toStdString();
    EXPECT_EQ(lines[3], "");
    // The emptied channel marks its whole row; each hint says the file has no channel there.
    Cells expected{{2, ColumnRxFreq}};
    for (int column = ColumnRxFreq; column < kChannelColumnCount; ++column) expected.emplace_back(3, column);
    EXPECT_EQ(MarkedCells(), expected);
    EXPECT_EQ(window->Grid->DifferenceTip(3, ColumnPower), "In the file: " + whole[3]);
}

// Any change of the configuration takes the marks away; a closed editor that changed nothing does not.
TEST_F(CompareWindowTest, TheNextChangeClearsTheMarks) {
    const QString file = FileWithOneChange();
    const QString other = QString::fromStdString((folder / "other.Kvf").string());
    ASSERT_TRUE(SaveConfigFile(other.toStdString(), workspace.config));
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
        ASSERT_TRUE(window->OpenFile(other)) << name;  // each change starts from the same configuration
        CompareWithFile(file);
        ASSERT_EQ(MarkedCells(), (Cells{{2, ColumnRxFreq}})) << name;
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
    EXPECT_FALSE(window->CompareWindow()->DifferenceTable->isVisibleTo(window->CompareWindow()));
    EXPECT_EQ(MarkedCells(), Cells{});
    window->CompareWindow()->CloseBtn->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->CompareWindow(), nullptr);

    const std::string wrong = (folder / "short.Kvf").string();
    testing::WriteAll(wrong, std::string(100, '\x11'));
    QStringList said;
    WhenShown("TUserWarnDlg", [&said](QWidget* message) {
        said << message->findChild<QLabel*>("WarnDlgText")->text();
        message->findChild<QPushButton*>("OKBtn")->click();
    });
    const ConfigRecord before = workspace.config.record;
    CompareWithFile(QString::fromStdString(wrong));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("short.Kvf")) << said[0].toStdString();
    EXPECT_EQ(window->CompareWindow(), nullptr);
    EXPECT_EQ(0, std::memcmp(&before, &workspace.config.record, sizeof before));
}

// The mark's colour keeps the palette's own text readable, light or dark.
TEST(DifferenceColourTest, ReadableWithLightAndDarkText) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const QColor text : {QColor(Qt::black), QColor(Qt::white), QColor(30, 30, 30), QColor(230, 230, 230)}) {
        QPalette palette;
        palette.setColor(QPalette::Text, text);
        const double a = luminance(text), b = luminance(DifferenceColour(palette));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << text.name().toStdString();
    }
}

}  // namespace
}  // namespace z62
