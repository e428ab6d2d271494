// The confirmation dialogs.
#include "ui/confirm_dlgs.h"

#include "config/texts.h"
#include "link/user_warn_dlg.h"

namespace z62 {
namespace {

// Gives the button an object name so it can be found by name like the other controls.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Laid out by hand at a fixed size; the title is text 0 of the selected table.
TMyWarnDlg_2::TMyWarnDlg_2(const QString& question, const QString& ok, const QString& cancel, QWidget* owner)
    : QDialog(owner) {
    setObjectName("TMyWarnDlg_2");
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    setFixedSize(273, 135);
    Label1 = new QLabel(question, this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(4, 16, 265, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(ProgramFont(16));
    OKBtn = Button(ok, "OKBtn", this);
    OKBtn->setGeometry(40, 84, 80, 28);
    OKBtn->setDefault(true);
    CancelBtn = Button(cancel, "CancelBtn", this);
    CancelBtn->setGeometry(153, 84, 80, 28);
    // Escape and the close box reject as well, just as Cancel does.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// A modal dialog on the stack; only OK gives true, while Cancel, Escape or closing the dialog
// gives false.
bool ConfirmWithOkCancel(QWidget* owner, const QString& question, const QString& ok, const QString& cancel) {
    TMyWarnDlg_2 dialog(question, ok, cancel, owner);
    return dialog.exec() == QDialog::Accepted;
}

// The three 80-pixel buttons stand 87 pixels apart, at 14, 101 and 188, so the last one ends at
// 268 and leaves 14 pixels on each side of the 282-pixel dialog.
TMyWarnDlg_3::TMyWarnDlg_3(const QString& question, const QString& yes, const QString& no, const QString& cancel,
                           QWidget* owner)
    : QDialog(owner) {
    setObjectName("TMyWarnDlg_3");
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    setFixedSize(282, 118);
    Label1 = new QLabel(question, this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 14, 282, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(ProgramFont(14));
    OKBtn = Button(yes, "OKBtn", this);
    OKBtn->setGeometry(14, 74, 80, 28);
    OKBtn->setDefault(true);
    NoBtn = Button(no, "NoBtn", this);
    NoBtn->setGeometry(101, 74, 80, 28);
    CancelBtn = Button(cancel, "CancelBtn", this);
    CancelBtn->setGeometry(188, 74, 80, 28);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // No ends with 2, apart from Accepted (1) and Rejected (0), so the result of exec() maps
    // straight onto Answer.
    connect(NoBtn, &QPushButton::clicked, this, [this] { done(No); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace z62
