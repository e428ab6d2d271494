// The window's Write with its preview, against a simulated radio: what the
// preview shows after a Read and an edit, Cancel, Write, a radio changed in
// between, Write without the preview, and Cancel in the programming dialog
// while the radio is read or written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QStyle>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "link/program_dialog.h"
#include "link/radio_image.h"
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
        kinds.clear();
        iconsOfTheirKind.clear();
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
        // The test's own watch: a preview that never comes (a run cancelled before it) leaves no
        // wait behind to answer the next test's preview.
        WatchFor("TWritePreviewDlg", [this, button, beforeAnswer](QWidget* widget) {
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

    // Runs `action` on the first visible top-level widget named `objectName`, polling every 5 ms,
    // as WhenShown does; the watch ends with the test.
    void WatchFor(const QString& objectName, std::function<void(QWidget*)> action) {
        auto* timer = new QTimer(&watches);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, action] {
            timer->setInterval(5);
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == objectName && widget->isVisible()) {
                    timer->stop();
                    action(widget);
                    return;
                }
        });
        timer->start(0);
    }
    // Presses Cancel in a programming dialog at the first step of its progress bar at which
    // `ready` holds of its run. The click comes queued, between two events of the run, as a
    // user's click does. `answer` is the stop question's button to press as soon as the
    // question is up; empty leaves the question up.
    void CancelWhen(std::function<bool(const ProgrammingEngine&)> ready, QString answer = {}) {
        cancelled = false;
        delete hooks;  // one cancel at a time
        hooks = new QTimer(&watches);
        QObject::connect(hooks, &QTimer::timeout, [this, ready, answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<TProgramDialog*>(widget);
                if (!dialog || !dialog->isVisible() || dialog->property("hooked").toBool()) continue;
                dialog->setProperty("hooked", true);
                QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, dialog, [this, dialog, ready, answer] {
                    if (cancelled || !ready(dialog->Engine())) return;
                    cancelled = true;
                    QMetaObject::invokeMethod(dialog, [this, dialog, answer] {
                        WatchForQuestion(answer);
                        dialog->CancelBtn->click();
                    }, Qt::QueuedConnection);
                });
            }
        });
        hooks->start(5);
    }
    // Counts the stop question when it comes up and presses `answer` on it, if given.
    void WatchForQuestion(const QString& answer) {
        WatchFor("TStopRunDlg", [this, answer](QWidget* widget) {
            auto* question = static_cast<TStopRunDlg*>(widget);
            ++questions;
            questionText = question->Question->text();
            if (!answer.isEmpty()) question->findChild<QPushButton*>(answer)->click();
        });
    }

    Preview preview;
    int previews = 0;
    QObject watches;  // the test's own waits and hooks
    QPointer<QTimer> hooks;
    bool cancelled = false;
    int questions = 0;
    QString questionText;
};

// Settings, then the channels: what a whole write sends.
constexpr std::size_t kWriteBlocks = (kSettingsEnd - kSettingsOffset + 15) / 16 + (kChannelsEnd - kChannelsOffset) / 16;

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

// Cancel while the preview reads the radio: the run ends at once, the radio's session is ended,
// nothing is written and no preview comes up.
TEST_F(WritePreviewTest, CancelBeforeAnythingIsWrittenEndsTheRunAtOnceAndWritesNothing) {
    TypeRxFrequency(3, "439.25");
    const auto before = radio->Radio().MemoryImage();
    radio->Radio().ClearLog();
    CancelWhen([](const ProgrammingEngine& run) { return run.IsPreview() && run.State() == LinkState::Transfer; });
    WriteAndAnswer("WriteBtn");

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(questions, 0) << "nothing is being written: nothing to ask";
    EXPECT_EQ(messages, QStringList{"The run was stopped.\nNothing was written to the radio."});
    EXPECT_EQ(WriteRequests(), 0u);
    EXPECT_EQ(radio->Radio().MemoryImage(), before);
    EXPECT_EQ(radio->Radio().Endings(), 1) << "the radio is sent its end byte";
}

