// The two confirmation dialogs: `TMyWarnDlg_2` (a question with OK and
// Cancel, for the band and the alignment's New) and `TMyWarnDlg_3` (whether
// to save the changes first, with Save, Don't Save and Cancel).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace z62 {

class TMyWarnDlg_2 : public QDialog {
    Q_OBJECT
public:
    TMyWarnDlg_2(const QString& question, const QString& ok, const QString& cancel, QWidget* owner);
    QLabel* Label1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Shows a TMyWarnDlg_2 and tells whether the user chose OK.
bool ConfirmWithOkCancel(QWidget* owner, const QString& question, const QString& ok, const QString& cancel);

// The question before unsaved changes would be lost (closing, New, Open):
// Save (the default), Don't Save and Cancel, in the current language.
class TMyWarnDlg_3 : public QDialog {
    Q_OBJECT
public:
    enum Answer { Save = QDialog::Accepted, Cancel = QDialog::Rejected, DontSave = 2 };
    // `file`: the name of the file the changes belong to; empty when they have none yet.
    TMyWarnDlg_3(const QString& file, QWidget* owner);
    QLabel* Label1;
    QPushButton* SaveBtn;
    QPushButton* DontSaveBtn;
    QPushButton* CancelBtn;
};

}  // namespace z62
