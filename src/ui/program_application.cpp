// The last line of defence of the event loop.
#include "ui/program_application.h"

#include <QMessageBox>
#include <exception>

#include "config/texts.h"

namespace z62 {

// Every event delivery passes through here, so an exception thrown by any handler during it ends
// up in one of these catches.
bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QMessageBox::critical(activeWindow(), QString::fromStdString(GetText(SelectTextTable(), 0)),
                              QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(activeWindow(), QString::fromStdString(GetText(SelectTextTable(), 0)), "?");
    }
    // After an error, the event counts as not handled.
    return false;
}

}  // namespace z62
