// The Communication Port menu's connection check.
#include "link/connection_check_dlg.h"
#include "link/qt_system_facts.h"
#include "ui/main_window.h"

namespace z62 {

void TForm1::MenuPort_CheckClick() {
    if (!CommitEdits()) return;
    const std::unique_ptr<SystemFacts> system = systemFacts ? systemFacts() : std::make_unique<QtSystemFacts>();
    TConnectionCheckDlg dialog(workspace_, *system, this);
    dialog.exec();
}

}  // namespace z62
