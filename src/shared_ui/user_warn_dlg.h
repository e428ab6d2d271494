// The modal message box of every window and dialog (`TUserWarnDlg`: the
// desktop's icon of its kind, the text and OK), the same box as a question
// before a write (Write and Cancel), and the message of a number that does not
// convert, which every editor shows instead of crashing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace z62 {

// The weight of a message, shown by the desktop's matching icon.
enum class MessageKind {
    Information,  // something went as asked: a success, a run stopped before anything was written
    Warning,      // it went, but the user should know something: changes made on the way, a partial write
    Failure,      // what was asked did not happen
};

class TUserWarnDlg : public QDialog {
    Q_OBJECT
public:
    TUserWarnDlg(MessageKind kind, const QString& text, QWidget* owner);

    MessageKind Kind() const { return kind_; }
    // The whole message, its list included.
    const QString& Text() const { return text_; }
    // Makes the box a question: OK reads `goOn`, and Cancel is shown beside it.
    void AskToGoOn(const QString& goOn);

    QLabel* Icon;
    QLabel* WarnDlgText;
    // A long message (a list of problems): its first line above, the lines
    // after it in this scrollable, read-only list; null for a short message.
    QPlainTextEdit* DetailList = nullptr;
    QPushButton* CopyBtn = nullptr;  // the whole text to the clipboard; with the list only
    QPushButton* OKBtn;
    QPushButton* CancelBtn;  // shown by a question only

private:
    MessageKind kind_;
    QString text_;
};

// Shows `text` in a TUserWarnDlg of `kind` and returns when the user has read it.
void ShowUserWarning(QWidget* owner, MessageKind kind, const QString& text);

// A warning that asks before it goes on: `goOn` (the default) and Cancel.
// Returns whether the user chose `goOn`; Cancel, Escape and the close box say no.
bool AskUserToGoOn(QWidget* owner, MessageKind kind, const QString& text, const QString& goOn);

// The desktop's icon of `kind`, as the message box shows it.
QPixmap MessageIcon(MessageKind kind, const QWidget* widget);

// "Cannot read the file ..." and "Cannot save the file ...", with the reason,
// in the current language: failures.
void ShowFileNotRead(QWidget* owner, const QString& file, const std::string& reason);
void ShowFileNotSaved(QWidget* owner, const QString& file, const std::string& reason);

// "'446.' is not a valid number." in the current language, as a warning: the value is not taken.
void ShowConversionError(QWidget* owner, const std::string& text);

// The common fonts: NSimSun where it exists, else the Chinese font of the desktop.
QFont ProgramFont(int pixelSize, bool bold = false);

}  // namespace z62
