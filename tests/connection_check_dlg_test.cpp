// Communication Port > Check the connection…: the dialog runs the wake-up
// against a simulated radio on the event loop and shows, copies and saves the report.
#include <QClipboard>
#include <QElapsedTimer>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "link/connection_check_dlg.h"
#include "main_window_bench.h"

namespace z62::testing {
namespace {

// The fixture adds RunCheck and a counter of timer ticks. The radio, window, workspace, folder and
// message capture all come from MainWindowTest.
class ConnectionCheckDlgTest : public MainWindowTest {
protected:
    // Shows the dialog and waits for its report, counting the event loop's turns meanwhile.
    void RunCheck(TConnectionCheckDlg& dialog) {
        dialog.show();
        // A 50 ms timer counts the event loop's turns. If the check blocked the loop, the counter
        // would stay near zero.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] { ++turnsWhileChecking; });
        ticks.start(50);
        QElapsedTimer clock;
        clock.start();
        bool sawChecking = false;
        // The loop polls in 20 ms waits, for at most 8 s, and each wait lets the dialog and the
        // ticker run. sawChecking records whether the in-progress state was ever visible: status
        // shown, report empty and Copy disabled.
        while (!dialog.Finished() && clock.elapsed() < 8000) {
            sawChecking = sawChecking || (dialog.StatusText->isVisible() && dialog.ReportView->toPlainText().isEmpty() &&
                                          !dialog.CopyBtn->isEnabled());
            QTest::qWait(20);
        }
        ASSERT_TRUE(dialog.Finished());
        EXPECT_TRUE(sawChecking);
    }
    // This is a fixture member, so it carries over between cases until it is reset.
    int turnsWhileChecking = 0;
};

TEST_F(ConnectionCheckDlgTest, TheReportSaysWhetherTheRadioAnsweredInTheUsersLanguage) {
    struct Case {
        int language;
        bool silent;
        ProbeClass kind;
        QString line;
    };
    // The `%1` in each line stands for the simulated radio's device path, filled in with arg
    // below. The answered lines name model B, which is the letter ConnectRadio is given.
    const Case cases[] = {
        {1, false, ProbeClass::Answered, "OK  COM1 (%1) 上的对讲机回应了唤醒：型号 B。"},
        {1, true, ProbeClass::Nothing, "!!  唤醒后 3 秒内 COM1 (%1) 没有任何回应"},
        {2, false, ProbeClass::Answered, "OK  COM1 (%1) 上的對講機回應了喚醒：型號 B。"},
        {2, true, ProbeClass::Nothing, "!!  喚醒後 3 秒內 COM1 (%1) 沒有任何回應"},
        {0, true, ProbeClass::Nothing, "!!  Nothing came back from COM1 (%1) within 3 s of the wake-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ConnectRadio('B');
        radio->Radio().faults().silent = c.silent;
        ApplyLanguage(c.language, "");
        const GivenSystemFacts system = GivenSystemFacts::OneAdapter(radioPath, "ann");
        TConnectionCheckDlg dialog(workspace, system, window.get());
        RunCheck(dialog);
        EXPECT_EQ(dialog.Subject().probe.kind, c.kind);
        const QString report = dialog.ReportView->toPlainText();
        EXPECT_TRUE(report.contains(c.line.arg(QString::fromStdString(radioPath)))) << report.toStdString();
        // The devices are the fake system's, named by their chip.
        EXPECT_TRUE(report.contains("WCH CH340")) << report.toStdString();
        // The view and ReportText must hold the same text, because Copy and Save are compared
        // against ReportText.
        EXPECT_EQ(report.toStdString(), dialog.ReportText());
        EXPECT_TRUE(dialog.ReportView->isReadOnly());
        // The window went on answering while the radio had its time; a silent radio gets its 3 s.
        if (c.silent) {
            // With 50 ms ticks over a 3 s wait, about 60 turns are expected. More than 20 shows
            // that the loop kept running while the radio was silent.
            EXPECT_GT(turnsWhileChecking, 20);
        }
        turnsWhileChecking = 0;
    }
}

TEST_F(ConnectionCheckDlgTest, CopyAndSaveTakeTheWholeReport) {
    ConnectRadio('B');
    const GivenSystemFacts system = GivenSystemFacts::OneAdapter(radioPath, "ann");
    TConnectionCheckDlg dialog(workspace, system, window.get());
    RunCheck(dialog);
    const QString report = QString::fromStdString(dialog.ReportText());
    ASSERT_TRUE(report.count('\n') > 3) << report.toStdString();

    // The clipboard is cleared first so that text left from earlier cannot pass the comparison.
    QApplication::clipboard()->clear();
    dialog.CopyBtn->click();
    EXPECT_EQ(QApplication::clipboard()->text(), report);

    const auto file = folder / "check.txt";
    // askReportFile is replaced so that Save writes to a known path without asking anyone.
    dialog.askReportFile = [&] { return QString::fromStdString(file.string()); };
    dialog.SaveBtn->click();
    std::ifstream in(file, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), dialog.ReportText());

    // A folder that does not exist: the file's message, and no file.
    const auto nowhere = folder / "no-such-folder" / "check.txt";
    dialog.askReportFile = [&] { return QString::fromStdString(nowhere.string()); };
    // A failed save must produce exactly one message, of kind Failure, that names the path, and it
    // must create no file.
    ReadTheMessageOf([&] { dialog.SaveBtn->click(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(nowhere.string()))) << messages[0].toStdString();
    EXPECT_EQ(kinds[0], MessageKind::Failure);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(ConnectionCheckDlgTest, TheMenuItemOpensTheCheckOfTheWindowsPort) {
    ConnectRadio('C');
    // The window's facts factory is replaced so that the dialog opened from the menu sees the one
    // fake adapter.
    window->systemFacts = [this] {
        return std::make_unique<GivenSystemFacts>(GivenSystemFacts::OneAdapter(radioPath, "ann"));
    };
    EXPECT_EQ(window->MenuPort_Check->text(), "检查连接(&N)…");
    QString report;
    // The check may finish before or after the dialog is shown. Both paths read the report and
    // then close the dialog, and the assertion after trigger relies on this having happened.
    WhenShown("TConnectionCheckDlg", [&](QWidget* shown) {
        auto* dialog = qobject_cast<TConnectionCheckDlg*>(shown);
        auto close = [&report, dialog] {
            report = QString::fromStdString(dialog->ReportText());
            dialog->CloseBtn->click();
        };
        if (dialog->Finished()) close();
        else QObject::connect(dialog, &TConnectionCheckDlg::checkFinished, dialog, close);
    });
    window->MenuPort_Check->trigger();
    EXPECT_TRUE(report.contains(QString("OK  COM1 (%1) 上的对讲机回应了唤醒：型号 C。").arg(QString::fromStdString(radioPath))))
        << report.toStdString();
}

// Close while the radio still has its time: the check stops with the dialog, and nothing of it fires later.
TEST_F(ConnectionCheckDlgTest, CloseDuringTheCheckEndsIt) {
    ConnectRadio('B');
    radio->Radio().faults().silent = true;
    window->systemFacts = [this] {
        return std::make_unique<GivenSystemFacts>(GivenSystemFacts::OneAdapter(radioPath, "ann"));
    };
    bool wasChecking = false;
    WhenShown("TConnectionCheckDlg", [&](QWidget* shown) {
        auto* dialog = qobject_cast<TConnectionCheckDlg*>(shown);
        // The dialog closes at 300 ms, while the silent radio's 3 s are still running. wasChecking
        // proves that the check had not yet finished at that moment.
        QTimer::singleShot(300, dialog, [&wasChecking, dialog] {
            wasChecking = !dialog->Finished();
            dialog->CloseBtn->click();
        });
    });
    QElapsedTimer clock;
    clock.start();
    window->MenuPort_Check->trigger();
    // Under 2.5 s means closing ended the wait, rather than the dialog sitting out the full 3 s.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(wasChecking);
    QTest::qWait(3500);  // past the 3 s the wake-up had
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace z62::testing
