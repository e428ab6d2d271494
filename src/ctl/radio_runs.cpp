// Side-by-side programming runs on QSerialPort and QTimers.
#include "ctl/radio_runs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "ctl/terminal_view.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"

namespace z62 {
namespace {

// One radio's run with everything it owns.
struct Run {
    Run(const RadioTarget& target, RunRecords& records, bool showLabel, std::function<void()> onClose)
        : port(target.locate),
          view(target.label, showLabel, std::move(onClose)),
          engine(port, timers, view, RadioRecords{records.config, records.alignment, records.customId}) {
        timers.Attach(&engine);
        if (target.devicePath) port.SetName(target.label);
    }
    QtSerialPort port;
    QtEngineTimers timers;
    TerminalView view;
    ProgrammingEngine engine;
};

}  // namespace

std::vector<RunResult> RunSideBySide(const std::vector<RadioTarget>& targets, std::vector<RunRecords>& records,
                                     int operation, int direction) {
    QEventLoop loop;
    std::size_t running = targets.size();
    std::vector<std::unique_ptr<Run>> runs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        records[i].config.comPort = targets[i].comPort;
        records[i].config.autoSearchPort = targets[i].autoSearch;
        runs.push_back(std::make_unique<Run>(targets[i], records[i], targets.size() > 1, [&] {
            if (--running == 0) loop.quit();
        }));
        runs.back()->engine.SetOperation(operation, direction);
    }
    for (auto& run : runs) {
        Run* r = run.get();
        QTimer::singleShot(0, &loop, [r] { r->engine.ProgramStartClick(); });
    }
    if (running > 0) loop.exec();

    std::vector<RunResult> results;
    for (auto& run : runs)
        results.push_back({run->engine.Outcome(), run->engine.LastPortError(), run->engine.BackupFile()});
    return results;
}

}  // namespace z62
