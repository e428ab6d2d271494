// The port dialog.
#include "link/port_dlg.h"

#include <algorithm>

#include "config/texts.h"
#include "link/qt_serial_port.h"

namespace z62 {

// Tries COM1..COM9 in ascending order, each through the path workspace.locatePort gives. Only
// numbers that open with PortError::None are kept, so the result is ascending and holds values
// from 1 to 9.
std::vector<int> ScanWorkspacePorts(const Workspace& workspace) {
    std::vector<int> found;
    for (int number = 1; number <= 9; ++number)
        if (QtSerialPort::TryOpen(workspace.locatePort(number)) == PortError::None) found.push_back(number);
    return found;
}

// The scan is passed in as a function, so the dialog can work with any source of openable COM
// numbers, such as ScanWorkspacePorts.
TCommunicationPort::TCommunicationPort(Workspace& workspace, std::function<std::vector<int>()> scan, QWidget* parent)
    : QDialog(parent), workspace_(workspace), scan_(std::move(scan)) {
    setObjectName("TCommunicationPort");
    // Every '&' is removed from text 9 so that a mnemonic marker in that text does not show in the
    // title.
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 9)).remove('&'));
    const TextTable texts = SelectTextTable(TextFamily::PortDialog);

    gbCOM = new QGroupBox(this);
    gbCOM->setObjectName("gbCOM");
    gbCOM->setGeometry(10, 8, 560, 150);
    // Lays the nine buttons out in a 3-by-3 grid, with i % 3 as the column and i / 3 as the row.
    // For example, COM5 (i = 4) is at column 1, row 1, x = 12 + 182 = 194, y = 16 + 42 = 58.
    for (int i = 0; i < 9; ++i) {
        const int number = i + 1;
        QString caption = QString("COM%1").arg(number);
        const std::string path = workspace.locatePort(number);
        if (!path.empty()) caption += "  " + QString::fromStdString(path);
        auto* button = new QRadioButton(caption, gbCOM);
        button->setObjectName(QString("rbCOM%1").arg(number));
        button->setGeometry(12 + (i % 3) * 182, 16 + (i / 3) * 42, 178, 36);
        // The tooltip repeats the caption, so a device path cut off by the 178-pixel-wide button
        // can still be read.
        button->setToolTip(caption);
        rbCOM[static_cast<std::size_t>(i)] = button;
    }
    cAutoSeachPort = new QCheckBox(QString::fromStdString(GetText(texts, 2)), this);
    cAutoSeachPort->setObjectName("cAutoSeachPort");
    cAutoSeachPort->setGeometry(14, 166, 556, 24);
    // The settings file holds the port and the [ports] map that names devices for COM1..COM9.
    SettingsFileLabel = new QLabel(QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), own_text::SettingsKeptIn))
                                       .arg(QString::fromStdString(workspace.settingsFile.string())),
                                   this);
    SettingsFileLabel->setObjectName("SettingsFileLabel");
    SettingsFileLabel->setGeometry(14, 194, 556, 22);
    SettingsFileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    OKBtn = new QPushButton(QString::fromStdString(GetText(texts, 0)), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setGeometry(190, 226, 90, 28);
    CancelBtn = new QPushButton(QString::fromStdString(GetText(texts, 1)), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(300, 226, 90, 28);
    setFixedSize(580, 266);

    // Creation: every button off, a fresh scan, the found ports offered. A stored
    // port that is not there shows the first one found checked; the stored port
    // itself changes only with OK.
    cAutoSeachPort->setChecked(workspace_.config.autoSearchPort);
    // Every button starts disabled; only the numbers in found_ are enabled, and only while
    // automatic search is off.
    for (QRadioButton* button : rbCOM) button->setEnabled(false);
    found_ = scan_();
    if (!workspace_.config.autoSearchPort) EnableFoundPorts();
    const int shown = RepairedComPort(workspace_.config.comPort, found_);
    // The clamp keeps the index inside rbCOM whatever RepairedComPort returns.
    rbCOM[static_cast<std::size_t>(std::clamp(shown, 1, 9) - 1)]->setChecked(true);

    connect(cAutoSeachPort, &QCheckBox::clicked, this, &TCommunicationPort::cAutoSeachPortClick);
    connect(OKBtn, &QPushButton::clicked, this, &TCommunicationPort::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Enables only the buttons of the numbers found by the latest scan; it disables none.
void TCommunicationPort::EnableFoundPorts() {
    for (int number : found_) rbCOM[static_cast<std::size_t>(number - 1)]->setEnabled(true);
}

void TCommunicationPort::cAutoSeachPortClick() {
    // The search choice takes effect at once; Cancel does not undo it.
    workspace_.config.autoSearchPort = cAutoSeachPort->isChecked();
    // Each click rescans, so turning search off offers the ports that open at that moment.
    found_ = scan_();
    if (workspace_.config.autoSearchPort) {
        for (QRadioButton* button : rbCOM) button->setEnabled(false);
    } else {
        EnableFoundPorts();
    }
}

// Stores the first checked button's number. If no button is checked, comPort keeps its old value.
void TCommunicationPort::OKBtnClick() {
    for (int i = 0; i < 9; ++i)
        if (rbCOM[static_cast<std::size_t>(i)]->isChecked()) {
            workspace_.config.comPort = i + 1;
            break;
        }
    accept();
}

}  // namespace z62
