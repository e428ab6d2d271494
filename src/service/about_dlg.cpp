// The About box.
#include "service/about_dlg.h"

#include "config/texts.h"
#include "shared_ui/user_warn_dlg.h"

namespace z62 {
namespace {

// Indexes into the text table that SelectTextTable(TextFamily::Main) returns; the title, every
// label and the button caption come from it, so none of them is fixed in the code.
constexpr int kTextProgramName = 0;
constexpr int kTextOk = 153;
constexpr int kTextTitle = 161;
constexpr int kTextDescription = 162;
constexpr int kTextVersion = 163;
constexpr int kTextCopyright = 164;
constexpr int kTextCompany = 165;

// GetText returns a std::string, and QString::fromStdString reads it as UTF-8.
QString MainText(const TextTable& texts, int index) { return QString::fromStdString(GetText(texts, index)); }

// The font starts from ProgramFont(12) and only its point size is replaced, so every label keeps
// the program font's family and style but gets its own size. The label is parented, so Qt deletes
// it with the dialog.
QLabel* AddStaticText(QWidget* parent, const char* name, const QString& text, int pointSize, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = ProgramFont(12);
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAboutDlg");
    const TextTable texts = SelectTextTable(TextFamily::Main);
    setWindowTitle(MainText(texts, kTextTitle));
    setFixedSize(313, 205);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 297, 146);
    // The first line joins the program's name and its description with one space between them.
    sName = AddStaticText(this, "sName", MainText(texts, kTextProgramName) + " " + MainText(texts, kTextDescription),
                          12, QRect(20, 20, 273, 26));
    sVersion = AddStaticText(this, "sVersion", MainText(texts, kTextVersion), 10, QRect(20, 58, 273, 22));
    sCopyright = AddStaticText(this, "sCopyright", MainText(texts, kTextCopyright), 10, QRect(20, 88, 273, 22));
    sCompany = AddStaticText(this, "sCompany", MainText(texts, kTextCompany), 10, QRect(20, 118, 273, 22));

    OKBtn = new QPushButton(MainText(texts, kTextOk), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(116, 164, 80, 30);
    // As the default button, OK is pressed by Enter; accept() then closes the dialog with the
    // Accepted result.
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace z62
