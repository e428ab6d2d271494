// The window's Write with its preview, against a simulated radio: what the
// preview shows after a Read and an edit, Cancel, Write, a radio changed in
// between, and Write without the preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "link/write_preview_dlg.h"
#include "main_window_bench.h"
#include "modal_helpers.h"
#include "ui/channel_grid.h"

namespace z62 {
namespace {

using testing::ClickWhenShown;
using testing::WhenShown;

struct Preview {
    QString title;
    QString heading;
    QStringList lines;
    bool listShown = false;
    QString dates;
    QString writeText;
};

class WritePreviewTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        systemLocale = "en_US.UTF-8";
        MainWindowTest::SetUp();
        ConnectRadio('S', true);
        workspace.config.backupFolder = (folder / "backups").string();
        RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); });
        ASSERT_EQ(messages, QStringList{"SUCCESS"});
        messages.clear();
    }
    // A channel's receive frequency typed into the grid, as a user types it.
    void TypeRxFrequency(int row, const char* text) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->Grid->StringGrid1->setCurrentCell(row, 1);
        window->Grid->StringGrid1->setFocus();
        QTest::keyClick(window->Grid->StringGrid1, text[0]);
        QTest::keyClicks(QApplication::focusWidget(), text + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Write, Start in the preview's programming dialog, then `answer` on the preview and OK on the message that ends it all.
    void WriteAndAnswer(const char* button, const std::function<void()>& beforeAnswer = {}) {
        WhenShown("TWritePreviewDlg", [this, button, beforeAnswer](QWidget* widget) {
            auto* dialog = static_cast<TWritePreviewDlg*>(widget);
            preview = {dialog->windowTitle(), dialog->Heading->text(), {}, dialog->Changes->isVisible(),
                       dialog->Dates->text(), dialog->WriteBtn->text()};
            for (int i = 0; i < dialog->Changes->count(); ++i) preview.lines << dialog->Changes->item(i)->text();
            ++previews;
            if (beforeAnswer) beforeAnswer();
            dialog->findChild<QPushButton*>(button)->click();
        });
        RunRadioThroughTheDialog([&] { window->MenuEdit_Write->trigger(); });
    }
    std::size_t WriteRequests() const {
        std::size_t count = 0;
        for (const auto& request : radio->Radio().Requests()) count += request.command == 'W';
        return count;
    }
    std::vector<std::filesystem::path> Backups() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(folder / "backups"))
            for (const auto& entry : std::filesystem::directory_iterator(folder / "backups")) files.push_back(entry.path());
        return files;
    }

    Preview preview;
    int previews = 0;
};

TEST_F(WritePreviewTest, OneEditedCellIsOneLineAndCancelWritesNothing) {
    TypeRxFrequency(3, "439.25");
    const auto before = radio->Radio().MemoryImage();
    radio->Radio().ClearLog();
    WriteAndAnswer("CancelBtn");

    ASSERT_EQ(previews, 1);
    EXPECT_EQ(preview.title, "Write to COM1");
    EXPECT_EQ(preview.heading, "Writing changes 1 item on the radio:");
    EXPECT_EQ(preview.lines, QStringList{"Channel 3, RX Freq.: 439.12500 → 439.25000"});
    EXPECT_TRUE(preview.listShown);
    EXPECT_TRUE(preview.dates.startsWith("The radio: Last Program Date: 2026-11-28 16:42")) << preview.dates.toStdString();

    EXPECT_EQ(WriteRequests(), 0u);
    EXPECT_EQ(radio->Radio().MemoryImage(), before);
    EXPECT_EQ(radio->Radio().Endings(), 1) << "the preview ends its session";
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(messages, QStringList{QString::fromStdString("Nothing was written to the radio.\nBackup of the radio: " +
                                                           backups[0].string())});
}

TEST_F(WritePreviewTest, WriteWritesAtOnceAndNamesThePreviewsBackup) {
    TypeRxFrequency(3, "439.25");
    radio->Radio().ClearLog();
    WriteAndAnswer("WriteBtn");

    ASSERT_EQ(previews, 1);
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u) << "the preview's backup is the write's";
    EXPECT_EQ(messages, QStringList{QString::fromStdString("SUCCESS\nBackup of the radio: " + backups[0].string())});
    EXPECT_GT(WriteRequests(), 0u);
    EXPECT_EQ(radio->Radio().Endings(), 2);

    // What the radio holds now is what the window holds: the next preview finds nothing to write.
    WriteAndAnswer("CancelBtn");
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(preview.heading, "The radio already holds this configuration.");
    EXPECT_FALSE(preview.listShown);
    EXPECT_EQ(preview.writeText, "Write &anyway");
}

TEST_F(WritePreviewTest, ARadioChangedDuringThePreviewIsNotWritten) {
    TypeRxFrequency(3, "439.25");
    const auto before = radio->Radio().MemoryImage();
    radio->Radio().ClearLog();
    // While the preview is on screen, the radio's squelch is changed on its keys.
    WriteAndAnswer("WriteBtn", [this] { radio->Radio().MemoryImage()[0x000D] ^= 0x01; });

    ASSERT_EQ(previews, 1);
    EXPECT_EQ(WriteRequests(), 0u);
    auto changed = before;
    changed[0x000D] ^= 0x01;
    EXPECT_EQ(radio->Radio().MemoryImage(), changed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The radio no longer holds what the preview read")) << messages[0].toStdString();
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(WritePreviewTest, WithoutThePreviewWriteWritesAsBefore) {
    window->MenuPort_Preview->trigger();
    EXPECT_FALSE(workspace.config.previewBeforeWrite);
    TypeRxFrequency(3, "439.25");
    radio->Radio().ClearLog();
    RunRadioThroughTheDialog([&] { window->MenuEdit_Write->trigger(); });

    EXPECT_EQ(previews, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("SUCCESS\nBackup of the radio: ")) << messages[0].toStdString();
    EXPECT_GT(WriteRequests(), 0u);
    EXPECT_EQ(radio->Radio().Endings(), 1);
}

}  // namespace
}  // namespace z62
