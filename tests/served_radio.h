// A simulated radio for the widget tests: factory-fresh, served on a
// pseudo-terminal from the test's own event loop, and made COM1 of a workspace.
#pragma once

#include <QSocketNotifier>
#include <memory>
#include <string>

#include "sim/demo_memory.h"
#include "sim/factory_memory.h"
#include "sim/pty_radio.h"
#include "shared_ui/workspace.h"

namespace z62::testing {

// A factory-fresh radio (or the demo radio of `z62 --simulated-radio`) on a
// pseudo-terminal, answered from the test's own event loop.
class ServedRadio {
public:
    explicit ServedRadio(char variant = 'B', bool demo = false) : pty_(variant) {
        if (demo)
            LoadDemoMemory(pty_.Radio());
        else
            LoadFactoryMemory(pty_.Radio());
    }

    // Opens the terminal and makes it COM1 of the workspace.
    bool Serve(Workspace& workspace) {
        if (!pty_.Open()) return false;
        notifier_ = std::make_unique<QSocketNotifier>(pty_.MasterFd(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pty_.Pump(); });
        const std::string path = pty_.DevicePath();
        workspace.locatePort = [path](int n) { return n == 1 ? path : std::string(); };
        workspace.config.comPort = 1;
        workspace.config.autoSearchPort = false;
        return true;
    }

    SimRadio& Radio() { return pty_.Radio(); }

private:
    PtyRadio pty_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// COM1 leads nowhere: every run fails at once.
inline void WithoutRadio(Workspace& workspace) {
    workspace.locatePort = [](int n) { return n == 1 ? std::string("/dev/z62-no-such-device") : std::string(); };
    workspace.config.comPort = 1;
    workspace.config.autoSearchPort = false;
}

}  // namespace z62::testing
