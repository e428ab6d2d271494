// The main window on the test bench: started as the program starts it, in a
// folder of its own, with a simulated radio on COM1 when a test asks for one.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "modal_helpers.h"
#include "served_radio.h"
#include "shared_ui/user_warn_dlg.h"
#include "temp_folder.h"
#include "ui/main_window.h"

namespace z62::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.settingsFile = folder / "_config.ini";
        workspace.systemLocale = systemLocale;
        workspace.locatePort = [this](int number) { return number == 1 ? radioPath : std::string(); };
        StartUp(workspace);
        window = std::make_unique<TForm1>(workspace);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        if (window) {
            ClickWhenShown("TMyWarnDlg_3", "DontSaveBtn");  // asked only when there are unsaved changes
            window->close();
        }
        ForgetPendingAnswers();
    }

    // Serves a simulated radio on a pseudo-terminal on COM1.
    void ConnectRadio(char variant = 'B', bool demo = false) {
        radio = std::make_unique<ServedRadio>(variant, demo);
        ASSERT_TRUE(radio->Serve(workspace));
        radioPath = workspace.locatePort(1);
    }

    // Presses Start in the programming dialog and OK on the message that ends the run;
    // `whenTold`, if given, runs as the message is on screen.
    void RunRadioThroughTheDialog(const std::function<void()>& command, std::function<void()> whenTold = {}) {
        ClickWhenShown("TProgramDialog", "ProgramStart");
        ReadTheMessageOf(command, std::move(whenTold));
    }

    // Runs `command` and presses OK on the message it shows, keeping the message, its weight and its icon.
    void ReadTheMessageOf(const std::function<void()>& command, std::function<void()> whenTold = {}) {
        WhenShown("TUserWarnDlg", [this, whenTold](QWidget* message) {
            auto* box = qobject_cast<TUserWarnDlg*>(message);
            messages.push_back(box->Text());
            kinds.push_back(box->Kind());
            iconsOfTheirKind.push_back(box->Icon->pixmap().toImage() == MessageIcon(box->Kind(), box).toImage());
            overProgramDialog.push_back(ProgramDialogShown());
            if (whenTold) whenTold();
            message->findChild<QPushButton*>("OKBtn")->click();
        });
        command();
    }

    static bool ProgramDialogShown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "TProgramDialog" && widget->isVisible()) return true;
        return false;
    }

    // The desktop's language, which a first start takes.
    std::string systemLocale = "zh_CN.UTF-8";
    TempFolder folder;
    Workspace workspace;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<ServedRadio> radio;
    std::string radioPath;
    QStringList messages;
    QList<bool> overProgramDialog;  // for each message, whether a programming dialog was still on screen
    QList<MessageKind> kinds;       // for each message, its weight
    QList<bool> iconsOfTheirKind;   // for each message, whether it showed the desktop's icon of its weight
};

}  // namespace z62::testing
