// The programming dialog.
#include "link/program_dialog.h"

#include <QKeyEvent>
#include <QTimer>

#include "config/texts.h"
#include "link/user_warn_dlg.h"

namespace z62 {

TProgramDialog::TProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption)
    : QDialog(owner),
      port_(workspace.locatePort),
      engine_(port_, timers_, *this, RadioRecords{workspace.config, workspace.alignment, workspace.customId}) {
    setObjectName("TProgramDialog");
    setWindowTitle(caption);
    setFixedSize(320, 120);
    const TextTable texts = SelectTextTable(TextFamily::ProgramDialog);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 304, 56);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(20, 24, 280, 24);
    ProgramStart = new QPushButton(QString::fromStdString(GetText(texts, program_text::Start)), this);
    ProgramStart->setObjectName("ProgramStart");
    ProgramStart->setGeometry(60, 78, 90, 30);
    ProgramStart->setDefault(true);
    CancelBtn = new QPushButton(QString::fromStdString(GetText(texts, program_text::Cancel)), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(170, 78, 90, 30);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->hide();

    timers_.Attach(&engine_);
    engine_.SetOperation(operation, direction);
    connect(ProgramStart, &QPushButton::clicked, this, &TProgramDialog::ProgramStartClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TProgramDialog::reject);
}

void TProgramDialog::ProgramStartClick() {
    CancelBtn->setEnabled(false);
    ProgramStart->setEnabled(false);
    engine_.ProgramStartClick();
}

void TProgramDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!startWhenShown_) return;
    startWhenShown_ = false;
    // Queued, so that the dialog is on screen before the run begins.
    QTimer::singleShot(0, this, [this] {
        if (ProgramStart->isEnabled()) ProgramStartClick();
    });
}

void TProgramDialog::SetProgress(int percent) { ProgressBar1->setValue(std::clamp(percent, 0, 100)); }

void TProgramDialog::ShowMessage(const std::string& text) { ShowUserWarning(this, QString::fromStdString(text)); }

void TProgramDialog::CloseView() { done(QDialog::Accepted); }

void TProgramDialog::FormClose() { engine_.FormClose(); }

void TProgramDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button, which a run disables: a run in progress is not broken off by a key.
    if (event->key() == Qt::Key_Escape && !CancelBtn->isEnabled()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TProgramDialog::reject() {
    // Cancel before a run, or the close box at any time: everything stops, no message.
    FormClose();
    QDialog::reject();
}

RunOutcome RunProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption) {
    TProgramDialog dialog(owner, workspace, operation, direction, caption);
    dialog.exec();
    return dialog.Outcome();
}

}  // namespace z62
