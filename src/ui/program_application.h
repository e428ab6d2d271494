// The application object of the window: an error that a handler did not catch
// is shown in a message box and the program goes on, instead of ending it.
#pragma once

#include <QApplication>

namespace z62 {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace z62
