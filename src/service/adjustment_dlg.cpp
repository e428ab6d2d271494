// The alignment dialog: its six areas, the editors' common behaviour, the
// squelch-offset rows of the current band, the radio runs and the files.
#include "service/adjustment_dlg.h"

#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "config/freq_codec.h"
#include "config/texts.h"
#include "link/program_dialog.h"
#include "shared_ui/user_warn_dlg.h"
#include "service/alignment_file.h"
#include "service/calibration.h"
#include "shared_ui/confirm_dlgs.h"

namespace z62 {
namespace {

// The dialog has a fixed size, and every control below is placed at an absolute position inside
// it.
constexpr int kDialogWidth = 628;
constexpr int kDialogHeight = 463;
constexpr int kRowsInLeftBlock = 7;   // rows 0..6 left, 7..12 right

// Entries of the dialog's own text table.
constexpr int kTextOk = 0;
constexpr int kTextCancel = 1;
constexpr int kTextOpenTitle = 22;
constexpr int kTextSaveTitle = 23;
constexpr int kTextClearQuestion = 24;
// Entries of the main table: the programming dialog's title.
constexpr int kMainTextRead = 247;
constexpr int kMainTextWrite = 248;

// Gives the byte offset of one field of calibration point `point` in the record: the offset of the
// points array, plus whole CalPoint steps, plus the field's place inside a CalPoint. For point 2
// and powerHigh, that is offsetof(points) + 2 * sizeof(CalPoint) + offsetof(CalPoint, powerHigh).
constexpr std::size_t PointField(int point, std::size_t fieldInPoint) {
    return offsetof(AlignmentRecord, points) + static_cast<std::size_t>(point) * sizeof(CalPoint) + fieldInPoint;
}

QFrame* AddFrame(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

QGroupBox* AddGroup(QWidget* parent, const QString& title, const QRect& geometry) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(geometry);
    return group;
}

// The squelch offsets' range, as the alignment's table gives it.
const AlignmentLimit& OffsetLimit() { return *FindAlignmentLimit(offsetof(AlignmentRecord, sqOffsetWide)); }

// A horizontal scroll bar serves as an up-down. Its range is the table's limit for sqOffsetWide,
// and both the wide and the narrow columns use that same range. The single and page steps are both
// 1, so each click moves the value by exactly one.
QScrollBar* AddUpDown(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* upDown = new QScrollBar(Qt::Horizontal, parent);
    upDown->setObjectName(name);
    upDown->setRange(static_cast<int>(OffsetLimit().min), static_cast<int>(OffsetLimit().max));
    upDown->setSingleStep(1);
    upDown->setPageStep(1);
    upDown->setGeometry(geometry);
    return upDown;
}

// Digits and control keys (backspace, cursor keys, Ctrl+V...) pass; any other
// printable character is refused, and so is a point unless the editor takes one.
bool RefusedKey(const QKeyEvent& key, bool pointAllowed) {
    // Some platforms report the letter of a shortcut as its text: Ctrl+V carries "v".
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    // Every character of the key's text is checked, because an input method can deliver several at
    // once. A key with no text, such as a cursor key, skips the loop and passes. For example, "7"
    // passes, "a" is refused, and "." is refused unless pointAllowed is set.
    for (const QChar c : key.text()) {
        if (!c.isPrint()) continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (pointAllowed && c == QLatin1Char('.')) continue;
        return true;
    }
    return false;
}

// The focus moving to another control or window part commits; the window
// losing activation or a popup opening does not (the value is still being typed).
bool CommitsOnFocusOut(Qt::FocusReason reason) {
    // Tab, a mouse click elsewhere and the other focus reasons all commit the value.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// QFile::encodeName gives the name in the platform's local 8-bit encoding before it becomes a
// std::filesystem::path.
std::filesystem::path LocalPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

}  // namespace

// The order matters. The Build steps create the controls and fill numberEditors_,
// ShowFrequencyRows needs the up-downs and labels to exist, and Refresh comes last because it
// reads every control, including eFreq_Aging and sCurBatt.
TAdjustmentDlg::TAdjustmentDlg(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
    setObjectName("TAdjustmentDlg");
    setWindowTitle(QString());
    setFixedSize(kDialogWidth, kDialogHeight);
    setFont(ProgramFont(12));

    BuildCalibrationPoints();
    BuildSquelchOffsets();
    BuildBatteryAndVox();
    BuildSquelchAndNoiseGate();
    BuildChipSettings();
    BuildButtons();
    ShowFrequencyRows();

    askOpenFileName = [this] { return AskFileName(false); };
    askSaveFileName = [this] { return AskFileName(true); };
    Refresh();
}

// ---- construction ---------------------------------------------------------

// The editor's range is the one the alignment's table declares for its field,
// so that what the dialog stores is what a write takes.
QLineEdit* TAdjustmentDlg::AddNumberEditor(QWidget* parent, const char* name, const QRect& geometry, FieldRef field,
                                           int digits) {
    // The dialog filters the editor's events, so eventFilter sees its key presses and focus
    // changes before the editor does.
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(name);
    editor->setGeometry(geometry);
    editor->installEventFilter(this);
    // The limit pointer can be null when the table has no entry for this offset. ExitNumber then
    // stores nothing except the 0 of an empty editor.
    numberEditors_.push_back({editor, field, digits, FindAlignmentLimit(field.offset)});
    // textEdited fires only for the user's own edits, never for setText, so values that Refresh
    // loads are not cut. The binding is looked up on each edit instead of being captured, because
    // later push_backs can move the vector's elements.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        if (const NumberEditor* binding = FindNumberEditor(editor)) LimitDigits(*binding);
    });
    return editor;
}

