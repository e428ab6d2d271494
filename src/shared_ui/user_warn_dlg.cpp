// The message box every window and dialog shows, and the conversion message.
#include "shared_ui/user_warn_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "config/texts.h"

namespace z62 {

namespace {

// A message of more lines than this shows its lines after the first in a scrollable list.
constexpr int kMostLinesInLabel = 8;

QString OwnQText(int index) { return QString::fromStdString(GetText(SelectTextTable(TextFamily::Program), index)); }

}  // namespace

QFont ProgramFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({"NSimSun", "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Sans Serif"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPixmap MessageIcon(MessageKind kind, const QWidget* widget) {
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    if (kind == MessageKind::Warning) icon = QStyle::SP_MessageBoxWarning;
    if (kind == MessageKind::Failure) icon = QStyle::SP_MessageBoxCritical;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    return style->standardIcon(icon, nullptr, widget).pixmap(size, size);
}

TUserWarnDlg::TUserWarnDlg(MessageKind kind, const QString& text, QWidget* owner) : QDialog(owner), kind_(kind), text_(text) {
    setObjectName("TUserWarnDlg");
    setWindowTitle(QString::fromStdString(GetText(SelectTextTable(), 0)));
    setAccessibleDescription(text);  // a screen reader reads the whole message as the dialog comes up
    Icon = new QLabel(this);
    Icon->setObjectName("Icon");
    Icon->setPixmap(MessageIcon(kind, this));
    Icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QStringList lines = text.split('\n');
    const bool asList = lines.size() > kMostLinesInLabel + 1;
    QFont font;
    font.setFamilies({"Sans Serif", "WenQuanYi Micro Hei"});
    font.setPixelSize(16);
    WarnDlgText = new QLabel(asList ? lines.front() : text, this);
    WarnDlgText->setObjectName("WarnDlgText");
    // A list (the problems of a file, say) reads from the left; a short message sits in the middle.
    WarnDlgText->setAlignment(asList || text.count('\n') > 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    WarnDlgText->setWordWrap(true);
    WarnDlgText->setFont(font);
    // Wide enough for its longest line (a file's path, a problem of a list), up to a
    // width that still fits a small screen; longer lines wrap.
    int widest = 0;
    const QFontMetrics metrics(font);
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textWidth = std::clamp(widest + 8, 260, 760);
    WarnDlgText->setMinimumSize(asList ? std::min(textWidth, metrics.horizontalAdvance(lines.front()) + 8) : textWidth,
                                asList ? 0 : 60);

    if (asList) {
        // The lines after the heading, to scroll through and to copy; the box stays
        // no taller than about twenty lines, whatever the number of problems.
        lines.removeFirst();
        DetailList = new QPlainTextEdit(lines.join('\n'), this);
        DetailList->setObjectName("DetailList");
        WarnDlgText->setBuddy(DetailList);  // the list is named by its heading
        DetailList->setReadOnly(true);
        DetailList->setLineWrapMode(QPlainTextEdit::NoWrap);
        DetailList->setFont(font);
        DetailList->setMinimumWidth(textWidth);
        const int lineHeight = metrics.lineSpacing();
        DetailList->setMinimumHeight(lineHeight * std::min<int>(static_cast<int>(lines.size()), 14) + 12);
        DetailList->setMaximumHeight(lineHeight * 20 + 12);
        CopyBtn = new QPushButton(OwnQText(own_text::CopyButton), this);
        CopyBtn->setObjectName("CopyBtn");
        CopyBtn->setAutoDefault(false);
        connect(CopyBtn, &QPushButton::clicked, this, [text] { QApplication::clipboard()->setText(text); });
    }

    OKBtn = new QPushButton(QString::fromStdString(GetText(SelectTextTable(TextFamily::MessageDialog), 0)), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(
        QString::fromStdString(GetText(SelectTextTable(TextFamily::ProgramDialog), program_text::Cancel)), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    CancelBtn->hide();
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* message = new QHBoxLayout;
    message->setSpacing(14);
    message->addWidget(Icon, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(8);
    words->addWidget(WarnDlgText, asList ? 0 : 1);
    if (DetailList) words->addWidget(DetailList, 1);
    message->addLayout(words, 1);
    auto* buttons = new QHBoxLayout;
    if (CopyBtn) buttons->addWidget(CopyBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    if (!CopyBtn) buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);  // the text clear of the frame, and of the buttons below it
    layout->setSpacing(12);
    layout->addLayout(message, 1);
    layout->addLayout(buttons);
    const int iconRoom = Icon->sizeHint().width() + message->spacing();
    setFixedWidth(std::max(300, std::max(textWidth, WarnDlgText->sizeHint().width()) + iconRoom + 40));
}

void ShowUserWarning(QWidget* owner, MessageKind kind, const QString& text) {
    TUserWarnDlg dialog(kind, text, owner);
    dialog.exec();
}

void TUserWarnDlg::AskToGoOn(const QString& goOn) {
    setObjectName("TUserQuestionDlg");
    OKBtn->setText(goOn);
    CancelBtn->show();
}

bool AskUserToGoOn(QWidget* owner, MessageKind kind, const QString& text, const QString& goOn) {
    TUserWarnDlg dialog(kind, text, owner);
    dialog.AskToGoOn(goOn);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

void ShowFileProblem(QWidget* owner, int message, const QString& file, const std::string& reason) {
    const std::string text = GetText(SelectTextTable(TextFamily::Program), message);
    ShowUserWarning(owner, MessageKind::Failure,
                    QString::fromStdString(text).arg(file, QString::fromStdString(FileReasonText(reason))));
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
    TUserWarnDlg dialog(MessageKind::Warning,
                        QString::fromStdString(GetText(texts, own_text::NotANumber)).arg(QString::fromStdString(text)), owner);
    dialog.setObjectName("ConversionError");
    dialog.exec();
}

}  // namespace z62
