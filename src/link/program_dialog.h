// `TProgramDialog`: the modal dialog of one programming run, with its progress
// bar, the Start and Cancel buttons, and the engine on the real port and timers.
// Cancel, the close box and Escape stop a run: at once while nothing has been
// written; while blocks are being written, after asking (TStopRunDlg).
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <string>

#include "link/programming_engine.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"
#include "shared_ui/user_warn_dlg.h"
#include "shared_ui/workspace.h"

namespace z62 {

// `TStopRunDlg`: Cancel pressed while blocks are being written. Accepted is
// "Stop now", which leaves the radio partly written; "Let the write finish",
// the default, Escape and the close box go on with the run as if nothing happened.
class TStopRunDlg : public QDialog {
    Q_OBJECT
public:
    TStopRunDlg(const QString& caption, QWidget* owner);

    QLabel* Question;
    QPushButton* StopNowBtn;
    QPushButton* FinishBtn;
};

class TProgramDialog : public QDialog, public ProgramView {
    Q_OBJECT
public:
    TProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption);

    RunOutcome Outcome() const { return engine_.Outcome(); }
    const ProgrammingEngine& Engine() const { return engine_; }
    // A configuration write as its preview, or after its preview (see ProgrammingEngine).
    void SetPreview(bool preview) { engine_.SetPreview(preview); }
    void SetExpectedRadio(std::optional<PreviewRead> expected) { engine_.SetExpectedRadio(std::move(expected)); }
    // The run starts as the dialog comes up, as if Start were pressed: the user has already said to write.
    void StartWhenShown() { startWhenShown_ = true; }
    // A successful run's message is kept, not shown over the dialog: the caller
    // shows it once the dialog has closed and the window shows what was read.
    void KeepSuccessMessage() { keepSuccessMessage_ = true; }
    const std::string& SuccessMessage() const { return successMessage_; }

    // ProgramView
    void SetProgress(int percent) override;
    // Write and Cancel under the warning; Cancel ends the run with nothing written.
    bool ConfirmWrite(const std::string& warning) override;
    // With the icon of the run's ending: a success, a failure, or a stop (a warning
    // once the radio may hold part of the write).
    void ShowMessage(const std::string& text) override;
    void CloseView() override;

    QProgressBar* ProgressBar1;
    QPushButton* ProgramStart;
    QPushButton* CancelBtn;
    QPushButton* OKBtn;  // never shown
    QFrame* Bevel1;

public slots:
    void ProgramStartClick();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    // Cancel during a run: asks first while blocks are being written, then stops the run.
    void CancelRun();
    // The run has ended while the stop question was up: the question no longer applies.
    void DropStopQuestion();

    QtSerialPort port_;
    QtEngineTimers timers_;
    ProgrammingEngine engine_;
    bool startWhenShown_ = false;
    bool stopAsked_ = false;
    QPointer<TStopRunDlg> stopQuestion_;
    bool keepSuccessMessage_ = false;
    std::string successMessage_;
};

// The weight of the message a run ends with.
MessageKind KindOfEnding(RunOutcome outcome, bool writeBegun);

// Runs one programming run in a TProgramDialog owned by `owner` and returns how it ended.
// With `successMessage`, a success's message goes there instead of on screen.
RunOutcome RunProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption,
                            std::string* successMessage = nullptr);

}  // namespace z62
