// z62: the programming software's window. `z62 FILE.Kvf` opens that file at
// start (the desktop opens files this way); --simulated-radio [B|S] tries
// everything with a simulated radio on COM1; Qt's own options (-platform,
// -style, ...) go to Qt.
#include <QApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt_options.h"
#include "config/user_folders.h"
#include "link/qt_serial_port.h"
#include "sim/demo_memory.h"
#include "sim/pty_radio.h"
#include "ui/main_window.h"
#include "ui/program_application.h"
#include "shared_ui/workspace.h"

namespace {

constexpr const char* kUsage =
    "usage: z62 [FILE.Kvf | FILE.kvfa] [--simulated-radio [B|S]] [QT-OPTIONS]\n"
    "The programming software of the Z62 radio: reads, edits and writes its configuration.\n"
    "  FILE.Kvf                 open this configuration file at start\n"
    "  FILE.kvfa                open this alignment file in the alignment dialog, after\n"
    "                           the service access code\n"
    "  --simulated-radio [B|S]  a simulated radio of variant B (the default) or S on COM1\n"
    "                           for this run, holding ten channels to read\n"
    "                           (also --simulated-radio=B or =S)\n"
    "  --help                   this text\n"
    "  --version                the program's version\n"
    Z62_QT_OPTIONS_USAGE;

struct Arguments {
    char simulatedVariant = 0;
    std::string file;
    std::vector<std::string> qt;  // the program's name and Qt's own options, for QApplication
};

[[noreturn]] void UsageError(const std::string& problem) { std::exit(z62::SayUsageError("z62", problem)); }

// Reads the command line before anything needs a display; exits for --help,
// --version and mistakes.
Arguments ParseArguments(int argc, char** argv) {
    Arguments parsed;
    parsed.qt.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "z62 " << Z62_VERSION << "\n";
            std::exit(0);
        } else if (arg == "--simulated-radio") {
            parsed.simulatedVariant = 'B';
            if (i + 1 < argc && (std::strcmp(argv[i + 1], "B") == 0 || std::strcmp(argv[i + 1], "S") == 0))
                parsed.simulatedVariant = argv[++i][0];
        } else if (arg.rfind("--simulated-radio=", 0) == 0) {
            const std::string variant = arg.substr(18);
            if (variant != "B" && variant != "S") UsageError("--simulated-radio takes B or S, not '" + variant + "'");
            parsed.simulatedVariant = variant[0];
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::string problem;
            if (!z62::TakeQtOption(argc, argv, i, parsed.qt, problem)) UsageError(problem);
        } else if (parsed.file.empty()) {
            parsed.file = arg;
        } else {
            UsageError("one file at a time: '" + parsed.file + "' and '" + arg + "'");
        }
    }
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = ParseArguments(argc, argv);
    // Qt gets the program's name and its own options; it keeps pointers to them for the program's life.
    std::vector<char*> qtArgv;
    for (const std::string& arg : arguments.qt) qtArgv.push_back(const_cast<char*>(arg.c_str()));
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(arguments.qt.size());
    z62::ProgramApplication app(qtArgc, qtArgv.data());
    // Desktops match the window with its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName("z62");

    z62::Workspace workspace;
    workspace.settingsFile = z62::SettingsFileLocation(QCoreApplication::applicationDirPath().toStdString());
    workspace.systemLocale = QLocale::system().name().toStdString();

    z62::SettingsRead settingsRead;
    std::unique_ptr<z62::PtyRadio> simulated;
    std::unique_ptr<QSocketNotifier> simulatedLine;
    if (arguments.simulatedVariant) {
        simulated = std::make_unique<z62::PtyRadio>(arguments.simulatedVariant);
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
        settingsRead = z62::StartUp(workspace);
        workspace.storedComPort = workspace.config.comPort;
        workspace.config.comPort = 1;
    } else {
        workspace.locatePort = z62::SystemPortLocator(workspace.settings.ports);
        settingsRead = z62::StartUp(workspace);
        workspace.locatePort = z62::SystemPortLocator(workspace.settings.ports);  // the [ports] map as just read
    }

    z62::TForm1 window(workspace);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        if (settingsRead.state == z62::SettingsRead::Unreadable)
            z62::ShowSettingsNotRead(&window, workspace.settingsFile, settingsRead);
        if (!arguments.file.empty()) window.OpenFileFromOutside(QString::fromLocal8Bit(arguments.file.c_str()));
    });
    return app.exec();
}
