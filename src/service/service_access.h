// The way into the service tools: the access-code dialog `TPasswordDlg` and
// the code that decides which tool opens, and the About box of the Help menu.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>

#include "shared_ui/workspace.h"

namespace z62 {

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent);

    QLineEdit* eInput;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Opens the tool of the typed code; OK calls it while this dialog is still open.
    std::function<void(const QString& code)> openTool;

public slots:
    void OKBtnClick();
};

// The Adjustment menu: asks for the access code and opens the tool it names
// ("kx4417" the alignment dialog, "kxrang" the band dialog through
// `openBandDialog`, "kxtqm" the custom identity dialog); any other text opens nothing.
void RunServiceAccess(QWidget* owner, Workspace& workspace, const std::function<void()>& openBandDialog);

// An alignment file opened from outside the window (z62 FILE.kvfa, a double
// click): the access code is asked as from the Adjustment menu; the alignment
// code opens the alignment dialog with the file loaded. Any other code, or a
// file that is no alignment (said why), leaves everything as it was.
void OpenAlignmentFileWithAccess(QWidget* owner, Workspace& workspace, const QString& file);

// The About box of the Help menu.
void ShowAboutDialog(QWidget* owner);

}  // namespace z62
