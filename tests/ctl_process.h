// z62ctl run as a user runs it, for the tests that drive the real program:
// its exit status and what it printed.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace z62 {

struct CtlResult {
    int status;  // -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// What a finished z62ctl left behind.
inline CtlResult FinishedCtl(QProcess& process) {
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// z62ctl with `arguments`, given up to a minute to end.
inline CtlResult RunCtl(const QStringList& arguments) {
    QProcess process;
    process.start(Z62CTL, arguments);
    process.waitForFinished(60000);
    return FinishedCtl(process);
}

}  // namespace z62
