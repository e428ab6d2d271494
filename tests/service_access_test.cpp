// The way into the service tools: access codes, the About box, the custom
// identity dialog with its radio runs, and the dialogs in the three languages.
#include <QDir>
#include <QFontMetrics>
#include <QTest>
#include <cstring>

#include "config/texts.h"
#include "service/about_dlg.h"
#include "service/adjustment_dlg.h"
#include "service/custom_id_dlg.h"
#include "service/service_access.h"
#include "service_ui_bench.h"

namespace z62 {
namespace {

using testing::ModalOperator;
using testing::ServedRadio;
using testing::WithoutRadio;

// The radio memory block that the identity dialog writes and reads. The tests below see sixteen
// bytes there, with the identity in the first.
constexpr std::uint16_t kCustomIdAddress = 0x4050;

class ServiceAccessTest : public ::testing::Test {
protected:
    // Each test starts in the first language with fresh alignment data, and with COM1 leading to
    // no device. Every radio run therefore fails at once unless a test serves a radio itself.
    void SetUp() override {
        ApplyLanguage(0, "");
        ResetAlignment(workspace.alignment, workspace.config.curBandMin, workspace.config.curBandMax);
        WithoutRadio(workspace);
    }

    // Runs the Adjustment menu's access code: `keys` are typed into the code
    // dialog and `finish` ends it (Enter, Esc or a click); any tool that opens is closed at once.
    void EnterCode(const QString& keys, const std::function<void(TPasswordDlg&)>& finish) {
        // The lambda holds `keys` and `finish` by reference, so it is only good while
        // RunServiceAccess below runs. The operator calls it for each modal dialog it does not
        // handle itself. The displayed text is taken before `finish`, while the code dialog is
        // still open.
        modal.answer = [&](QDialog& dialog) {
            if (auto* codeDialog = qobject_cast<TPasswordDlg*>(&dialog)) {
                QTest::keyClicks(codeDialog->eInput, keys);
                typedShown = codeDialog->eInput->displayText();
                finish(*codeDialog);
            } else {
                // Any tool the code opens is closed straight away, so RunServiceAccess returns to
                // the test.
                dialog.reject();
            }
        };
        // The band tool does not come up as a modal dialog here: the callback counts it instead.
        RunServiceAccess(nullptr, workspace, [this] { ++bandDialogs; });
    }

    static void PressEnter(TPasswordDlg& dialog) { QTest::keyClick(dialog.eInput, Qt::Key_Return); }

