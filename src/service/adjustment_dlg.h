// `TAdjustmentDlg`: the service technician's alignment dialog over the process-wide
// alignment record, with its radio runs (alignment, chip status) and .kvfa files.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "link/programming_engine.h"
#include "service/alignment_limits.h"
#include "shared_ui/workspace.h"

namespace z62 {

inline constexpr int kSquelchRowCount = 13;  // frequency rows 0..12 have an up-down pair

class TAdjustmentDlg : public QDialog {
    Q_OBJECT
public:
    TAdjustmentDlg(Workspace& workspace, QWidget* parent);

    // Calibration points: frequency (MHz), high power and low power of points 0..4.
    QLineEdit *eFreq_0, *eFreq_1, *eFreq_2, *eFreq_3, *eFreq_4;
    QLineEdit *eFreq_0_H, *eFreq_1_H, *eFreq_2_H, *eFreq_3_H, *eFreq_4_H;
    QLineEdit *eFreq_0_L, *eFreq_1_L, *eFreq_2_L, *eFreq_3_L, *eFreq_4_L;
    QLineEdit* eFreq_Aging;

    // Squelch offsets, one entry per frequency row; object names carry the row
    // ("udSQ_offset_3"). eSQ_offset is the row's frequency label.
    std::array<QLabel*, kSquelchRowCount> eSQ_offset{};
    std::array<QLabel*, kSquelchRowCount> sSQ_offset{};
    std::array<QScrollBar*, kSquelchRowCount> udSQ_offset{};
    std::array<QLabel*, kSquelchRowCount> sSQ_offset_nar{};
    std::array<QScrollBar*, kSquelchRowCount> udSQ_offset_nar{};

    // Battery and VOX.
    QLineEdit *eBatt_L0_Wait, *eBatt_L0_Tx, *eVOX_L1, *eVOX_L9;
    QPushButton* Read1846Status;
    QLabel* sCurBatt;

    // Squelch levels and the noise gate.
    QLineEdit *eSQL_L1, *eSQL_L4, *eSQL_L9;
    QLineEdit *eNoise_th, *eNoise_th_nar, *eNoise2_th, *eRssi3_th;

    // The transceiver chip's deviations and gains.
    QLineEdit *ePinPian_W, *ePinPian_W_Spe_2, *ePinPian_W_Spe_1, *eCtcPinPian_W, *eDcsPinPian_W;
    QLineEdit *eMicGain, *ePga, *eMicGainFine;

    QPushButton *bRead, *bWrite, *bNew, *bOpen, *bSave;

    // The file-name questions of Open and Save; an empty answer means the user
    // cancelled. They ask with a file dialog unless something else answers.
    std::function<QString()> askOpenFileName;
    std::function<QString()> askSaveFileName;

public slots:
    void bReadClick();
    void bWriteClick();
    void bNewClick();
    void bOpenClick();
    void bSaveClick();
    void Read1846StatusClick();
    // Every control shows the record again.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where an editor's value lives in the record: byte offset and width (1 or 2, little-endian).
    struct FieldRef {
        std::size_t offset;
        int width;
    };
    struct NumberEditor {
        QLineEdit* editor;
        FieldRef field;
        int digits;
        const AlignmentLimit* limit;  // what the editor accepts, from the alignment's table
    };

    void BuildCalibrationPoints();
    void BuildSquelchOffsets();
    void BuildBatteryAndVox();
    void BuildSquelchAndNoiseGate();
    void BuildChipSettings();
    void BuildButtons();
    void ShowFrequencyRows();

    QLineEdit* AddNumberEditor(QWidget* parent, const char* name, const QRect& geometry, FieldRef field, int digits);
    QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
    const NumberEditor* FindNumberEditor(const QObject* editor) const;

    unsigned ReadField(FieldRef field) const;
    void WriteField(FieldRef field, unsigned value);

    void LimitDigits(const NumberEditor& binding);
    void TidyAgingText();
    void ExitNumber(const NumberEditor& binding);
    void ExitAging();
    // A button stores the value being typed before it acts, as if the focus had moved.
    void CommitFocusedEditor();
    RunOutcome RunOnRadio(int operation, int direction);

    QString AskFileName(bool save);

    Workspace& workspace_;
    std::vector<NumberEditor> numberEditors_;
    bool exiting_ = false;
};

}  // namespace z62
