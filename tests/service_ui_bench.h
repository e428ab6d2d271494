// What the service dialog tests share: a simulated radio served on a
// pseudo-terminal inside the test, and an operator that answers modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/program_dialog.h"
#include "served_radio.h"
#include "shared_ui/user_warn_dlg.h"
#include "shared_ui/workspace.h"

namespace z62::testing {

// Watches the modal dialogs that open while a test waits in a nested event
// loop and answers them as a user would: starts a programming run, reads and
// closes the message that ends it, answers the confirmation, and hands any
// other dialog to `answer`. Every action is queued, so a dialog it opens
// nests its own loop without stopping the watch.
class ModalOperator : public QObject {
public:
    struct Run {
        QString caption;
        int operation;
        int direction;
        RunOutcome outcome = RunOutcome::NotStarted;
    };

    ModalOperator() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
        clock_.start();
    }

    bool confirm = false;                            // the answer to TMyWarnDlg_2
    std::function<void(QDialog&)> answer;            // dialogs the operator does not know
    std::vector<QString> seen;                       // object names of the modal dialogs, in order
    std::vector<QString> messages;                   // texts of the message boxes
    std::vector<QString> questions;                  // texts of the confirmations
    std::vector<Run> runs;                           // the programming runs
    bool gaveUp = false;                             // a dialog stayed open for too long

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            std::erase_if(handled_, [watched](const QPointer<QDialog>& done) { return done.data() == watched; });
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    void Look() {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr) return;
        if (modal != top_.data()) {
            top_ = modal;
            topSince_ = clock_.elapsed();
        } else if (clock_.elapsed() - topSince_ > 20000) {
            // A run takes about two seconds; a dialog on top for much longer is stuck.
            gaveUp = true;
            modal->reject();
            return;
        }
        for (const QPointer<QDialog>& done : handled_)
            if (done.data() == modal) return;
        handled_.emplace_back(modal);
        modal->installEventFilter(this);  // a dialog shown again is answered again
        seen.push_back(modal->objectName());
        QPointer<QDialog> dialog(modal);
        QTimer::singleShot(0, &timer_, [this, dialog] {
            if (dialog) Answer(*dialog);
        });
    }

    void Answer(QDialog& dialog) {
        const QString name = dialog.objectName();
        if (auto* program = qobject_cast<TProgramDialog*>(&dialog)) {
            runs.push_back({program->windowTitle(), program->Engine().Operation(), program->Engine().Direction()});
            const std::size_t index = runs.size() - 1;
            QObject::connect(program, &QDialog::finished, program,
                             [this, index, program] { runs[index].outcome = program->Outcome(); });
            program->ProgramStart->click();
        } else if (name == "TUserWarnDlg") {
            messages.push_back(qobject_cast<TUserWarnDlg*>(&dialog)->Text());
            dialog.findChild<QPushButton*>("OKBtn")->click();
        } else if (name == "ConversionError") {
            messages.push_back(qobject_cast<TUserWarnDlg*>(&dialog)->Text());
            dialog.accept();
        } else if (name == "TMyWarnDlg_2") {
            questions.push_back(dialog.findChild<QLabel*>("Label1")->text());
            dialog.findChild<QPushButton*>(confirm ? "OKBtn" : "CancelBtn")->click();
        } else if (answer) {
            answer(dialog);
        } else {
            dialog.reject();
        }
    }

    QTimer timer_;
    QElapsedTimer clock_;
    std::vector<QPointer<QDialog>> handled_;
    QPointer<QDialog> top_;
    qint64 topSince_ = 0;
};

}  // namespace z62::testing
