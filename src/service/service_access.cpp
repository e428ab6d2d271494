// The access-code dialog, the dispatch of the three codes, and the About box.
#include "service/service_access.h"

#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"
#include "service/about_dlg.h"
#include "service/alignment_file.h"
#include "service/adjustment_dlg.h"
#include "service/custom_id_dlg.h"

namespace z62 {
namespace {

// Indices of the OK and Cancel captions in the Main text table, which the constructor below reads.
constexpr int kTextOk = 153;
constexpr int kTextCancel = 154;

// The codes are compared with the whole text as typed: case, blanks and length count.
const QString kAlignmentCode = QStringLiteral("kx4417");
const QString kBandCode = QStringLiteral("kxrang");
const QString kCustomIdCode = QStringLiteral("kxtqm");

// Runs the chosen tool modally, so it returns only once that tool is closed; a code that matches
// none of the three opens nothing and returns at once.
void OpenToolForCode(QWidget* owner, Workspace& workspace, const QString& code,
                     const std::function<void()>& openBandDialog) {
    if (code == kAlignmentCode) {
        TAdjustmentDlg dialog(workspace, owner);
        dialog.exec();
    } else if (code == kBandCode) {
        // `openBandDialog` may be empty, and calling an empty `std::function` would throw, so the
        // band code then opens nothing.
        if (openBandDialog) openBandDialog();
    } else if (code == kCustomIdCode) {
        // Shown again until a showing ends with Cancel, which the close box gives.
        TCustomIdDlg dialog(workspace, owner);
        // Each pass reuses the same dialog object, so the list keeps its last selection between
        // showings.
        while (dialog.exec() != QDialog::Rejected) {
        }
    }
}

}  // namespace

// The dialog has no title and no visible words; only the field and the two buttons are shown.
TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TPasswordDlg");
    setWindowTitle(QString());
    setFixedSize(277, 145);
    const TextTable texts = SelectTextTable(TextFamily::Main);

    eInput = new QLineEdit(this);
    eInput->setObjectName("eInput");
    eInput->setEchoMode(QLineEdit::Password);
    QFont inputFont = ProgramFont(24);
    inputFont.setPointSize(16);
    eInput->setFont(inputFont);
    eInput->setGeometry(28, 24, 221, 36);
    // The dialog shows no words, on purpose; a screen reader still says what the field wants.
    eInput->setAccessibleName(QString::fromStdString(GetText(texts, 234)));

    OKBtn = new QPushButton(QString::fromStdString(GetText(texts, kTextOk)), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(40, 92, 86, 30);
    // OK is the default button and Cancel is not auto-default, so Enter in the field always goes
    // to `OKBtnClick`.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QString::fromStdString(GetText(texts, kTextCancel)), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(151, 92, 86, 30);
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(eInput, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    eInput->setFocus();
}

// The tool runs inside `openTool`, with this dialog as its owner, before `accept`; the code dialog
// therefore closes only after the tool does, whatever text was typed.
void TPasswordDlg::OKBtnClick() {
    if (openTool) openTool(eInput->text());
    accept();
}

void RunServiceAccess(QWidget* owner, Workspace& workspace, const std::function<void()>& openBandDialog) {
    TPasswordDlg dialog(owner);
    // The captures are references; this is sound because `exec` blocks inside this function, so
    // the dialog, the workspace and `openBandDialog` outlive every call.
    dialog.openTool = [&dialog, &workspace, &openBandDialog](const QString& code) {
        OpenToolForCode(&dialog, workspace, code, openBandDialog);
    };
    dialog.exec();
}

void OpenAlignmentFileWithAccess(QWidget* owner, Workspace& workspace, const QString& file) {
    TPasswordDlg dialog(owner);
    dialog.openTool = [&dialog, &workspace, &file](const QString& code) {
        if (code != kAlignmentCode) return;
        // Loads into a copy, so a failed load leaves `workspace.alignment` untouched; the copy is
        // assigned only after the load succeeds.
        AlignmentRecord loaded = workspace.alignment;
        std::string why;
        // The path is passed in the local 8-bit encoding, because the loader takes a
        // `std::string`.
        if (!LoadAlignmentFile(file.toLocal8Bit().toStdString(), loaded, &why)) {
            // The failure is shown over the code dialog, which then closes through `accept` in
            // `OKBtnClick`.
            ShowFileNotRead(&dialog, file, why);
            return;
        }
        workspace.alignment = loaded;
        TAdjustmentDlg adjustment(workspace, &dialog);
        adjustment.exec();
    };
    dialog.exec();
}

// Modal, so this returns once the box is closed.
void ShowAboutDialog(QWidget* owner) {
    TAboutDlg dialog(owner);
    dialog.exec();
}

}  // namespace z62
