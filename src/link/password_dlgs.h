// The two password dialogs: `TSetPasswordDlg` takes the password of the radio
// at hand, `TNewPasswordDlg` sets a new one, written at once or with the next write.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared_ui/workspace.h"

namespace z62 {

class TSetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    TSetPasswordDlg(Workspace& workspace, QWidget* parent);
    QLabel* sPassword;
    QLineEdit* eInput;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private slots:
    void OKBtnClick();

private:
    Workspace& workspace_;
};

class TNewPasswordDlg : public QDialog {
    Q_OBJECT
public:
    TNewPasswordDlg(Workspace& workspace, QWidget* parent);
    QLabel* sInput;
    QLabel* sSureInput;
    QLineEdit* eInput;
    QLineEdit* eSureInput;
    QCheckBox* cbWriteWithNewPD;
    QPushButton* bWrite;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OKBtnClick();
    void bWriteClick();

private:
    void cbWriteWithNewPDExit();
    // Stores the new password when both boxes agree; says so otherwise.
    bool TakeNewPassword();

    Workspace& workspace_;
};

}  // namespace z62
