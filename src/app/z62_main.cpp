// z62: the programming software's window. Takes no arguments, except
// --simulated-radio [B|S] to try everything with a simulated radio on COM1.
#include <QApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <memory>

#include "link/qt_serial_port.h"
#include "sim/demo_memory.h"
#include "sim/pty_radio.h"
#include "ui/main_window.h"
#include "ui/program_application.h"
#include "ui/workspace.h"

int main(int argc, char** argv) {
    z62::ProgramApplication app(argc, argv);

    char simulatedVariant = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--simulated-radio") == 0) {
            simulatedVariant = 'B';
            if (i + 1 < argc && (std::strcmp(argv[i + 1], "B") == 0 || std::strcmp(argv[i + 1], "S") == 0))
                simulatedVariant = argv[++i][0];
        } else {
            std::cerr << "usage: z62 [--simulated-radio [B|S]]\n";
            return 2;
        }
    }

    z62::Workspace workspace;
    workspace.settingsFile = z62::SettingsFilePath(QCoreApplication::applicationDirPath().toStdString());
    workspace.systemLocale = QLocale::system().name().toStdString();

    z62::SettingsRead settingsRead;
    std::unique_ptr<z62::PtyRadio> simulated;
    std::unique_ptr<QSocketNotifier> simulatedLine;
    if (simulatedVariant) {
        simulated = std::make_unique<z62::PtyRadio>(simulatedVariant);
        if (!simulated->Open()) {
            std::cerr << "z62: no pseudo-terminal for the simulated radio\n";
            return 1;
        }
        z62::LoadDemoMemory(simulated->Radio());
        simulatedLine = std::make_unique<QSocketNotifier>(simulated->MasterFd(), QSocketNotifier::Read);
        QObject::connect(simulatedLine.get(), &QSocketNotifier::activated, [&] { simulated->Pump(); });
        const std::string path = simulated->DevicePath();
        // For this run COM1 is the simulated radio and no other port is searched.
        workspace.locatePort = [path](int number) { return number == 1 ? path : std::string(); };
        workspace.simulatedRadio = true;
        // The stored port is checked against the real ports, and kept aside for the settings file.
        settingsRead = z62::StartUp(workspace, [&] { return z62::ProbeSystemPorts(workspace.settings.ports); });
        workspace.storedComPort = workspace.config.comPort;
        workspace.config.comPort = 1;
    } else {
        workspace.locatePort = z62::SystemPortLocator(workspace.settings.ports);
        settingsRead = z62::StartUp(workspace, [&] { return z62::ProbeSystemPorts(workspace.settings.ports); });
        workspace.locatePort = z62::SystemPortLocator(workspace.settings.ports);  // the [ports] map as just read
    }

    z62::TForm1 window(workspace);
    window.show();
    if (settingsRead.state == z62::SettingsRead::Unreadable)
        QTimer::singleShot(0, &window, [&] { z62::ShowSettingsNotRead(&window, workspace.settingsFile, settingsRead); });
    return app.exec();
}
