// `TCommunicationPort`: the choice of COM1..COM9 (with the device behind each)
// and of the automatic port search.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <vector>

#include "shared_ui/workspace.h"

namespace z62 {

class TCommunicationPort : public QDialog {
    Q_OBJECT
public:
    // `scan` lists the COM numbers that open now.
    TCommunicationPort(Workspace& workspace, std::function<std::vector<int>()> scan, QWidget* parent);

    QGroupBox* gbCOM;
    std::array<QRadioButton*, 9> rbCOM{};
    QCheckBox* cAutoSeachPort;
    QLabel* SettingsFileLabel;  // where the port choice and the [ports] map are kept
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private slots:
    void cAutoSeachPortClick();
    void OKBtnClick();

private:
    void EnableFoundPorts();

    Workspace& workspace_;
    std::function<std::vector<int>()> scan_;
    std::vector<int> found_;
};

// The COM numbers whose devices open now, as the workspace resolves them.
std::vector<int> ScanWorkspacePorts(const Workspace& workspace);

}  // namespace z62
