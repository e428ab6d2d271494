// `TAboutDlg`: the About box of the Help menu, with the program's name,
// version and rights line in the current language.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace z62 {

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent);

    QFrame* Bevel1;
    QLabel* sName;
    QLabel* sVersion;
    QLabel* sCopyright;
    QLabel* sCompany;
    QPushButton* OKBtn;
};

}  // namespace z62
