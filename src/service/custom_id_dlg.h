// `TCustomIdDlg`: writes the radio's one-byte custom identity (0..255) and
// reads it back; its captions follow the language.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include "shared_ui/workspace.h"

namespace z62 {

class TCustomIdDlg : public QDialog {
    Q_OBJECT
public:
    TCustomIdDlg(Workspace& workspace, QWidget* parent);

    QComboBox* cbID;
    QPushButton* bCustom_W;
    QPushButton* bCustom_R;

public slots:
    void bCustom_WClick();
    void bCustom_RClick();

private:
    Workspace& workspace_;
};

}  // namespace z62
