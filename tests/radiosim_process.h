// z62-radiosim started as a program for a test: it serves a radio on a
// pseudo-terminal and prints the device path on its first line.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace z62::testing {

class RadiosimProcess {
public:
    explicit RadiosimProcess(const QStringList& arguments = {}) {
        process.start(Z62_RADIOSIM, arguments);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            path = QString::fromUtf8(process.readLine()).trimmed().toStdString();
    }
    ~RadiosimProcess() {
        process.terminate();
        process.waitForFinished(3000);
    }
    RadiosimProcess(const RadiosimProcess&) = delete;
    RadiosimProcess& operator=(const RadiosimProcess&) = delete;

    QString Path() const { return QString::fromStdString(path); }

    QProcess process;
    std::string path;  // empty when the radio did not start
};

}  // namespace z62::testing