    Workspace workspace;
    ModalOperator modal;
    int bandDialogs = 0;
    QString typedShown;
};

TEST_F(ServiceAccessTest, EachCodeOpensItsToolAndAnyOtherTextNothing) {
    struct Case {
        const char* code;
        const char* opens;  // object name of the tool, "band", or nothing
    };
    // Only the three codes exactly as written open anything. A capital letter, a leading space,
    // one character too many or too few, or an empty code each open nothing.
    const Case cases[] = {
        {"kx4417", "TAdjustmentDlg"}, {"kxrang", "band"},   {"kxtqm", "TCustomIdDlg"},
        {"KX4417", ""},               {" kx4417", ""},      {"kx44170", ""},
        {"kx441", ""},                {"", ""},             {"Kxtqm", ""},
    };
    for (const Case& c : cases) {
        modal.seen.clear();
        bandDialogs = 0;
        EnterCode(c.code, PressEnter);  // Enter acts as OK
        std::vector<QString> expected = {"TPasswordDlg"};
        // The code dialog is always seen, and a tool adds its own object name after it. The band
        // tool shows up only in bandDialogs: for "kxrang" the list stays {"TPasswordDlg"} and
        // bandDialogs is 1.
        if (std::string(c.opens) != "" && std::string(c.opens) != "band") expected.push_back(c.opens);
        EXPECT_EQ(modal.seen, expected) << '"' << c.code << '"';
        EXPECT_EQ(bandDialogs, std::string(c.opens) == "band" ? 1 : 0) << '"' << c.code << '"';
        // The code dialog is gone with the tool.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << '"' << c.code << '"';
    }
    // No dialog stayed on top long enough for the operator to give up and reject it.
    EXPECT_FALSE(modal.gaveUp);
}

TEST_F(ServiceAccessTest, TheCodeIsMaskedAndEscOrCancelComparesNothing) {
    // Escape and the Cancel button both end the code dialog without a comparison, so even the
    // right code typed this way opens no tool.
    const std::function<void(TPasswordDlg&)> endings[] = {
        [](TPasswordDlg& dialog) { QTest::keyClick(dialog.eInput, Qt::Key_Escape); },
        [](TPasswordDlg& dialog) { dialog.CancelBtn->click(); },
    };
    for (const auto& ending : endings) {
        modal.seen.clear();
        EnterCode("kx4417", ending);
        EXPECT_EQ(modal.seen, std::vector<QString>{"TPasswordDlg"});
        // The field masks its input: six characters were typed and six are displayed, but the
        // display does not hold the code.
        EXPECT_FALSE(typedShown.contains("kx4417"));
        EXPECT_EQ(typedShown.size(), 6);
    }
}

TEST_F(ServiceAccessTest, TheCustomIdentityDialogComesBackUntilItEndsWithCancel) {
    // A nonzero identity shows that the dialog does not start from it and that closing the dialog
    // writes nothing back.
    workspace.customId = 9;
    std::vector<QString> shownIds;
    modal.answer = [&](QDialog& dialog) {
        if (auto* codeDialog = qobject_cast<TPasswordDlg*>(&dialog)) {
            QTest::keyClicks(codeDialog->eInput, "kxtqm");
            codeDialog->OKBtn->click();
        } else if (auto* identity = qobject_cast<TCustomIdDlg*>(&dialog)) {
            shownIds.push_back(identity->cbID->currentText());
            // OK on the first showing makes the dialog come back; the reject on the second ends
            // RunServiceAccess.
            if (shownIds.size() == 1)
                identity->accept();
            else
                identity->reject();  // what the close box gives
        }
    };
    RunServiceAccess(nullptr, workspace, [] {});
    // Each opening starts at "0" whatever customId holds.
    EXPECT_EQ(shownIds, (std::vector<QString>{"0", "0"}));
    // Neither showing ran the radio, so customId keeps the 9 set above.
    EXPECT_EQ(workspace.customId, 9);
}

class CustomIdDlgTest : public ServiceAccessTest {};

TEST_F(CustomIdDlgTest, WritingSendsTheIdentityAndFifteenFFAndReadingSelectsTheRadiosValue) {
    ServedRadio radio;
    ASSERT_TRUE(radio.Serve(workspace));
    // The block is cleared first, so the all-0xFF block checked after the write can only come from
    // the write.
    std::memset(radio.Radio().Memory(kCustomIdAddress), 0, 16);
    TCustomIdDlg dialog(workspace, nullptr);
    dialog.show();
    // One entry for each byte value, 0 to 255.
    EXPECT_EQ(dialog.cbID->count(), 256);
    EXPECT_EQ(dialog.cbID->currentText(), "0");

    // Worked number: index 255 is the identity 0xFF, and the fifteen bytes after it are 0xFF as
    // well, so all sixteen bytes read 0xFF.
    dialog.cbID->setCurrentIndex(255);
    dialog.bCustom_W->click();
    // The write runs through a programming dialog that the operator starts and records; its title
    // is empty.
    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].caption, "");
    EXPECT_EQ(modal.runs[0].operation, OperationCustomId);
    EXPECT_EQ(modal.runs[0].direction, DirectionWrite);
    ASSERT_EQ(modal.runs[0].outcome, RunOutcome::Success);
    const std::uint8_t* block = radio.Radio().Memory(kCustomIdAddress);
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 16), std::vector<std::uint8_t>(16, 0xFF));
    EXPECT_EQ(workspace.customId, 255);

    // A different identity goes into the radio and the selection moves back to 0, so the 7 shown
    // afterwards can only come from the read.
    radio.Radio().Memory(kCustomIdAddress)[0] = 7;
    dialog.cbID->setCurrentIndex(0);
    dialog.bCustom_R->click();
    ASSERT_EQ(modal.runs.size(), 2u);
    EXPECT_EQ(modal.runs[1].direction, DirectionRead);
    ASSERT_EQ(modal.runs[1].outcome, RunOutcome::Success);
    EXPECT_EQ(workspace.customId, 7);
    EXPECT_EQ(dialog.cbID->currentText(), "7");
}

TEST_F(CustomIdDlgTest, AFailedReadSelectsTheLastWrittenOrReadIdentity) {
    struct Case {
        int written;  // -1: nothing written since start-up
        const char* shown;
    };
    const Case cases[] = {{12, "12"}, {-1, "0"}};
    for (const Case& c : cases) {
        // The identity and the run list are reset for each case, so the second case does not see
        // the first case's write.
        workspace.customId = 0;
        modal.runs.clear();
        TCustomIdDlg dialog(workspace, nullptr);
        if (c.written >= 0) {
            dialog.cbID->setCurrentIndex(c.written);
            dialog.bCustom_W->click();  // no radio: the write fails
        }
        // A third value is selected before the read, so the failed read visibly moves the
        // selection. It goes to 12 when 12 was last written, even though that write failed, and to
        // 0 when nothing was written.
        dialog.cbID->setCurrentIndex(3);
        dialog.bCustom_R->click();
        EXPECT_EQ(dialog.cbID->currentText(), c.shown) << c.written;
        ASSERT_FALSE(modal.runs.empty());
        // The last run is the read, and with no radio it ends as a communication failure.
        EXPECT_EQ(modal.runs.back().outcome, RunOutcome::CommunicationFailed);
    }
}

