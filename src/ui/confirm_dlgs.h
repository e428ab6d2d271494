// The two confirmation dialogs: `TMyWarnDlg_2` (a question with OK and
// Cancel, for New, the band and the alignment's New) and `TMyWarnDlg_3` (the
// close prompt with Yes, No and Cancel).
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

class TMyWarnDlg_3 : public QDialog {
    Q_OBJECT
public:
    enum Answer { Yes = QDialog::Accepted, Cancel = QDialog::Rejected, No = 2 };
    TMyWarnDlg_3(const QString& question, const QString& yes, const QString& no, const QString& cancel, QWidget* owner);
    QLabel* Label1;
    QPushButton* OKBtn;
    QPushButton* NoBtn;
    QPushButton* CancelBtn;
};

}  // namespace z62