QLabel* TAdjustmentDlg::AddLabel(QWidget* parent, const QString& text, const QRect& geometry,
                                 Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QPushButton* TAdjustmentDlg::AddButton(QWidget* parent, const char* name, const QString& text,
                                       const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Enter in an editor must not start a radio run: no button is the default.
    button->setAutoDefault(false);
    return button;
}

void TAdjustmentDlg::BuildCalibrationPoints() {
    QFrame* frame = AddFrame(this, QRect(8, 8, 200, 194));
    frame->setObjectName("PointsFrame");
    AddLabel(frame, "频点[100-600]", QRect(4, 6, 88, 18), Qt::AlignCenter);
    AddLabel(frame, "高功率", QRect(96, 6, 46, 18), Qt::AlignCenter);
    AddLabel(frame, "低功率", QRect(146, 6, 46, 18), Qt::AlignCenter);

    // These are pointers to the named member fields, so that the loop can assign eFreq_k,
    // eFreq_k_H and eFreq_k_L for each point.
    QLineEdit** frequency[kCalPointCount] = {&eFreq_0, &eFreq_1, &eFreq_2, &eFreq_3, &eFreq_4};
    QLineEdit** high[kCalPointCount] = {&eFreq_0_H, &eFreq_1_H, &eFreq_2_H, &eFreq_3_H, &eFreq_4_H};
    QLineEdit** low[kCalPointCount] = {&eFreq_0_L, &eFreq_1_L, &eFreq_2_L, &eFreq_3_L, &eFreq_4_L};
    // The rows are 26 pixels apart, from y = 28 for point 0 to y = 132 for point 4. The frequency
    // field is 2 bytes wide and the power fields are 1 byte, with three digits for each.
    for (int k = 0; k < kCalPointCount; ++k) {
        const int y = 28 + k * 26;
        const QByteArray name = "eFreq_" + QByteArray::number(k);
        *frequency[k] = AddNumberEditor(frame, name.constData(), QRect(14, y, 70, 22),
                                        {PointField(k, offsetof(CalPoint, freqMhz)), 2}, 3);
        *high[k] = AddNumberEditor(frame, (name + "_H").constData(), QRect(96, y, 46, 22),
                                   {PointField(k, offsetof(CalPoint, powerHigh)), 1}, 3);
        *low[k] = AddNumberEditor(frame, (name + "_L").constData(), QRect(146, y, 46, 22),
                                  {PointField(k, offsetof(CalPoint, powerLow)), 1}, 3);
        // A screen reader names each field by its column and the point's number.
        const QString point = QString::number(k + 1);
        (*frequency[k])->setAccessibleName("频点 " + point);
        (*high[k])->setAccessibleName("高功率 " + point);
        (*low[k])->setAccessibleName("低功率 " + point);
    }

    // The aging editor is not a NumberEditor, so it is absent from numberEditors_. Refresh fills
    // it separately, ExitAging commits it, and its edits go to TidyAgingText rather than
    // LimitDigits.
    QLabel* agingLabel = AddLabel(frame, "老化频点", QRect(6, 162, 56, 22));
    eFreq_Aging = new QLineEdit(frame);
    agingLabel->setBuddy(eFreq_Aging);
    eFreq_Aging->setObjectName("eFreq_Aging");
    eFreq_Aging->setGeometry(66, 162, 126, 22);
    eFreq_Aging->installEventFilter(this);
    connect(eFreq_Aging, &QLineEdit::textEdited, this, &TAdjustmentDlg::TidyAgingText);
}

void TAdjustmentDlg::BuildSquelchOffsets() {
    QGroupBox* group = AddGroup(this, " SQ偏差", QRect(214, 8, 338, 230));
    group->setObjectName("SquelchOffsetGroup");
    // Each of the two blocks, starting at x = 6 and x = 172, gets its own pair of wide and narrow
    // column headers.
    for (int block = 0; block < 2; ++block) {
        const int x0 = block == 0 ? 6 : 172;
        AddLabel(group, "宽带", QRect(x0 + 24, 20, 68, 18), Qt::AlignCenter);
        AddLabel(group, "窄带", QRect(x0 + 92, 20, 68, 18), Qt::AlignCenter);
    }
    // Each row's place is worked out from its index. For example, r = 9 falls in the right block
    // at x0 = 172 and y = 42 + (9 − 7) × 26 = 94.
    for (int r = 0; r < kSquelchRowCount; ++r) {
        const int x0 = r < kRowsInLeftBlock ? 6 : 172;
        const int y = 42 + (r < kRowsInLeftBlock ? r : r - kRowsInLeftBlock) * 26;
        const QString suffix = QString::number(r);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        eSQ_offset[r] = AddLabel(group, QString(), QRect(x0, y, 24, 20), right);
        eSQ_offset[r]->setObjectName("eSQ_offset_" + suffix);
        // The "0" is only a placeholder until Refresh shows the record's value.
        sSQ_offset[r] = AddLabel(group, "0", QRect(x0 + 24, y, 26, 20), right);
        sSQ_offset[r]->setObjectName("sSQ_offset_" + suffix);
        udSQ_offset[r] = AddUpDown(group, "udSQ_offset_" + suffix, QRect(x0 + 52, y, 40, 20));
        sSQ_offset_nar[r] = AddLabel(group, "0", QRect(x0 + 92, y, 26, 20), right);
        sSQ_offset_nar[r]->setObjectName("sSQ_offset_nar_" + suffix);
        udSQ_offset_nar[r] = AddUpDown(group, "udSQ_offset_nar_" + suffix, QRect(x0 + 120, y, 40, 20));

        // Moving an up-down writes the new position into the record at once, cast to int8. Its
        // label mirrors the value, and r is captured by value so each lambda keeps its own row.
        connect(udSQ_offset[r], &QScrollBar::valueChanged, this, [this, r](int position) {
            workspace_.alignment.sqOffsetWide[r] = static_cast<std::int8_t>(position);
            sSQ_offset[r]->setText(QString::number(position));
        });
        connect(udSQ_offset_nar[r], &QScrollBar::valueChanged, this, [this, r](int position) {
            workspace_.alignment.sqOffsetNar[r] = static_cast<std::int8_t>(position);
            sSQ_offset_nar[r]->setText(QString::number(position));
        });
    }
}

void TAdjustmentDlg::BuildBatteryAndVox() {
    QFrame* frame = AddFrame(this, QRect(214, 244, 166, 211));
    frame->setObjectName("BatteryFrame");
    // Each field is named by the label in front of it, for a screen reader.
    AddLabel(frame, "待机低压", QRect(8, 12, 64, 22))
        ->setBuddy(eBatt_L0_Wait = AddNumberEditor(frame, "eBatt_L0_Wait", QRect(76, 12, 50, 22),
                                                   {offsetof(AlignmentRecord, battWait), 1}, 3));
    AddLabel(frame, "发射低压", QRect(8, 42, 64, 22))
        ->setBuddy(eBatt_L0_Tx = AddNumberEditor(frame, "eBatt_L0_Tx", QRect(76, 42, 50, 22),
                                                 {offsetof(AlignmentRecord, battTx), 1}, 3));
    // The button caption comes from the program's text table, while the labels around it are fixed
    // strings.
    Read1846Status = AddButton(frame, "Read1846Status",
                               QString::fromStdString(GetText(SelectTextTable(TextFamily::Program),
                                                              own_text::AlignmentBatteryButton)),
                               QRect(8, 76, 150, 28));
    connect(Read1846Status, &QPushButton::clicked, this, &TAdjustmentDlg::Read1846StatusClick);
    AddLabel(frame, "当前电压值：", QRect(8, 112, 76, 22));
    // The label shows chipStatus.statBattery; Refresh updates it, for example after a successful
    // chip-status read.
    sCurBatt = AddLabel(frame, "0", QRect(86, 112, 60, 22));
    sCurBatt->setObjectName("sCurBatt");
    AddLabel(frame, "V0X-1", QRect(8, 144, 64, 22))
        ->setBuddy(eVOX_L1 = AddNumberEditor(frame, "eVOX_L1", QRect(76, 144, 50, 22),
                                             {offsetof(AlignmentRecord, voxLevel1), 1}, 3));
    AddLabel(frame, "V0X-9", QRect(8, 174, 64, 22))
        ->setBuddy(eVOX_L9 = AddNumberEditor(frame, "eVOX_L9", QRect(76, 174, 50, 22),
                                             {offsetof(AlignmentRecord, voxLevel9), 1}, 3));
}

void TAdjustmentDlg::BuildSquelchAndNoiseGate() {
    QFrame* frame = AddFrame(this, QRect(386, 244, 166, 211));
    frame->setObjectName("SquelchFrame");
    // Each entry ties a label, an object name, a record offset and the member to assign, so one
    // loop builds all three squelch rows.
    struct Level {
        const char* label;
        const char* name;
        std::size_t offset;
        QLineEdit** editor;
    };
    const Level levels[] = {
        {"SQ-1", "eSQL_L1", offsetof(AlignmentRecord, sqLevel1), &eSQL_L1},
        {"SQ-5", "eSQL_L4", offsetof(AlignmentRecord, sqLevel5), &eSQL_L4},
        {"SQ-9", "eSQL_L9", offsetof(AlignmentRecord, sqLevel9), &eSQL_L9},
    };
    // The three rows sit at y = 10, 36 and 62, which leaves the noise gate to start at y = 94.
    int y = 10;
    for (const Level& level : levels) {
        QLabel* label = AddLabel(frame, level.label, QRect(8, y, 36, 22));
        *level.editor = AddNumberEditor(frame, level.name, QRect(46, y, 44, 22), {level.offset, 1}, 3);
        label->setBuddy(*level.editor);
        AddLabel(frame, "[0-127]", QRect(96, y, 62, 22));
        y += 26;
    }

    AddLabel(frame, "噪声阀门", QRect(8, 94, 60, 20));
    AddLabel(frame, "[0-8191]", QRect(72, 94, 76, 20));
    AddLabel(frame, "开", QRect(46, 116, 52, 18), Qt::AlignCenter);
    AddLabel(frame, "关", QRect(104, 116, 52, 18), Qt::AlignCenter);
    AddLabel(frame, "宽带", QRect(8, 136, 36, 22));
    // The noise-gate fields are 2-byte fields that take up to four digits.
    eNoise_th = AddNumberEditor(frame, "eNoise_th", QRect(46, 136, 52, 22), {offsetof(AlignmentRecord, noiseTh), 2},
                                4);
    eNoise_th_nar = AddNumberEditor(frame, "eNoise_th_nar", QRect(104, 136, 52, 22),
                                    {offsetof(AlignmentRecord, noiseThNar), 2}, 4);
    AddLabel(frame, "窄带", QRect(8, 164, 36, 22));
    eNoise2_th = AddNumberEditor(frame, "eNoise2_th", QRect(46, 164, 52, 22), {offsetof(AlignmentRecord, noise2Th), 2},
                                 4);
    eRssi3_th = AddNumberEditor(frame, "eRssi3_th", QRect(104, 164, 52, 22), {offsetof(AlignmentRecord, rssi3Th), 2},
                                4);
    // The gate's fields by their row and column, for a screen reader.
    eNoise_th->setAccessibleName("噪声阀门 宽带 开");
    eNoise_th_nar->setAccessibleName("噪声阀门 宽带 关");
    eNoise2_th->setAccessibleName("噪声阀门 窄带 开");
    eRssi3_th->setAccessibleName("噪声阀门 窄带 关");
}

void TAdjustmentDlg::BuildChipSettings() {
    QGroupBox* group = AddGroup(this, "4815设置", QRect(8, 208, 200, 247));
    group->setObjectName("ChipGroup");
    // A table of settings lets one loop build all eight rows. Here the digit limit is given
    // separately from the field width.
    struct Setting {
        const char* label;
        const char* name;
        FieldRef field;
        int digits;
        const char* hint;
        QLineEdit** editor;
    };
    // The hints are what the radio makes sense of; the table's range and the digit limit decide what is stored.
    const Setting settings[] = {
        {"宽带频偏", "ePinPian_W", {offsetof(AlignmentRecord, devWide), 2}, 2, "[0-64]", &ePinPian_W},
        {"窄带频偏", "ePinPian_W_Spe_2", {offsetof(AlignmentRecord, devWideSpe2), 2}, 2, "[0-64]", &ePinPian_W_Spe_2},
        {"音频频偏", "ePinPian_W_Spe_1", {offsetof(AlignmentRecord, devWideSpe1), 2}, 2, "[0-15]", &ePinPian_W_Spe_1},
        {"CTC频偏", "eCtcPinPian_W", {offsetof(AlignmentRecord, ctcssDevWide), 1}, 2, "[0-15]", &eCtcPinPian_W},
        {"DCS频偏", "eDcsPinPian_W", {offsetof(AlignmentRecord, dcsDevWide), 1}, 2, "[0-15]", &eDcsPinPian_W},
        {"MIC增益", "eMicGain", {offsetof(AlignmentRecord, micGain), 1}, 2, "[0-64]", &eMicGain},
        {"RX数字AGC", "ePga", {offsetof(AlignmentRecord, pga), 1}, 2, "[0-15]", &ePga},
        {"RX模拟AGC", "eMicGainFine", {offsetof(AlignmentRecord, micGainFine), 1}, 3, "[0-15]", &eMicGainFine},
    };
    // The rows are 27 pixels apart, so the eighth row sits at y = 22 + 7 × 27 = 211, inside the
    // 247-pixel group.
    int y = 22;
    for (const Setting& setting : settings) {
        QLabel* label = AddLabel(group, setting.label, QRect(8, y, 78, 22));
        *setting.editor = AddNumberEditor(group, setting.name, QRect(88, y, 50, 22), setting.field, setting.digits);
        label->setBuddy(*setting.editor);  // named by its label, not by the group's title
        AddLabel(group, setting.hint, QRect(144, y, 52, 22));
        y += 27;
    }
}

void TAdjustmentDlg::BuildButtons() {
    // The buttons speak the chosen language; the labels keep the service names technicians know.
    const TextTable own = SelectTextTable(TextFamily::Program);
    // The lambda captures own by reference, so it is only valid within this function.
    const auto caption = [&own](int index) { return QString::fromStdString(GetText(own, index)); };
    bRead = AddButton(this, "bRead", caption(own_text::AlignmentReadButton), QRect(560, 16, 60, 30));
    bWrite = AddButton(this, "bWrite", caption(own_text::AlignmentWriteButton), QRect(560, 56, 60, 30));
    bNew = AddButton(this, "bNew", caption(own_text::AlignmentNewButton), QRect(560, 96, 60, 30));
    bOpen = AddButton(this, "bOpen", caption(own_text::AlignmentOpenButton), QRect(560, 136, 60, 30));
    bSave = AddButton(this, "bSave", caption(own_text::AlignmentSaveButton), QRect(560, 176, 60, 30));
    connect(bRead, &QPushButton::clicked, this, &TAdjustmentDlg::bReadClick);
    connect(bWrite, &QPushButton::clicked, this, &TAdjustmentDlg::bWriteClick);
    connect(bNew, &QPushButton::clicked, this, &TAdjustmentDlg::bNewClick);
    connect(bOpen, &QPushButton::clicked, this, &TAdjustmentDlg::bOpenClick);
    connect(bSave, &QPushButton::clicked, this, &TAdjustmentDlg::bSaveClick);
}

// The rows are fixed for the life of the dialog: a band change shows at the next opening.
void TAdjustmentDlg::ShowFrequencyRows() {
    // All 13 rows are hidden first. Only rows that FrequencyRowLabels gives a label for are shown
    // again, capped at kSquelchRowCount. If it returns 9 labels, rows 9 to 12 stay hidden, and
    // labels beyond the 13th are ignored.
    for (int r = 0; r < kSquelchRowCount; ++r) {
        for (QWidget* control : {static_cast<QWidget*>(eSQ_offset[r]), static_cast<QWidget*>(sSQ_offset[r]),
                                 static_cast<QWidget*>(udSQ_offset[r]), static_cast<QWidget*>(sSQ_offset_nar[r]),
                                 static_cast<QWidget*>(udSQ_offset_nar[r])})
            control->hide();
    }
    // The band limits are read once here, from workspace_.config.
    const std::vector<std::uint16_t> rows =
        FrequencyRowLabels(workspace_.config.curBandMin, workspace_.config.curBandMax);
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kSquelchRowCount); ++r) {
        eSQ_offset[r]->setText(QString::number(rows[r]));
        // A screen reader names the up-downs by their column and the row's frequency.
        udSQ_offset[r]->setAccessibleName("SQ偏差 宽带 " + eSQ_offset[r]->text());
        udSQ_offset_nar[r]->setAccessibleName("SQ偏差 窄带 " + eSQ_offset[r]->text());
        eSQ_offset[r]->show();
        sSQ_offset[r]->show();
        udSQ_offset[r]->show();
        sSQ_offset_nar[r]->show();
        udSQ_offset_nar[r]->show();
    }
}