// Everything the four dialogs show, in each language: the texts that follow the
// language, and no label or button text wider than its control with this machine's fonts.
TEST_F(ServiceAccessTest, TheDialogsInTheThreeLanguages) {
    struct Case {
        int language;
        const char* aboutTitle;
        const char* name;
        const char* ok;
        const char* cancel;
        const char* identityTitle;
        const char* identityWrite;
        const char* identityRead;
    };
    const Case cases[] = {
        {0, "About", "Z62 Radio Programming Software", "OK", "Cancel", "Dealer ID", "Write", "Read"},
        {1, "关于", "Z62 对讲机编程软件", "确定", "取消", "经销商 ID", "写入", "读取"},
        {2, "關於", "Z62 對講機編程軟件", "確定", "取消", "經銷商 ID", "寫入", "讀取"},
    };
    // The widest values the alignment dialog can show, in all thirteen rows.
    workspace.config.curBandMin = 130000000;
    // The band is 130000000 to 520000000, every squelch offset is -128 and the battery reading is
    // 255. Each field then holds the longest text it can show, so the width checks below see the
    // worst case.
    workspace.config.curBandMax = 520000000;
    for (int r = 0; r < kSquelchRowCount; ++r)
        workspace.alignment.sqOffsetWide[r] = workspace.alignment.sqOffsetNar[r] = -128;
    workspace.alignment.chipStatus.statBattery = 255;
    // When Z62_SCREENSHOTS is set, a picture of each dialog in each language is saved for a look
    // by eye.
    const QByteArray screenshots = qgetenv("Z62_SCREENSHOTS");
    if (!screenshots.isEmpty()) QDir().mkpath("/tmp/z62-screens");
    for (const Case& c : cases) {
        // The language is applied before the dialogs are built, so they take their texts in this
        // language.
        ApplyLanguage(c.language, "");
        TAboutDlg about(nullptr);
        EXPECT_EQ(about.windowTitle(), c.aboutTitle);
        EXPECT_EQ(about.sName->text(), c.name);
        EXPECT_EQ(about.OKBtn->text(), c.ok);
        TPasswordDlg code(nullptr);
        EXPECT_EQ(code.OKBtn->text(), c.ok);
        EXPECT_EQ(code.CancelBtn->text(), c.cancel);
        EXPECT_TRUE(code.eInput->text().isEmpty());
        TAdjustmentDlg alignment(workspace, nullptr);
        TCustomIdDlg identity(workspace, nullptr);
        EXPECT_EQ(identity.windowTitle(), c.identityTitle);
        EXPECT_EQ(identity.bCustom_W->text(), c.identityWrite);
        EXPECT_EQ(identity.bCustom_R->text(), c.identityRead);

        const std::pair<const char*, QDialog*> dialogs[] = {
            {"adjustment", &alignment}, {"password", &code}, {"about", &about}, {"custom_id", &identity}};
        for (const auto& [name, dialog] : dialogs) {
            dialog->show();
            // grab renders the shown dialog; a null or zero-width picture fails the checks below.
            const QPixmap picture = dialog->grab();
            EXPECT_FALSE(picture.isNull()) << name;
            EXPECT_GT(picture.width(), 0) << name;
            if (!screenshots.isEmpty())
                picture.save(QString("/tmp/z62-screens/%1_%2.png").arg(name).arg(c.language));
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                // Labels hidden within the dialog are skipped: they take no room the user sees.
                if (!label->isVisibleTo(dialog)) continue;
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                EXPECT_LE(needed, label->contentsRect().width())
                    << name << " " << c.language << " label \"" << label->text().toStdString() << '"';
            }
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (!button->isVisibleTo(dialog)) continue;
                // A button's text needs its advance plus an 8-pixel margin to fit inside the
                // button.
                const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
                EXPECT_LE(needed, button->width())
                    << name << " " << c.language << " button \"" << button->text().toStdString() << '"';
            }
            // Each dialog is hidden again before the next one is shown and grabbed.
            dialog->hide();
        }
    }
    // Back to the first language, which SetUp also applies for the other tests.
    ApplyLanguage(0, "");
}

}  // namespace
}  // namespace z62