// Cancel while blocks are written, answered "Stop now": the run stops at the next block, ends the
// radio's session, and the message says the radio may hold part of the configuration and names the
// backup the preview kept.
TEST_F(WritePreviewTest, CancelDuringTheWriteAnsweredStopNowNamesTheBackup) {
    TypeRxFrequency(3, "439.25");
    radio->Radio().ClearLog();
    CancelWhen([](const ProgrammingEngine& run) { return !run.IsPreview() && run.WriteBegun(); }, "StopNowBtn");
    WriteAndAnswer("WriteBtn");

    ASSERT_TRUE(cancelled);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(questionText,
              "The configuration is being written to the radio. Stopping now leaves the radio partly written, holding part "
              "of the new configuration.\n\nStop now, or let the write finish?");
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    const std::string backup = backups[0].string();
    // The window names its own menus to restore with, not z62ctl.
    EXPECT_EQ(messages, QStringList{QString::fromStdString(
                            "The run was stopped.\nThe write stopped after it had begun: the radio may hold part of the new "
                            "configuration.\nRestore the radio from the backup, or write again.\nThe backup: " +
                            backup + "\nTo restore it: File > Backups… > Restore to the radio…")});
    EXPECT_EQ(kinds, QList<MessageKind>{MessageKind::Warning});
    EXPECT_GT(WriteRequests(), 0u);
    EXPECT_LT(WriteRequests(), kWriteBlocks) << "the write went on to its end";
    EXPECT_EQ(radio->Radio().Endings(), 2) << "the stopped write ends its session";
}

// Cancel while blocks are written, then "Let the write finish", or no answer before the write
// ends: the write goes on to its end as if nothing happened, and its success is told once the
// programming dialog (and the question) are gone.
TEST_F(WritePreviewTest, CancelDuringTheWriteLetFinishWritesEverything) {
    TypeRxFrequency(3, "439.25");
    for (const char* answer : {"FinishBtn", ""}) {
        SCOPED_TRACE(answer);
        radio->Radio().ClearLog();
        messages.clear();
        overProgramDialog.clear();
        questions = 0;
        CancelWhen([](const ProgrammingEngine& run) { return !run.IsPreview() && run.WriteBegun(); }, answer);
        WriteAndAnswer("WriteBtn");

        EXPECT_TRUE(cancelled);
        EXPECT_EQ(questions, 1);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("SUCCESS\nBackup of the radio: ")) << messages[0].toStdString();
        EXPECT_EQ(overProgramDialog, QList<bool>{false});
        EXPECT_EQ(WriteRequests(), kWriteBlocks);
        EXPECT_EQ(radio->Radio().Endings(), 2);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->objectName() == "TStopRunDlg" && widget->isVisible()) << "the question stays up";
    }
}

