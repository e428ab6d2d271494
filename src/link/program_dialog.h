// `TProgramDialog`: the modal dialog of one programming run, with its progress
// bar, the Start and Cancel buttons, and the engine on the real port and timers.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>

#include "link/programming_engine.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"
#include "ui/workspace.h"

namespace z62 {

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

    // ProgramView
    void SetProgress(int percent) override;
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

    QtSerialPort port_;
    QtEngineTimers timers_;
    ProgrammingEngine engine_;
    bool startWhenShown_ = false;
};

// Runs one programming run in a TProgramDialog owned by `owner` and returns how it ended.
RunOutcome RunProgramDialog(QWidget* owner, Workspace& workspace, int operation, int direction, const QString& caption);

}  // namespace z62
