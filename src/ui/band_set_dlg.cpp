// The band limits dialog: two limit edits with the frequency filters, the
// 100..600 MHz rule when an edit is left, and the confirmed band change.
#include "ui/band_set_dlg.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "config/config_defaults.h"
#include "config/freq_codec.h"
#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"
#include "service/alignment_record.h"
#include "shared_ui/confirm_dlgs.h"
#include "ui/freq_text_filter.h"

namespace z62 {
namespace {

// Indexes into the default text table, as the Text helper below uses; OwnText reads the Program
// family instead.
constexpr int kTextOk = 153, kTextCancel = 154, kTextClearAll = 155;
constexpr int kEditWidth = 96;

QString Text(int index) { return QString::fromStdString(GetText(SelectTextTable(), index)); }
QString OwnText(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }
QString FreqText(std::uint32_t hz) { return QString::fromStdString(HzToFreqText(hz)); }

// The edit starts with the limit written as frequency text.
QLineEdit* MakeLimitEdit(const char* name, std::uint32_t hz, QWidget* parent) {
    auto* edit = new QLineEdit(FreqText(hz), parent);
    edit->setObjectName(name);
    edit->setFixedWidth(kEditWidth);
    return edit;
}

}  // namespace

// The working limits are copies. The configuration keeps its band until OKBtnClick stores a
// confirmed change.
TBandSetDlg::TBandSetDlg(Workspace& workspace, std::function<void()> afterBandChange, QWidget* parent)
    : QDialog(parent),
      workspace_(workspace),
      afterBandChange_(std::move(afterBandChange)),
      workingMin_(workspace.config.curBandMin),
      workingMax_(workspace.config.curBandMax) {
    setObjectName("TBandSetDlg");
    setWindowTitle(Text(0));
    setFont(ProgramFont(12));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    LabelFrom = new QLabel(OwnText(own_text::BandFrom), GroupBox1);
    LabelFrom->setObjectName("LabelFrom");
    eBandSet_MinFreq = MakeLimitEdit("eBandSet_MinFreq", workingMin_, GroupBox1);
    LabelTo = new QLabel(OwnText(own_text::BandTo), GroupBox1);
    LabelTo->setObjectName("LabelTo");
    eBandSet_MaxFreq = MakeLimitEdit("eBandSet_MaxFreq", workingMax_, GroupBox1);
    LabelFrom->setBuddy(eBandSet_MinFreq);  // a screen reader names the fields by their labels
    LabelTo->setBuddy(eBandSet_MaxFreq);
    auto* limits = new QHBoxLayout(GroupBox1);
    limits->setContentsMargins(14, 14, 14, 14);
    limits->setSpacing(8);
    limits->addWidget(LabelFrom);
    limits->addWidget(eBandSet_MinFreq);
    limits->addSpacing(10);
    limits->addWidget(LabelTo);
    limits->addWidget(eBandSet_MaxFreq);

    OKBtn = new QPushButton(Text(kTextOk), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setFixedWidth(80);
    OKBtn->setMouseTracking(true);
    CancelBtn = new QPushButton(Text(kTextCancel), this);
    CancelBtn->setObjectName("CancelBtn");
    // The Cancel button is hidden but still connected to reject.
    CancelBtn->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(GroupBox1);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* watched : {static_cast<QWidget*>(eBandSet_MinFreq), static_cast<QWidget*>(eBandSet_MaxFreq),
                             static_cast<QWidget*>(OKBtn)})
        watched->installEventFilter(this);
    connect(eBandSet_MinFreq, &QLineEdit::textChanged, this, &TBandSetDlg::eBandSet_MinFreqChange);
    connect(eBandSet_MaxFreq, &QLineEdit::textChanged, this, &TBandSetDlg::eBandSet_MaxFreqChange);
    connect(OKBtn, &QPushButton::clicked, this, &TBandSetDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Events on the OK button pass through, but a mouse move over it first takes in both edits. For
// the edits, a focus loss that only opens a popup or brings another window forward takes in
// nothing.
bool TBandSetDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OKBtn) {
        if (event->type() == QEvent::MouseMove) OKBtnMouseMove();
        return false;
    }
    // The one key filter serves both edits; a true result drops the key.
    if (event->type() == QEvent::KeyPress) return eBandSet_MinFreqKeyPress(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (watched == eBandSet_MinFreq) eBandSet_MinFreqExit();
        if (watched == eBandSet_MaxFreq) eBandSet_MaxFreqExit();
    }
    return false;
}

bool TBandSetDlg::eBandSet_MinFreqKeyPress(QKeyEvent* key) {
    // Ctrl and Alt combinations are commands (select all, paste), not typed characters.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return DiscardFreqKey(key->text());
}

void TBandSetDlg::eBandSet_MinFreqChange() { CorrectEdit(eBandSet_MinFreq); }

void TBandSetDlg::eBandSet_MaxFreqChange() { CorrectEdit(eBandSet_MaxFreq); }

// Setting the corrected text fires textChanged again. The flag stops that second call from
// correcting once more, and the cursor is put at the end of the new text.
void TBandSetDlg::CorrectEdit(QLineEdit* edit) {
    if (correctingText_) return;
    const QString corrected = CorrectFreqText(edit->text());
    if (corrected == edit->text()) return;
    correctingText_ = true;
    edit->setText(corrected);
    edit->setCursorPosition(static_cast<int>(corrected.size()));
    correctingText_ = false;
}

void TBandSetDlg::eBandSet_MinFreqExit() { TakeLimit(eBandSet_MinFreq, workingMin_); }

void TBandSetDlg::eBandSet_MaxFreqExit() { TakeLimit(eBandSet_MaxFreq, workingMax_); }

void TBandSetDlg::TakeLimit(QLineEdit* edit, std::uint32_t& working) {
    const std::string text = edit->text().toStdString();
    // An empty edit counts as 0 Hz, which ClampToRadioRange then moves into the radio's range.
    const FreqParse parsed = text.empty() ? FreqParse{true, 0, text} : FreqTextToHz(text);
    // A text that does not read as a number keeps the limit the edit had.
    if (parsed.ok) working = ClampToRadioRange(parsed.hz);
    // The edit always shows the limit in force afterwards: the clamped value, or the old one when
    // the text was refused. The message comes after, so the edit is already restored while it is
    // shown.
    edit->setText(FreqText(working));
    if (!parsed.ok) ShowConversionError(this, parsed.text);
}

void TBandSetDlg::OKBtnMouseMove() {
    // What was typed counts even when the button is reached without leaving the edit.
    eBandSet_MinFreqExit();
    eBandSet_MaxFreqExit();
}

void TBandSetDlg::OKBtnClick() {
    // Enter in an edit also comes here without leaving it: take both edits as shown.
    eBandSet_MinFreqExit();
    eBandSet_MaxFreqExit();
    ConfigState& state = workspace_.config;
    const bool unchanged = workingMin_ == state.curBandMin && workingMax_ == state.curBandMax;
    // Reversed or equal limits, for example From 400 and To 400, close the dialog with the band
    // unchanged, as does a band equal to the current one.
    if (workingMin_ >= workingMax_ || unchanged) {
        accept();
        return;
    }
    // Declining the confirmation also closes the dialog with accept, leaving the configuration as
    // it was.
    if (!ConfirmWithOkCancel(this, Text(kTextClearAll), Text(kTextOk), Text(kTextCancel))) {
        accept();
        return;
    }
    // The new limits are stored before the resets, so ResetConfig gets the state with the new band
    // and the alignment is reset to the same limits.
    state.curBandMin = workingMin_;
    state.curBandMax = workingMax_;
    ResetConfig(state);
    ResetAlignment(workspace_.alignment, state.curBandMin, state.curBandMax);
    // The callback runs only after both resets, and only for a confirmed change.
    if (afterBandChange_) afterBandChange_();
    accept();
}

}  // namespace z62
