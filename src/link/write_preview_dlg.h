// A write with its preview: the radio is read first (and its backup kept),
// what the write would change on it is shown, and only Write writes, with the
// radio checked to hold still what the preview read. Write in the Edit menu
// and a restore of a backup both go this way.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "config/config_compare.h"
#include "link/programming_engine.h"
#include "shared_ui/workspace.h"

namespace z62 {

// `TWritePreviewDlg`: "Writing changes N items on the radio:" and the list of
// them, with Write and Cancel; where nothing differs, that the radio already
// holds this configuration, with Write anyway and Cancel. Accepted is Write.
class TWritePreviewDlg : public QDialog {
    Q_OBJECT
public:
    TWritePreviewDlg(const ConfigComparison& comparison, const QString& port, QWidget* owner);

    QLabel* Heading;
    QListWidget* Changes;  // one line each; hidden when nothing differs
    QLabel* Dates;         // the programming dates of the radio and of the window, where known
    QPushButton* WriteBtn;
    QPushButton* CancelBtn;
};

// Writes the workspace's configuration to the radio after its preview: the
// preview run (its own programming dialog, Start as always), the differences
// from the radio to `workspace.config`, then on Write the write, which starts
// by itself; on Cancel nothing is written and the message names the backup
// kept. Returns how it ended: Cancelled for Cancel. With `successMessage`, a
// successful write's message goes there instead of on screen.
RunOutcome WriteWithPreview(QWidget* owner, Workspace& workspace, const QString& caption,
                            std::string* successMessage = nullptr);

}  // namespace z62
