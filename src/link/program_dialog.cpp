// The programming dialog.
#include "link/program_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {

TStopRunDlg::TStopRunDlg(const QString& caption, QWidget* owner) : QDialog(owner) {
    setObjectName("TStopRunDlg");
    setWindowTitle(caption);
    const TextTable own = SelectTextTable(TextFamily::Program);
    Question = new QLabel(QString::fromStdString(GetText(own, own_text::StopWriteQuestion)), this);
    Question->setObjectName("Question");
    setAccessibleDescription(Question->text());  // a screen reader reads the question as the dialog comes up
    Question->setWordWrap(true);
    QFont font;
    font.setFamilies({"Sans Serif", "WenQuanYi Micro Hei"});
    font.setPixelSize(16);
    Question->setFont(font);
    Question->setMinimumWidth(420);
    StopNowBtn = new QPushButton(QString::fromStdString(GetText(own, own_text::StopNowButton)), this);
    StopNowBtn->setObjectName("StopNowBtn");
    FinishBtn = new QPushButton(QString::fromStdString(GetText(own, own_text::LetWriteFinishButton)), this);
    FinishBtn->setObjectName("FinishBtn");
    // A stray Enter must not leave the radio half-written.
    FinishBtn->setDefault(true);
    FinishBtn->setFocus();
    connect(StopNowBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(FinishBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(StopNowBtn);
    buttons->addWidget(FinishBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(Question, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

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
    engine_.SetAdviceWords(AdviceWords::Window);
    connect(ProgramStart, &QPushButton::clicked, this, &TProgramDialog::ProgramStartClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TProgramDialog::reject);
}

void TProgramDialog::ProgramStartClick() {
    // Cancel stays: it stops the run.
    ProgramStart->setEnabled(false);
    stopAsked_ = false;
    CancelBtn->setEnabled(true);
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

MessageKind KindOfEnding(RunOutcome outcome, bool writeBegun) {
    switch (outcome) {
    case RunOutcome::Success:
        return MessageKind::Information;
    case RunOutcome::Cancelled:
        // Stopped as the user asked: nothing written is as asked; a radio partly written is not.
        return writeBegun ? MessageKind::Warning : MessageKind::Information;
    default:
        return MessageKind::Failure;
    }
}

bool TProgramDialog::ConfirmWrite(const std::string& warning) {
    return AskUserToGoOn(this, MessageKind::Warning, QString::fromStdString(warning),
                         QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), own_text::WriteAnywayButton)));
}

void TProgramDialog::ShowMessage(const std::string& text) {
    DropStopQuestion();
    if (keepSuccessMessage_ && engine_.Outcome() == RunOutcome::Success) {
        successMessage_ = text;
        return;
    }
    std::string shown = text;
    // A run that opened its port and got no answer: the connection check can tell why.
    if (engine_.Outcome() == RunOutcome::CommunicationFailed && engine_.LastPortError() == PortError::None)
        shown += "\n" + GetText(SelectTextTable(TextFamily::Program), own_text::CheckWindowHint);
    ShowUserWarning(this, KindOfEnding(engine_.Outcome(), engine_.WriteBegun()), QString::fromStdString(shown));
}

void TProgramDialog::CloseView() {
    DropStopQuestion();
    done(QDialog::Accepted);
}

void TProgramDialog::DropStopQuestion() {
    if (stopQuestion_) stopQuestion_->reject();
}

void TProgramDialog::FormClose() { engine_.FormClose(); }

void TProgramDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button; once a stop is on its way there is nothing more to cancel.
    if (event->key() == Qt::Key_Escape && !CancelBtn->isEnabled()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TProgramDialog::reject() {
    // Cancel, the close box or Escape during a run: the run stops and ends with its message,
    // which closes the dialog.
    if (engine_.Outcome() == RunOutcome::Running) {
        CancelRun();
        return;
    }
    // Before a run: the dialog closes, no message.
    FormClose();
    QDialog::reject();
}

void TProgramDialog::CancelRun() {
    if (stopAsked_ || stopQuestion_) return;  // already stopping, or already asking
    if (engine_.WriteBegun()) {
        // The run goes on while the user decides; should it end meanwhile, the question goes.
        TStopRunDlg question(windowTitle(), this);
        stopQuestion_ = &question;
        const bool stop = question.exec() == QDialog::Accepted;
        stopQuestion_ = nullptr;
        if (!stop || engine_.Outcome() != RunOutcome::Running) return;
    }
    stopAsked_ = true;
    CancelBtn->setEnabled(false);
    engine_.RequestStop();
}

RunOutcome RunProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption,
                            std::string* successMessage) {
    TProgramDialog dialog(owner, workspace, operation, direction, caption);
    if (successMessage) dialog.KeepSuccessMessage();
    dialog.exec();
    if (successMessage) *successMessage = dialog.SuccessMessage();
    return dialog.Outcome();
}

}  // namespace z62
