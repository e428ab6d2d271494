// The window's connection check.
#include "link/connection_check_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "config/safe_file.h"
#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

QString Own(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

}  // namespace

// With automatic search, takes the lowest of COM1 to COM9 for which the locator returns a device.
// With no such port, no locator or no automatic search, the port from the settings is used.
int CheckedPortNumber(const Workspace& workspace) {
    if (workspace.config.autoSearchPort && workspace.locatePort)
        for (int n = 1; n <= 9; ++n)
            if (!workspace.locatePort(n).empty()) return n;
    return workspace.config.comPort;
}

// Members are built in declaration order, so the copies of the records, the port and the timers
// exist before the engine that is given them, with this dialog as its view.
TConnectionCheckDlg::TConnectionCheckDlg(Workspace& workspace, const SystemFacts& system, QWidget* owner)
    : QDialog(owner),
      config_(workspace.config),
      alignment_(workspace.alignment),
      customId_(workspace.customId),
      system_(system),
      port_(workspace.locatePort),
      engine_(port_, timers_, *this, RadioRecords{config_, alignment_, customId_}) {
    setObjectName("TConnectionCheckDlg");
    setWindowTitle(QString::fromStdString(MenuPath({GetText(SelectTextTable(TextFamily::Program), own_text::CheckConnectionItem)})));
    resize(680, 440);

    // The COM name, device path and locator are fixed before any port is touched. An empty device
    // path makes Start report NotFound without opening anything.
    const int number = CheckedPortNumber(workspace);
    subject_.portName = "COM" + std::to_string(number);
    subject_.devicePath = workspace.locatePort ? workspace.locatePort(number) : std::string();
    subject_.locate = workspace.locatePort;
    // The wake-up goes to exactly this port, whatever the automatic search would find.
    config_.comPort = number;
    config_.autoSearchPort = false;

    StatusText = new QLabel(Own(own_text::CheckingConnection).replace("%1", QString::fromStdString(subject_.portName)), this);
    StatusText->setObjectName("StatusText");
    StatusText->setWordWrap(true);
    ReportView = new QPlainTextEdit(this);
    ReportView->setObjectName("ReportView");
    ReportView->setAccessibleName(Own(own_text::ReportName));
    ReportView->setReadOnly(true);
    ReportView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ReportView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CopyBtn = new QPushButton(Own(own_text::CopyItem), this);
    CopyBtn->setObjectName("CopyBtn");
    SaveBtn = new QPushButton(Own(own_text::SaveReportButton), this);
    SaveBtn->setObjectName("SaveBtn");
    CloseBtn = new QPushButton(Own(own_text::CloseButton), this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);
    CopyBtn->setEnabled(false);
    SaveBtn->setEnabled(false);
    connect(CopyBtn, &QPushButton::clicked, this, &TConnectionCheckDlg::CopyReport);
    connect(SaveBtn, &QPushButton::clicked, this, &TConnectionCheckDlg::SaveReport);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusText);
    layout->addWidget(ReportView, 1);
    layout->addLayout(buttons);

    // The timers deliver to the engine. Probe mode is switched on so that ProbeResult has the
    // wake-up's finding once the run ends.
    timers_.Attach(&engine_);
    engine_.SetProbe(true);
    // The port is named only when a device exists; Start never starts the engine without one.
    if (subject_.devicePath.empty() == false) port_.SetName(subject_.portName);
    askReportFile = [this] { return AskReportFileWithDialog(); };
}

void TConnectionCheckDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Queued, so that the dialog is on screen saying "checking" before the port is touched.
    if (!started_) QTimer::singleShot(0, this, [this] { Start(); });
}

// Runs once. A trial open comes first; if it fails, the report is made at once with the probe left
// NotRun, and the engine is never started. Otherwise the engine's run ends by calling CloseView on
// this view.
void TConnectionCheckDlg::Start() {
    if (started_) return;
    started_ = true;
    subject_.openError = subject_.devicePath.empty() ? PortError::NotFound : QtSerialPort::TryOpen(subject_.devicePath);
    if (subject_.openError != PortError::None) {
        Finish();
        return;
    }
    probing_ = true;
    engine_.ProgramStartClick();
}

void TConnectionCheckDlg::CloseView() {
    // This is ignored unless a probe is running, so a second close does nothing. A port error the
    // engine met replaces the trial open's success in the report.
    if (!probing_) return;
    probing_ = false;
    if (engine_.LastPortError() != PortError::None) subject_.openError = engine_.LastPortError();
    subject_.probe = engine_.ProbeResult();
    // The engine is still inside its own call: the report is made after it has returned.
    QTimer::singleShot(0, this, [this] { Finish(); });
}

void TConnectionCheckDlg::Finish() {
    // The report is made once, whichever path reaches this first; copy and save stay disabled
    // until the report exists.
    if (finished_) return;
    finished_ = true;
    report_ = ConnectionReport(ConnectionCheckLines(system_, subject_));
    ReportView->setPlainText(QString::fromStdString(report_));
    StatusText->hide();
    CopyBtn->setEnabled(true);
    SaveBtn->setEnabled(true);
    emit checkFinished();
}

void TConnectionCheckDlg::CopyReport() {
    if (finished_) QApplication::clipboard()->setText(QString::fromStdString(report_));
}

QString TConnectionCheckDlg::AskReportFileWithDialog() {
    // Suggests z62-check.txt and adds .txt to a name typed without a suffix. A cancelled dialog,
    // or one with no file chosen, gives an empty answer.
    QFileDialog dialog(this, QString(), "z62-check.txt", Own(own_text::ReportFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void TConnectionCheckDlg::SaveReport() {
    // Does nothing before the report exists or when no file is chosen. The name is converted with
    // the file system's encoding, and a failed save is shown to the user with its error.
    if (!finished_) return;
    const QString file = askReportFile();
    if (file.isEmpty()) return;
    const SaveResult saved = SaveFileSafely(std::filesystem::path(QFile::encodeName(file).toStdString()),
                                            {reinterpret_cast<const std::uint8_t*>(report_.data()), report_.size()});
    if (!saved) ShowFileNotSaved(this, file, saved.error);
}

}  // namespace z62
