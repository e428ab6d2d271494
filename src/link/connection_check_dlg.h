// Communication Port > Check the connection…: the devices, the chosen port's
// access, whether another program holds it, what interferes, and a wake-up sent
// to the radio, as a report the user can copy or save.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "link/connection_check.h"
#include "link/program_view.h"
#include "link/programming_engine.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"
#include "shared_ui/workspace.h"

namespace z62 {

// The port the window's runs use: the settings file's port, or with automatic
// search the first COM name that leads to a device.
int CheckedPortNumber(const Workspace& workspace);

class TConnectionCheckDlg : public QDialog, private ProgramView {
    Q_OBJECT
public:
    // `system` tells the devices and what may keep the port from the radio; it outlives the dialog.
    TConnectionCheckDlg(Workspace& workspace, const SystemFacts& system, QWidget* owner);

    // Begins the check; showing the dialog begins it too. The wake-up runs on
    // the event loop: the window goes on answering while the radio has its 3 s.
    void Start();
    bool Finished() const { return finished_; }
    const CheckSubject& Subject() const { return subject_; }
    const std::string& ReportText() const { return report_; }

    void CopyReport();
    void SaveReport();
    // Asks where the report goes (a file dialog); empty is no answer. The tests answer it themselves.
    std::function<QString()> askReportFile;

    QLabel* StatusText;
    QPlainTextEdit* ReportView;
    QPushButton* CopyBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

signals:
    void checkFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The wake-up's run, as the engine tells it.
    void SetProgress(int) override {}
    bool ConfirmWrite(const std::string&) override { return false; }
    void ShowMessage(const std::string&) override {}
    void CloseView() override;

    void Finish();
    QString AskReportFileWithDialog();

    // The run works on copies: the check changes nothing of the workspace.
    ConfigState config_;
    AlignmentRecord alignment_;
    std::uint8_t customId_;
    const SystemFacts& system_;
    QtSerialPort port_;
    QtEngineTimers timers_;
    ProgrammingEngine engine_;
    CheckSubject subject_;
    std::string report_;
    bool started_ = false;
    bool probing_ = false;
    bool finished_ = false;
};

}  // namespace z62
