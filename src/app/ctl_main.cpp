// z62ctl: the programming runs of the window from a terminal, channel lists as
// CSV, and several radios at once.
#include <QCoreApplication>
#include <iostream>

#include "ctl/ctl_arguments.h"
#include "ctl/ctl_commands.h"
#include "config/user_folders.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    // With no arguments the usage goes to standard error and ends as a usage error; when help is
    // asked for, it goes to standard output and ends in success.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? std::cerr : std::cout) << z62::CtlUsage();
        return args.empty() ? z62::ExitUsageOrFile : z62::ExitSuccess;
    }
    if (args[0] == "--version") {
        std::cout << "z62ctl " << Z62_VERSION << "\n";
        return z62::ExitSuccess;
    }
    std::string error;
    const auto parsed = z62::ParseCtlArguments(args, error);
    if (!parsed) {
        std::cerr << "z62ctl: " << error << "\n" << z62::CtlUsageHint();
        return z62::ExitUsageOrFile;
    }
    // The settings file is placed relative to the program's own folder, which Qt reports only once
    // the QCoreApplication above exists.
    const auto settingsFile = z62::SettingsFileLocation(QCoreApplication::applicationDirPath().toStdString());
    return z62::RunCtlCommand(*parsed, settingsFile);
}
