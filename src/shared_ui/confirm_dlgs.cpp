// The confirmation dialogs.
#include "shared_ui/confirm_dlgs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// Gives the button an object name, so it can be found by `findChild`.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// The size is fixed, so the question must fit in two wrapped, centred lines within the 265-pixel
// label.
TMyWarnDlg_2::TMyWarnDlg_2(const QString& question, const QString& ok, const QString& cancel, QWidget* owner)
    : QDialog(owner) {
    setObjectName("TMyWarnDlg_2");
    // The title is entry 0 of the default text table, the same title that `TUserWarnDlg` uses.
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    setFixedSize(273, 135);
    setAccessibleDescription(question);  // a screen reader reads the question as the dialog comes up
    Label1 = new QLabel(question, this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(4, 16, 265, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(ProgramFont(16));
    OKBtn = Button(ok, "OKBtn", this);
    OKBtn->setGeometry(40, 84, 80, 28);
    // OK is the default, so Enter accepts; Escape and the close box reject, as Cancel does.
    OKBtn->setDefault(true);
    CancelBtn = Button(cancel, "CancelBtn", this);
    CancelBtn->setGeometry(153, 84, 80, 28);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns true only for `Accepted`; Cancel, Escape and the close box all give false.
bool ConfirmWithOkCancel(QWidget* owner, const QString& question, const QString& ok, const QString& cancel) {
    TMyWarnDlg_2 dialog(question, ok, cancel, owner);
    return dialog.exec() == QDialog::Accepted;
}

// `exec` returns one of the `Answer` values: Save accepts (1), Cancel and the close box reject
// (0), and Don't Save ends with 2.
TMyWarnDlg_3::TMyWarnDlg_3(const QString& file, QWidget* owner) : QDialog(owner) {
    setObjectName("TMyWarnDlg_3");
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    const TextTable own = SelectTextTable(TextFamily::Program);
    // With no file name, the untitled question is used; otherwise the name is put into the
    // question text.
    const std::string question = file.isEmpty()
                                     ? GetText(own, own_text::SaveChangesUntitled)
                                     : FormatText(GetText(own, own_text::SaveChangesToFile), {file.toStdString()});
    Label1 = new QLabel(QString::fromStdString(question), this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setFont(ProgramFont(14, true));
    auto* detail = new QLabel(QString::fromStdString(GetText(own, own_text::ChangesLostUnlessSaved)), this);
    // Set once both labels exist, so a screen reader hears the question and then the warning line.
    setAccessibleDescription(Label1->text() + "\n" + detail->text());  // read as the dialog comes up
    detail->setObjectName("Label2");
    detail->setWordWrap(true);
    auto* icon = new QLabel(this);
    icon->setObjectName("QuestionIcon");
    // The icon is sized by the style's message-box metric, so it matches the desktop's own message
    // boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    // The desktop orders the buttons; Save is the default, so Enter saves.
    auto* buttons = new QDialogButtonBox(this);
    // The roles, not the order of the calls, decide where the desktop places each button.
    SaveBtn = buttons->addButton(QString::fromStdString(GetText(own, own_text::SaveButton)), QDialogButtonBox::AcceptRole);
    SaveBtn->setObjectName("SaveBtn");
    DontSaveBtn = buttons->addButton(QString::fromStdString(GetText(own, own_text::DontSaveButton)),
                                     QDialogButtonBox::DestructiveRole);
    DontSaveBtn->setObjectName("DontSaveBtn");
    CancelBtn = buttons->addButton(QString::fromStdString(GetText(SelectTextTable(), 154)), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName("CancelBtn");
    // Each of the three buttons is at least 90 pixels wide, so short captions in any language
    // still leave room to click.
    for (QPushButton* button : {SaveBtn, DontSaveBtn, CancelBtn}) button->setMinimumWidth(90);
    SaveBtn->setDefault(true);
    SaveBtn->setFocus();
    connect(SaveBtn, &QPushButton::clicked, this, &QDialog::accept);
    // `done` with 2 ends `exec` with a result that differs from both `Accepted` (1) and `Rejected`
    // (0), so callers can tell Don't Save from the other two.
    connect(DontSaveBtn, &QPushButton::clicked, this, [this] { done(DontSave); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(detail);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // With `SetFixedSize` the dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The 320-pixel minimum keeps the wrapped question from shrinking the fixed-size dialog to a
    // narrow column.
    Label1->setMinimumWidth(320);
}

}  // namespace z62
