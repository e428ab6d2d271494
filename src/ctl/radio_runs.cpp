// Side-by-side programming runs on QSerialPort and QTimers.
#include "ctl/radio_runs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <iostream>

#include "config/texts.h"
#include "ctl/stop_signals.h"
#include "ctl/terminal_view.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"

namespace z62 {
namespace {

// One radio's run with everything it owns.
struct Run {
    // The members are declared port, timers, view, engine, so the engine is built after the three
    // objects it is handed. Attach runs only once the engine exists.
    Run(const RadioTarget& target, RunRecords& records, bool showLabel, std::function<void()> onClose)
        : port(target.locate),
          view(target.label, showLabel, std::move(onClose)),
          engine(port, timers, view, RadioRecords{records.config, records.alignment, records.customId}) {
        timers.Attach(&engine);
        // A device-path target names the port by its path directly.
        if (target.devicePath) port.SetName(target.label);
    }
    QtSerialPort port;
    QtEngineTimers timers;
    TerminalView view;
    ProgrammingEngine engine;
    // The signal that stopped this run, or 0. It is reported only for a run whose outcome is
    // Cancelled.
    int stoppedBy = 0;
};

// What a stop signal does to the runs that are still going.
class StopHandling {
public:
    explicit StopHandling(std::vector<std::unique_ptr<Run>>& runs) : runs_(runs) {}

    // The first Ctrl+C stops only runs that have not begun writing. Writing runs go on, and a
    // single notice is printed. Runs that have finished are skipped.
    void Take(int signal) {
        if (signal == SIGINT) ++interrupts_;
        // A second Ctrl+C, or SIGTERM, asks to stop even in the middle of a write.
        const bool insist = signal == SIGTERM || (signal == SIGINT && interrupts_ > 1);
        for (auto& run : runs_) {
            if (run->engine.Finished()) continue;
            if (run->engine.WriteBegun() && !insist) {
                SayWriteFinishes();
                continue;
            }
            run->stoppedBy = signal;
            run->engine.RequestStop();
        }
    }

private:
    void SayWriteFinishes() {
        if (said_) return;
        said_ = true;
        std::cerr << "\n" << GetText(SelectTextTable(TextFamily::Program), own_text::WriteFinishing) << std::endl;
    }

    std::vector<std::unique_ptr<Run>>& runs_;
    int interrupts_ = 0;
    bool said_ = false;
};

}  // namespace

// The records are indexed like the targets. Each run's onClose lowers the count, and the last one
// quits the loop.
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
        // The start is queued with a zero timer, so it runs inside loop.exec, after the signal
        // handling below is in place.
        QTimer::singleShot(0, &loop, [r] { r->engine.ProgramStartClick(); });
    }
    StopSignals caught;
    StopHandling stops(runs);
    QSocketNotifier signalNotifier(caught.Descriptor(), QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &loop, [&] {
        for (int signal : caught.Take()) stops.Take(signal);
    });
    // With no targets the loop is skipped and the result list is empty.
    if (running > 0) loop.exec();

    std::vector<RunResult> results;
    bool failed = false;
    for (auto& run : runs) {
        const bool stopped = run->engine.Outcome() == RunOutcome::Cancelled;
        failed = failed || run->engine.Outcome() == RunOutcome::CommunicationFailed;
        results.push_back(
            {run->engine.Outcome(), run->engine.LastPortError(), run->engine.BackupFile(), stopped ? run->stoppedBy : 0});
    }
    // The hint is printed once, however many runs failed to communicate.
    if (failed) std::cerr << CheckHint() << std::endl;
    return results;
}

std::string CheckHint() { return GetText(SelectTextTable(TextFamily::Program), own_text::CheckCtlHint); }

ProbeFinding ProbeRadio(const RadioTarget& target, PortError& openError) {
    QEventLoop loop;
    RunRecords records;
    records.config.comPort = target.comPort;
    records.config.autoSearchPort = false;
    // A single run with automatic search off, in probe mode. The loop ends when the run closes,
    // and the open error is handed back through openError.
    Run run(target, records, false, [&] { loop.quit(); });
    run.engine.SetProbe(true);
    QTimer::singleShot(0, &loop, [&] { run.engine.ProgramStartClick(); });
    loop.exec();
    openError = run.engine.LastPortError();
    return run.engine.ProbeResult();
}

}  // namespace z62
