// The password dialogs.
#include "link/password_dlgs.h"

#include <QEvent>
#include <QRegularExpressionValidator>

#include "config/texts.h"
#include "link/program_dialog.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// Looks up text `index` in the table SelectTextTable() picks and converts it to a QString for the
// widgets.
QString Text(int index) { return QString::fromStdString(GetText(SelectTextTable(), index)); }

// Builds a masked entry box limited to 12 characters; the validator is created with the edit as
// its parent, so it is destroyed with the edit.
QLineEdit* PasswordEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    // This limit and the {0,12} in the pattern below must agree; if only one changes, the box and
    // the validator cut the input at different lengths.
    edit->setMaxLength(12);
    // The radio stores one byte a character: printable ASCII only.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[\\x20-\\x7E]{0,12}"), edit));
    edit->setFont(ProgramFont(16));
    return edit;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Zeroes all `size` bytes, then copies at most size - 1 bytes of the text, so the last byte stays
// zero. For example, with size 13, "secret" fills bytes 0..5 and leaves 6..12 zero, and a
// 20-character text keeps only its first 12.
void SetField(char* field, std::size_t size, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Zeroing the whole field first means no trailing bytes of an older, longer password survive a
    // shorter one.
    std::fill(field, field + size, '\0');
    std::copy_n(bytes.constData(), std::min<std::size_t>(bytes.size(), size - 1), field);
}

}  // namespace

TSetPasswordDlg::TSetPasswordDlg(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
    setObjectName("TSetPasswordDlg");
    setWindowTitle(Text(232));
    sPassword = new QLabel(Text(234), this);
    sPassword->setObjectName("sPassword");
    sPassword->setGeometry(16, 12, 250, 24);
    eInput = PasswordEdit("eInput", this);
    eInput->setGeometry(16, 40, 250, 30);
    sPassword->setBuddy(eInput);  // a screen reader names the field by its label
    OKBtn = Button(Text(153), "OKBtn", this);
    OKBtn->setDefault(true);
    OKBtn->setGeometry(40, 84, 90, 28);
    CancelBtn = Button(Text(154), "CancelBtn", this);
    CancelBtn->setGeometry(152, 84, 90, 28);
    setFixedSize(282, 124);
    // Cancel goes straight to reject(), so the record is left as it was.
    connect(OKBtn, &QPushButton::clicked, this, &TSetPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Stores the typed text directly in the workspace's config record and then closes with Accepted.
// An empty box leaves the field all zero.
void TSetPasswordDlg::OKBtnClick() {
    SetField(workspace_.config.record.accessPassword, sizeof workspace_.config.record.accessPassword, eInput->text());
    accept();
}

TNewPasswordDlg::TNewPasswordDlg(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
    setObjectName("TNewPasswordDlg");
    setWindowTitle(Text(233));
    sInput = new QLabel(Text(233), this);
    sInput->setObjectName("sInput");
    sInput->setGeometry(16, 12, 140, 30);
    eInput = PasswordEdit("eInput", this);
    eInput->setGeometry(160, 12, 200, 30);
    sSureInput = new QLabel(Text(235), this);
    sSureInput->setObjectName("sSureInput");
    sSureInput->setGeometry(16, 52, 140, 30);
    eSureInput = PasswordEdit("eSureInput", this);
    eSureInput->setGeometry(160, 52, 200, 30);
    sInput->setBuddy(eInput);  // a screen reader names the fields by their labels
    sSureInput->setBuddy(eSureInput);
    cbWriteWithNewPD = new QCheckBox(Text(258), this);
    cbWriteWithNewPD->setObjectName("cbWriteWithNewPD");
    cbWriteWithNewPD->setGeometry(16, 92, 344, 24);
    // The box shows checked only when the stored flag is exactly 1; any other value shows
    // unchecked.
    cbWriteWithNewPD->setChecked(workspace_.config.record.writeWithNewPassword == 1);
    // The filter lets eventFilter see the checkbox lose focus, which is when its state is written
    // back to the config.
    cbWriteWithNewPD->installEventFilter(this);
    bWrite = Button(Text(236), "bWrite", this);
    bWrite->setGeometry(16, 128, 100, 28);
    OKBtn = Button(Text(153), "OKBtn", this);
    OKBtn->setDefault(true);
    OKBtn->setGeometry(150, 128, 100, 28);
    CancelBtn = Button(Text(154), "CancelBtn", this);
    CancelBtn->setGeometry(260, 128, 100, 28);
    setFixedSize(376, 168);
    connect(OKBtn, &QPushButton::clicked, this, &TNewPasswordDlg::OKBtnClick);
    connect(bWrite, &QPushButton::clicked, this, &TNewPasswordDlg::bWriteClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Only a focus-out of the checkbox stores its state. Every event still goes on to QDialog's
// filter, so none is consumed here.
bool TNewPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbWriteWithNewPD && event->type() == QEvent::FocusOut) cbWriteWithNewPDExit();
    return QDialog::eventFilter(watched, event);
}

// Writes 1 or 0, the same values the constructor tests with == 1.
void TNewPasswordDlg::cbWriteWithNewPDExit() {
    workspace_.config.record.writeWithNewPassword = cbWriteWithNewPD->isChecked() ? 1 : 0;
}

// The two boxes are compared exactly as typed. On a mismatch, the confirmation text is selected so
// that retyping replaces it, and the record is not touched.
bool TNewPasswordDlg::TakeNewPassword() {
    if (eInput->text() != eSureInput->text()) {
        // Both boxes keep what was typed, so that the second one can be corrected.
        ShowUserWarning(this, MessageKind::Warning, Text(237));
        eSureInput->setFocus();
        eSureInput->selectAll();
        return false;
    }
    // The confirmed text replaces the whole newRadioPassword field, padded with zeros by SetField.
    SetField(workspace_.config.record.newRadioPassword, sizeof workspace_.config.record.newRadioPassword, eInput->text());
    return true;
}

void TNewPasswordDlg::OKBtnClick() {
    // Passwords that differ keep the dialog open with its message.
    if (!TakeNewPassword()) return;
    // The information message uses the same text index, 153, as the OK button's caption.
    ShowUserWarning(this, MessageKind::Information, Text(153));
    accept();
}

// The outcome RunProgramDialog returns is not checked here.
void TNewPasswordDlg::bWriteClick() {
    // The new password goes to the radio at once; the dialog stays open.
    if (TakeNewPassword()) RunProgramDialog(this, workspace_, OperationPassword, DirectionWrite, QString());
}

}  // namespace z62