// ---- the record -----------------------------------------------------------

unsigned TAdjustmentDlg::ReadField(FieldRef field) const {
    // A 2-byte field is read low byte first. For example, the bytes 0x34, 0x12 give 0x1234, which
    // is 4660. Any width other than 2 reads a single byte.
    const std::uint8_t* bytes = AlignmentBytes(workspace_.alignment) + field.offset;
    return field.width == 2 ? static_cast<unsigned>(bytes[0] | (bytes[1] << 8)) : bytes[0];
}

// The low byte is always written, and the high byte only for width 2. For a 1-byte field only
// value's low 8 bits survive, so 300 would be stored as 44; ExitNumber checks the table's limit
// before it calls this.
void TAdjustmentDlg::WriteField(FieldRef field, unsigned value) {
    std::uint8_t* bytes = AlignmentBytes(workspace_.alignment) + field.offset;
    bytes[0] = static_cast<std::uint8_t>(value);
    if (field.width == 2) bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void TAdjustmentDlg::Refresh() {
    // Each bound editor shows its field as a decimal number.
    for (const NumberEditor& binding : numberEditors_) binding.editor->setText(QString::number(ReadField(binding.field)));
    eFreq_Aging->setText(QString::fromStdString(HzToFreqText(workspace_.alignment.agingFreq)));
    for (int r = 0; r < kSquelchRowCount; ++r) {
        // The up-downs only move between -50 and +50; the labels show what the
        // record holds, and nothing is stored until the user moves an up-down.
        const int wide = workspace_.alignment.sqOffsetWide[r];
        const int narrow = workspace_.alignment.sqOffsetNar[r];
        {
            const QSignalBlocker blockWide(udSQ_offset[r]);
            const QSignalBlocker blockNarrow(udSQ_offset_nar[r]);
            udSQ_offset[r]->setValue(wide);
            udSQ_offset_nar[r]->setValue(narrow);
        }
        sSQ_offset[r]->setText(QString::number(wide));
        sSQ_offset_nar[r]->setText(QString::number(narrow));
    }
    // The battery value comes from the record's chip-status part, which Read1846StatusClick fills.
    sCurBatt->setText(QString::number(workspace_.alignment.chipStatus.statBattery));
}

// ---- the editors ----------------------------------------------------------

const TAdjustmentDlg::NumberEditor* TAdjustmentDlg::FindNumberEditor(const QObject* editor) const {
    // The search is linear over the bound editors. The returned pointer points into
    // numberEditors_, which grows only while the dialog is being built.
    for (const NumberEditor& binding : numberEditors_)
        if (binding.editor == editor) return &binding;
    return nullptr;
}

bool TAdjustmentDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool isAging = watched == eFreq_Aging;
    // Only the aging editor and the bound number editors are filtered; any other object's events
    // pass straight through.
    if (isAging || FindNumberEditor(watched)) {
        // Returning true swallows the refused key, so it never reaches the editor. Only the aging
        // editor is allowed a point.
        if (event->type() == QEvent::KeyPress && RefusedKey(*static_cast<QKeyEvent*>(event), isAging)) return true;
        // The focus-out is not swallowed: after the commit, it still goes on to the editor.
        if (event->type() == QEvent::FocusOut && CommitsOnFocusOut(static_cast<QFocusEvent*>(event)->reason())) {
            if (isAging)
                ExitAging();
            else
                ExitNumber(*FindNumberEditor(watched));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only what the user types or pastes is cut to the digit limit; a longer value
// from a file or a radio is shown whole, so passing through the editor keeps it.
void TAdjustmentDlg::LimitDigits(const NumberEditor& binding) {
    // For example, with a three-digit limit, pasting "12345" leaves "123", with the cursor at the
    // end.
    QLineEdit* editor = binding.editor;
    if (editor->text().size() <= binding.digits) return;
    editor->setText(editor->text().left(binding.digits));
    editor->setCursorPosition(static_cast<int>(editor->text().size()));
}

// Any edit that brings the text to ten or more characters loses its last character, and a lone "."
// is cleared. Every point after the first is removed, so "145.5.25" becomes "145.525".
void TAdjustmentDlg::TidyAgingText() {
    QString text = eFreq_Aging->text();
    if (text.size() >= 10) text.chop(1);
    if (text == QLatin1String(".")) text.clear();
    const qsizetype firstPoint = text.indexOf(QLatin1Char('.'));
    if (firstPoint >= 0) {
        const QString tail = text.mid(firstPoint + 1).remove(QLatin1Char('.'));
        text = text.left(firstPoint + 1) + tail;
    }
    // When nothing changed, the text is left alone, because setText would move the cursor away
    // from where the user is typing.
    if (text == eFreq_Aging->text()) return;
    eFreq_Aging->setText(text);
    eFreq_Aging->setCursorPosition(static_cast<int>(text.size()));
}

void TAdjustmentDlg::ExitNumber(const NumberEditor& binding) {
    // exiting_ makes any commit that starts while another one is still running return at once, so
    // ExitNumber and ExitAging never run inside each other.
    if (exiting_) return;
    exiting_ = true;
    const QString text = binding.editor->text();
    bool converted = true;
    // Empty text counts as converted, so it stores 0 and shows no error.
    if (text.isEmpty()) {
        WriteField(binding.field, 0);  // an empty editor stores 0, which every range holds
    } else {
        // Pasted text passes the key filter, because Ctrl+V is allowed through. For example, "12a"
        // fails toLong: nothing is stored, the editor shows the stored value again, and the error
        // message names "12a".
        const long value = text.toLong(&converted, 10);
        // A number that converts but falls outside the table's range, or has no limit at all, is
        // not stored and shows no error. It simply snaps back.
        if (converted && binding.limit != nullptr && AlignmentValueAccepted(*binding.limit, value))
            WriteField(binding.field, static_cast<unsigned>(value));
    }
    // A refused value snaps back to the stored one.
    binding.editor->setText(QString::number(ReadField(binding.field)));
    // The error appears only after the editor already shows the stored value again.
    if (!converted) ShowConversionError(this, text.toStdString());
    exiting_ = false;
}

void TAdjustmentDlg::ExitAging() {
    if (exiting_) return;
    exiting_ = true;
    const QString text = eFreq_Aging->text();
    std::uint32_t hz = 0;
    bool converted = true;
    // Empty text leaves hz at 0. That 0 still goes through ClampToRadioRange before it is stored.
    if (!text.isEmpty()) {
        const FreqParse parsed = FreqTextToHz(text.toStdString());
        converted = parsed.ok;
        hz = parsed.hz;
    }
    // A text that fails to parse leaves agingFreq unchanged. The editor then shows the stored
    // value again, formatted by HzToFreqText.
    if (converted) workspace_.alignment.agingFreq = ClampToRadioRange(hz);
    eFreq_Aging->setText(QString::fromStdString(HzToFreqText(workspace_.alignment.agingFreq)));
    if (!converted) ShowConversionError(this, text.toStdString());
    exiting_ = false;
}

void TAdjustmentDlg::CommitFocusedEditor() {
    // If the click already moved the focus to a button, the editor was committed by its own
    // focus-out. focusWidget is then the button, which matches neither branch below.
    QWidget* focused = focusWidget();
    if (focused == nullptr) return;
    if (focused == eFreq_Aging)
        ExitAging();
    else if (const NumberEditor* binding = FindNumberEditor(focused))
        ExitNumber(*binding);
}

// ---- the buttons ----------------------------------------------------------

RunOutcome TAdjustmentDlg::RunOnRadio(int operation, int direction) {
    const TextTable texts = SelectTextTable(TextFamily::Main);
    // The programming dialog's caption depends on the direction: one main-table text for reading
    // and another for writing.
    const QString caption =
        QString::fromStdString(GetText(texts, direction == DirectionRead ? kMainTextRead : kMainTextWrite));
    return RunProgramDialog(this, workspace_, operation, direction, caption);
}

void TAdjustmentDlg::bReadClick() {
    CommitFocusedEditor();
    // The controls are refreshed only after a Success, so a run that ends any other way leaves the
    // controls as they were.
    if (RunOnRadio(OperationAlignment, DirectionRead) == RunOutcome::Success) Refresh();
}

void TAdjustmentDlg::bWriteClick() {
    // The commit comes first, so that the write sends the value that is still being typed.
    CommitFocusedEditor();
    RunOnRadio(OperationAlignment, DirectionWrite);
}

void TAdjustmentDlg::Read1846StatusClick() {
    CommitFocusedEditor();
    // A successful chip-status read refreshes the controls, which updates sCurBatt among them.
    if (RunOnRadio(OperationChipStatus, DirectionRead) == RunOutcome::Success) Refresh();
}

void TAdjustmentDlg::bNewClick() {
    CommitFocusedEditor();
    const TextTable texts = SelectTextTable(TextFamily::AlignmentDialog);
    // Both the question and the button captions come from the dialog's own text table.
    const bool clear = ConfirmWithOkCancel(this, QString::fromStdString(GetText(texts, kTextClearQuestion)),
                                           QString::fromStdString(GetText(texts, kTextOk)),
                                           QString::fromStdString(GetText(texts, kTextCancel)));
    if (!clear) return;
    // The record is reset for the current band's limits and then shown again.
    ResetAlignment(workspace_.alignment, workspace_.config.curBandMin, workspace_.config.curBandMax);
    Refresh();
}

void TAdjustmentDlg::bOpenClick() {
    CommitFocusedEditor();
    // An unset question counts as a cancel, just like an empty answer.
    const QString fileName = askOpenFileName ? askOpenFileName() : QString();
    if (fileName.isEmpty()) return;
    std::string why;
    // If the load fails, the reason goes into the message, and the controls are not refreshed.
    if (!LoadAlignmentFile(LocalPath(fileName), workspace_.alignment, &why)) {
        ShowFileNotRead(this, fileName, why);
        return;
    }
    Refresh();
}

void TAdjustmentDlg::bSaveClick() {
    CommitFocusedEditor();
    const QString fileName = askSaveFileName ? askSaveFileName() : QString();
    if (fileName.isEmpty()) return;
    const SaveResult saved = SaveAlignmentFile(LocalPath(fileName), workspace_.alignment);
    // The SaveResult tests false when saving failed, and its error text is then passed to the
    // message.
    if (!saved) ShowFileNotSaved(this, fileName, saved.error);
}

QString TAdjustmentDlg::AskFileName(bool save) {
    const TextTable texts = SelectTextTable(TextFamily::AlignmentDialog);
    // The dialog is a modal QFileDialog, and its title and filter come from the text tables.
    QFileDialog dialog(this, QString::fromStdString(GetText(texts, save ? kTextSaveTitle : kTextOpenTitle)));
    dialog.setNameFilter(QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), own_text::AlignmentFilter)));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // When saving, a name typed without an extension gets kAlignmentFileExtension. Opening
        // accepts only an existing file.
        dialog.setDefaultSuffix(kAlignmentFileExtension);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog, or one with no selection, gives an empty name, which the callers treat
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace z62
