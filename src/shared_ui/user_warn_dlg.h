// The small modal message box of the radio link and the password dialogs
// (`TUserWarnDlg`: a centred label and OK), and the message of a number that
// does not convert, which every editor shows instead of crashing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

namespace z62 {

class TUserWarnDlg : public QDialog {
    Q_OBJECT
public:
    TUserWarnDlg(const QString& text, QWidget* owner);

    QLabel* WarnDlgText;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;  // never shown
};

// Shows `text` in a TUserWarnDlg and returns when the user has read it.
void ShowUserWarning(QWidget* owner, const QString& text);

// "Cannot read the file ..." and "Cannot save the file ...", with the reason,
// in the current language.
void ShowFileNotRead(QWidget* owner, const QString& file, const std::string& reason);
void ShowFileNotSaved(QWidget* owner, const QString& file, const std::string& reason);

// "'446.' is not a valid number." in the current language, as a message box.
void ShowConversionError(QWidget* owner, const std::string& text);

// The common fonts: NSimSun where it exists, else the Chinese font of the desktop.
QFont ProgramFont(int pixelSize, bool bold = false);

}  // namespace z62
