// The message box every window and dialog shows, and the conversion message.
#include "shared_ui/user_warn_dlg.h"

#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

#include "config/texts.h"

namespace z62 {

QFont ProgramFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({"NSimSun", "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Sans Serif"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

TUserWarnDlg::TUserWarnDlg(const QString& text, QWidget* owner) : QDialog(owner) {
    setObjectName("TUserWarnDlg");
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    WarnDlgText = new QLabel(text, this);
    WarnDlgText->setObjectName("WarnDlgText");
    // A list (the problems of a file, say) reads from the left; a short message sits in the middle.
    WarnDlgText->setAlignment(text.count('\n') > 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    WarnDlgText->setWordWrap(true);
    QFont font;
    font.setFamilies({"Sans Serif", "WenQuanYi Micro Hei"});
    font.setPixelSize(16);
    WarnDlgText->setFont(font);
    // Wide enough for its longest line (a file's path, a problem of a list), up to a
    // width that still fits a small screen; longer lines wrap.
    int widest = 0;
    const QFontMetrics metrics(font);
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    WarnDlgText->setMinimumSize(std::clamp(widest + 8, 260, 760), 60);

    OKBtn = new QPushButton(QString::fromStdString(GetText(SelectTextTable(TextFamily::MessageDialog), 0)), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);  // the text clear of the frame, and of the button below it
    layout->setSpacing(12);
    layout->addWidget(WarnDlgText, 1);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    setFixedWidth(std::max(300, std::max(WarnDlgText->minimumWidth(), WarnDlgText->sizeHint().width()) + 40));
}

void ShowUserWarning(QWidget* owner, const QString& text) {
    TUserWarnDlg dialog(text, owner);
    dialog.exec();
}

namespace {

void ShowFileProblem(QWidget* owner, int message, const QString& file, const std::string& reason) {
    const std::string text = GetText(SelectTextTable(TextFamily::Program), message);
    ShowUserWarning(owner, QString::fromStdString(text).arg(file, QString::fromStdString(FileReasonText(reason))));
}

}  // namespace

void ShowFileNotRead(QWidget* owner, const QString& file, const std::string& reason) {
    ShowFileProblem(owner, own_text::FileNotRead, file, reason);
}

void ShowFileNotSaved(QWidget* owner, const QString& file, const std::string& reason) {
    ShowFileProblem(owner, own_text::FileNotSaved, file, reason);
}

void ShowConversionError(QWidget* owner, const std::string& text) {
    const TextTable texts = SelectTextTable(TextFamily::Program);
    TUserWarnDlg dialog(QString::fromStdString(GetText(texts, own_text::NotANumber)).arg(QString::fromStdString(text)), owner);
    dialog.setObjectName("ConversionError");
    dialog.exec();
}

}  // namespace z62