// Each message carries the desktop's icon of its weight: a success and a write the user
// called off are information, what did not happen as asked is a failure, a value the
// window does not take is a warning.
TEST_F(WritePreviewTest, EachMessageShowsTheIconOfItsWeight) {
    struct Case {
        const char* what;
        std::function<void()> run;
        MessageKind kind;
    };
    const QString missing = QString::fromStdString((folder / "gone.Kvf").string());
    const Case cases[] = {
        {"a read", [&] { RunRadioThroughTheDialog([&] { window->MenuEdit_Read->trigger(); }); }, MessageKind::Information},
        {"a write cancelled at its preview", [&] { WriteAndAnswer("CancelBtn"); }, MessageKind::Information},
        {"a radio changed during the preview",
         [&] { WriteAndAnswer("WriteBtn", [this] { radio->Radio().MemoryImage()[0x000D] ^= 0x01; }); },
         MessageKind::Failure},
        {"a file that is not there", [&] { ReadTheMessageOf([&] { window->OpenFile(missing); }); }, MessageKind::Failure},
        {"Locations that are not a list",
         [&] {
             TImportCsvDlg dialog(window.get());
             dialog.eLocations->setText("1-x");
             ReadTheMessageOf([&] { dialog.OKBtn->click(); });
         },
         MessageKind::Warning},
        {"a write on a port without a radio",
         [&] {
             workspace.config.comPort = 3;
             workspace.config.autoSearchPort = false;
             RunRadioThroughTheDialog([&] { window->MenuEdit_Write->trigger(); });
         },
         MessageKind::Failure},
    };
    TypeRxFrequency(3, "439.25");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        kinds.clear();
        iconsOfTheirKind.clear();
        c.run();
        ASSERT_EQ(kinds.size(), 1);
        EXPECT_EQ(kinds[0], c.kind) << messages[0].toStdString();
        EXPECT_EQ(iconsOfTheirKind, QList<bool>{true});
    }
    // The three icons are the desktop's three, told apart.
    const QImage information = MessageIcon(MessageKind::Information, window.get()).toImage();
    const QImage warning = MessageIcon(MessageKind::Warning, window.get()).toImage();
    const QImage failure = MessageIcon(MessageKind::Failure, window.get()).toImage();
    EXPECT_FALSE(information.isNull());
    EXPECT_NE(information, warning);
    EXPECT_NE(warning, failure);
    EXPECT_NE(information, failure);
    EXPECT_EQ(information, window->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(information.size()).toImage());
}

// A channel outside the file's band is asked about before the write, with Write and Cancel:
// Cancel writes nothing and says so; Write goes on to the preview and the write.
TEST_F(WritePreviewTest, AChannelOutsideTheBandAsksWriteOrCancel) {
    workspace.config.record.chInfor[3].rxFreq = 145500000;  // the band is 400 - 480 MHz
    workspace.config.record.chInfor[3].txFreq = 145500000;
    for (const bool write : {true, false}) {
        SCOPED_TRACE(write ? "Write" : "Cancel");
        const auto before = radio->Radio().MemoryImage();
        previews = 0;
        radio->Radio().ClearLog();
        messages.clear();
        kinds.clear();
        QString asked, goOn;
        std::optional<MessageKind> askedKind;
        bool cancelShown = false;
        WatchFor("TUserQuestionDlg", [&](QWidget* widget) {
            auto* question = static_cast<TUserWarnDlg*>(widget);
            asked = question->Text();
            goOn = question->OKBtn->text();
            askedKind = question->Kind();
            cancelShown = question->CancelBtn->isVisible();
            (write ? question->OKBtn : question->CancelBtn)->click();
        });
        // A preview after Cancel would be a write going on: it is counted, and called off.
        WriteAndAnswer(write ? "WriteBtn" : "CancelBtn");

        EXPECT_TRUE(asked.startsWith("These channels are outside the file's band; they are written as they are:\n"
                                     "Channel 3, RX Freq. 145.50000: outside the file's band 400 - 480 MHz"))
            << asked.toStdString();
        EXPECT_EQ(goOn, "&Write");
        EXPECT_TRUE(cancelShown);
        EXPECT_EQ(askedKind, MessageKind::Warning);
        ASSERT_EQ(messages.size(), 1);
        if (!write) {
            EXPECT_EQ(messages[0], "Nothing was written to the radio.");
            EXPECT_EQ(kinds, QList<MessageKind>{MessageKind::Information});
            EXPECT_TRUE(radio->Radio().Requests().empty()) << "the port is not even opened";
            EXPECT_EQ(radio->Radio().MemoryImage(), before);
            EXPECT_EQ(previews, 0);
            EXPECT_EQ(Backups().size(), 1u) << "the write's own backup, and no other";
        } else {
            EXPECT_TRUE(messages[0].startsWith("SUCCESS")) << messages[0].toStdString();
            EXPECT_EQ(previews, 1);
            EXPECT_NE(radio->Radio().MemoryImage(), before);
        }
    }
}

}  // namespace
}  // namespace z62
