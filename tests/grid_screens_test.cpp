// Pictures of the channel page, the options page and the band dialog in the
// three languages; written to /tmp/z62-screens when Z62_SCREENSHOTS is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "grid_test_bench.h"
#include "ui/band_set_dlg.h"
#include "ui/channel_grid.h"
#include "ui/options_page.h"

namespace z62 {
namespace {

using testing::PageWindow;

// Keeps the picture when pictures are asked for; always checks that something was drawn.
void Keep(QWidget& widget, const QString& name) {
    // The picture is taken and checked on every run, so a page that draws nothing fails even when
    // no files are written.
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_GT(image.width(), 0);
    EXPECT_GT(image.height(), 0);
    // qEnvironmentVariableIsEmpty is true both when the variable is unset and when it is set to an
    // empty value, so only a non-empty value writes files.
    if (qEnvironmentVariableIsEmpty("Z62_SCREENSHOTS")) return;
    const QString folder = "/tmp/z62-screens";
    // mkpath also makes any missing parent folders and succeeds when the folder is already there,
    // so the three language runs can share it.
    QDir().mkpath(folder);
    // The file is named from the caller's name, which ends in the language number; for example
    // "channel_grid_warning_1" becomes channel_grid_warning_1.png.
    EXPECT_TRUE(image.save(folder + "/" + name + ".png")) << name.toStdString();
}

// Fills channels 1, 2, 3, 5 and 8 and leaves 4, 6 and 7 empty, so the pictures show gaps between
// channels as well as each kind of tone: none, CTCSS and DCS in both polarities.
void AddChannels(ConfigRecord& record) {
    const struct {
        int n;
        std::uint32_t hz;
        std::uint8_t toneType;
        std::uint16_t tone;
    } channels[] = {
        {1, 400125000, ToneOff, 0},       {2, 433500000, ToneCtcss, 885},   {3, 446006250, ToneDcsNormal, 0x2813},
        {5, 462562500, ToneCtcss, 1001},  {8, 470000000, ToneDcsInverted, 0x2813},
    };
    // For each channel the frequency is set, the channel is marked used and the row is filled with
    // a new channel's defaults. Only then are the tones written, so the fill cannot overwrite
    // them.
    for (const auto& c : channels) {
        record.chInfor[c.n].rxFreq = c.hz;
        SetChannelUsed(record, c.n, true);
        StringGridAutoFullRow(record, c.n);
        // Receive and transmit get the same tone type and the same tone value.
        record.chInfor[c.n].rxToneType = record.chInfor[c.n].txToneType = c.toneType;
        record.chInfor[c.n].rxTone = record.chInfor[c.n].txTone = c.tone;
    }
    // The two flag bits are combined; the cast is needed because the | of two small values gives
    // an int.
    record.chInfor[3].chFlags2 = static_cast<std::uint8_t>(kFlags2DcsEncrypt | kFlags2Compander);
    record.chInfor[3].chFlags1 = kFlags1BusyInhibitCarrier;
    record.chInfor[8].scrambler = 8;
}

// The parameter is the language number passed to ApplyLanguage: 0, 1 or 2.
class Screens : public ::testing::TestWithParam<int> {
protected:
    // Language 0 is set back even when an assertion ends the test early, so later tests in the
    // process do not start in another language.
    void TearDown() override { ApplyLanguage(0, ""); }
};

TEST_P(Screens, PagesAndBandDialog) {
    const int language = GetParam();
    const QString suffix = QString::number(language);
    ApplyLanguage(language, "");
    Workspace workspace;
    ResetConfig(workspace.config);
    AddChannels(workspace.config.record);

    {
        PageWindow host;
        // The grid is a child of the host window, so Qt deletes it with the window at the end of
        // this block; that is why there is no delete.
        auto* grid = new ChannelGrid(workspace, &host.window);
        grid->Refresh();
        host.Show(grid);
        Keep(*grid, "channel_grid_" + suffix);
        // A non-standard tone left with Enter shows its warning.
        grid->StringGrid1->setCurrentCell(5, 4);
        QTest::keyClick(grid->StringGrid1, Qt::Key_Space);
        QTest::keyClick(grid->ComboBox1, Qt::Key_Return);
        Keep(*grid, "channel_grid_warning_" + suffix);
        // Each kind of editor open over its cell.
        const struct {
            int row, column;
            Qt::Key key;
            const char* name;
        } editors[] = {{3, 11, Qt::Key_Space, "list"},
                       {3, 6, Qt::Key_Space, "narrow"},
                       {2, 3, Qt::Key_Space, "tone"},
                       {2, 1, Qt::Key_Return, "freq"}};
        // Rows 2 and 3 are channels that AddChannels filled. Leave moves the focus to the 1x1
        // button, which closes the open editor before the next one is opened.
        for (const auto& editor : editors) {
            grid->StringGrid1->setCurrentCell(editor.row, editor.column);
            QTest::keyClick(grid->StringGrid1, editor.key);
            Keep(*grid, QString("channel_grid_") + editor.name + "_" + suffix);
            host.Leave();
        }
    }
    {
        PageWindow host;
        auto* page = new OptionsPage(workspace, &host.window);
        page->Refresh();
        host.Show(page);
        Keep(*page, "options_page_" + suffix);
    }
    {
        // The dialog is a top-level window of its own, not a page in a PageWindow. It is shown and
        // waited for until exposed, so that grab has something drawn.
        TBandSetDlg dialog(workspace, nullptr, nullptr);
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        Keep(dialog, "band_set_dlg_" + suffix);
    }
}

// Each value runs the whole test once, and the value ends every picture name: _0, _1 and _2.
INSTANTIATE_TEST_SUITE_P(Languages, Screens, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace z62
