// `TBandSetDlg`: the dialog that sets the frequency band the editor works in;
// a confirmed change resets the configuration and the alignment for the new band.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>

#include "shared_ui/workspace.h"

namespace z62 {

class TBandSetDlg : public QDialog {
    Q_OBJECT
public:
    // `afterBandChange` runs after a confirmed change has reset record and alignment.
    TBandSetDlg(Workspace& workspace, std::function<void()> afterBandChange, QWidget* parent);

    QGroupBox* GroupBox1;
    QLabel* LabelFrom;
    QLabel* LabelTo;
    QLineEdit* eBandSet_MinFreq;
    QLineEdit* eBandSet_MaxFreq;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;  // never shown

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool eBandSet_MinFreqKeyPress(QKeyEvent* key);
    void eBandSet_MinFreqChange();
    void eBandSet_MaxFreqChange();
    void eBandSet_MinFreqExit();
    void eBandSet_MaxFreqExit();
    void OKBtnMouseMove();
    void OKBtnClick();

    // The change filter and the exit rule, the same for both edits.
    void CorrectEdit(QLineEdit* edit);
    void TakeLimit(QLineEdit* edit, std::uint32_t& working);

    Workspace& workspace_;
    std::function<void()> afterBandChange_;
    std::uint32_t workingMin_;
    std::uint32_t workingMax_;
    bool correctingText_ = false;
};

}  // namespace z62
