// z62-bench: programming runs against the line-rate limit. Serves z62-radiosim
// on pseudo-terminals paced like a 9600-baud line and runs every operation
// through the real port and timers, with the first wake-up at the end of the
// settle time and with the slow start side by side; prints wall time, the bound
// the bytes on the line allow, their ratio and the CPU time the host spent.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "link/programming_engine.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"
#include "service/alignment_record.h"

// Passed to posix_spawn so each z62ctl child inherits the bench's environment, including the
// XDG_DATA_HOME that main sets just before MeasureCtl.
extern char** environ;

namespace z62 {
namespace {

// 8N1 puts a start and a stop bit around each 8 data bits, so a byte takes 10/9.6 ≈ 1.0417 ms;
// 1000 bytes on the line bound a run at about 1042 ms.
constexpr double kByteMs = 10.0 / 9.6;      // 10 bits a byte at 9600 baud
// RunOnce adds this, and the slow start's period when it is on, once per engine run, so a row with
// the preview counts them twice.
constexpr double kSettleMs = 500;        // from the port's opening to the first wake-up
constexpr double kSlowStartMs = 1000;    // the slow start's first send tick comes one period later

// Filled by main from the command line; binFolder is where z62-radiosim and z62ctl are looked up.
struct Options {
    int runs = 3;
    int turnaroundMs = 0;
    QString binFolder;
};

// Counts the bytes that cross the line in each direction.
class CountingPort : public SerialPort {
public:
    // Every call is forwarded to the wrapped port, which is held by reference and so must outlive
    // this wrapper.
    explicit CountingPort(SerialPort& port) : port_(port) {}
    PortError Open(int number) override { return port_.Open(number); }
    PortError Probe(int number) override { return port_.Probe(number); }
    bool IsOpen() const override { return port_.IsOpen(); }
    void Purge(std::uint8_t mask) override { port_.Purge(mask); }
    // Both counters move before the forward, so a write the port refuses is still counted.
    bool Write(std::span<const std::uint8_t> bytes) override {
        sent += bytes.size();
        ++writes;
        return port_.Write(bytes);
    }
    long BytesWaiting() override { return port_.BytesWaiting(); }
    // Only a positive return is counted; zero or an error leaves `received` as it was.
    long Read(std::uint8_t* buffer, std::size_t size) override {
        const long got = port_.Read(buffer, size);
        if (got > 0) received += static_cast<std::size_t>(got);
        return got;
    }
    void Close() override { port_.Close(); }
    bool RequestLowLatency() override { return port_.RequestLowLatency(); }
    void SetArrivalHandler(std::function<void()> handler) override { port_.SetArrivalHandler(std::move(handler)); }

    // RunOnce uses `writes` as the number of requests when it estimates how many replies paid the
    // radio's turnaround.
    std::size_t sent = 0, received = 0, writes = 0;

private:
    SerialPort& port_;
};

// ConfirmWrite always agrees, so a warning never halts a timed write; ShowMessage keeps only the
// last text, which RunOnce prints when a run fails.
class QuietView : public ProgramView {
public:
    void SetProgress(int) override {}
    bool ConfirmWrite(const std::string&) override { return true; }
    void ShowMessage(const std::string& text) override { message = text; }
    // With onClose set, that handler decides whether the loop ends; otherwise the first close ends
    // it.
    void CloseView() override {
        if (onClose)
            onClose();
        else
            loop.quit();
    }
    std::string message;
    std::function<void()> onClose;  // instead of the end of the loop
    QEventLoop loop;
};

class PacedRadio {
public:
    // The simulator prints its pseudo-terminal's path as its first line; if it does not start or
    // print within 5 s each, `path` stays empty.
    PacedRadio(const Options& options, const QStringList& extra = {}) {
        QStringList arguments = {"--paced", "--turnaround", QString::number(options.turnaroundMs)};
        arguments << extra;
        process.start(options.binFolder + "/z62-radiosim", arguments);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            path = QString::fromUtf8(process.readLine()).trimmed().toStdString();
    }
    // Each run gets its own simulator, and it ends here with a wait of up to 3 s.
    ~PacedRadio() {
        process.terminate();
        process.waitForFinished(3000);
    }
    QProcess process;
    std::string path;
};

struct Measure {
    double wallMs;
    double boundMs;
    double cpuMs;
};

// User plus system CPU of this process only, not of the simulator child; 1 s user and 250000 µs
// system give 1250 ms.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

// What a row measures.
struct Row {
    const char* name;
    int operation;
    int direction;
    // Sets the record's writeWithNewPassword for the run.
    bool newPassword = false;
    bool safety = false;  // the backup before the write and the read-back after it
    bool preview = false; // the write's preview first: the radio is read, then read again by the write
};

// A fresh simulator and default state per run, so no run inherits another's radio or timing.
Measure RunOnce(const Options& options, const Row& row, bool slowStart) {
    PacedRadio radio(options);
    ConfigState config;
    ResetConfig(config);
    config.autoSearchPort = false;
    config.comPort = 1;
    config.slowStart = slowStart;
    config.backupBeforeWrite = row.safety;
    config.verifyAfterWrite = row.safety;
    QTemporaryDir backups;
    config.backupFolder = backups.path().toStdString();
    // Fills channels 1 to 16 in 12.5 kHz steps: channel 1 gets 446018750 Hz, channel 16 gets
    // 446206250 Hz, so a write carries in-use channels.
    for (int n = 1; n <= 16; ++n) {
        config.record.chInfor[n].rxFreq = 446006250u + 12500u * static_cast<unsigned>(n);
        StringGridAutoFullRow(config.record, n);
        SetChannelUsed(config.record, n, true);
    }
    config.record.writeWithNewPassword = row.newPassword ? 1 : 0;
    AlignmentRecord alignment{};
    ResetAlignment(alignment, config.curBandMin, config.curBandMax);
    std::uint8_t customId = 0;

    const std::string path = radio.path;
    // Port number 1 maps to the simulator's path and every other number to an empty string,
    // matching comPort = 1 with the search off.
    QtSerialPort real([path](int n) { return n == 1 ? path : std::string(); });
    CountingPort port(real);
    QtEngineTimers timers;
    QuietView view;
    ProgrammingEngine engine(port, timers, view, RadioRecords{config, alignment, customId});
    timers.Attach(&engine);
    engine.SetOperation(row.operation, row.direction);
    // With the preview, the write follows as soon as the preview's run has ended, as after Write in its dialog.
    engine.SetPreview(row.preview);
    // The engine runs to wait for: the preview's read and then the write, or the one run.
    int runsLeft = row.preview ? 2 : 1;
    // On each close the loop ends once all runs are done or a run did not succeed; otherwise the
    // write is queued, not started inside the close, and expects the radio the preview read.
    view.onClose = [&] {
        if (--runsLeft == 0 || engine.Outcome() != RunOutcome::Success) {
            view.loop.quit();
            return;
        }
        QTimer::singleShot(0, [&] {
            engine.SetPreview(false);
            engine.SetExpectedRadio(engine.Preview());
            engine.ProgramStartClick();
        });
    };

    QElapsedTimer wall;
    double cpuStart = 0;
    // Queued so that the clocks start only once the loop is running; the wall and CPU times cover
    // from the start click to the last close.
    QTimer::singleShot(0, [&] {
        cpuStart = CpuMs();
        wall.start();
        engine.ProgramStartClick();
    });
    // A 60 s cap: a hung run ends the loop, and its outcome is then not Success.
    QTimer::singleShot(60000, &view.loop, &QEventLoop::quit);
    view.loop.exec();
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const double cpuMs = CpuMs() - cpuStart;
    // A failed run reports bound 0, which MeasureOperation's ratio shows as 0.
    if (engine.Outcome() != RunOutcome::Success) {
        std::fprintf(stderr, "run failed: %s\n", view.message.c_str());
        return {wallMs, 0, cpuMs};
    }
    // Every request is answered once; the wake-up's two writes get one answer and 'E' none.
    const std::size_t runs = row.preview ? 2 : 1;
    // Example: one Write run with 30 writes gives 28 replies, and with a 20 ms turnaround adds 560
    // ms to the bound.
    std::size_t replies = port.writes;
    if (row.operation != OperationChipStatus) replies -= 2 * runs;  // the wake-up's second write and the 'E'
    // Example: one settled run moving 2000 bytes with no turnaround is bound at 500 + 2000 ×
    // 1.0417 ≈ 2583 ms; the slow start adds 1000 ms per run.
    const double boundMs = static_cast<double>(runs) * (kSettleMs + (slowStart ? kSlowStartMs : 0)) +
                           static_cast<double>(port.sent + port.received) * kByteMs +
                           static_cast<double>(replies * static_cast<std::size_t>(options.turnaroundMs));
    return {wallMs, boundMs, cpuMs};
}

// Returns the upper middle for an even count (index 2 of 4); callers always pass at least one
// value, since runs is 1 or more.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Medians {
    double wall, bound, cpu;
};

// Each median is taken on its own, so wall, bound and CPU may come from different runs.
Medians MeasureTiming(const Options& options, const Row& row, bool slowStart) {
    std::vector<double> wall, bound, cpu;
    for (int i = 0; i < options.runs; ++i) {
        const Measure m = RunOnce(options, row, slowStart);
        wall.push_back(m.wallMs);
        bound.push_back(m.boundMs);
        cpu.push_back(m.cpuMs);
    }
    return {Median(wall), Median(bound), Median(cpu)};
}

// One row: the start at the end of the settle time, then the slow start.
void MeasureOperation(const Options& options, const Row& row) {
    const Medians fast = MeasureTiming(options, row, false);
    const Medians slow = MeasureTiming(options, row, true);
    // A ratio of 0 means the median bound was 0, that is, from failed runs.
    const auto ratio = [](const Medians& m) { return m.bound > 0 ? m.wall / m.bound : 0.0; };
    // One markdown row; the CPU column is from the settled start only.
    std::printf("| %-31s | %7.0f | %7.0f | %5.3f | %7.0f | %7.0f | %5.3f | %6.0f |\n", row.name, fast.wall, fast.bound,
                ratio(fast), slow.wall, slow.bound, ratio(slow), fast.cpu);
    // Flushed so each row shows as soon as it is measured, even when the output is piped.
    std::fflush(stdout);
}

// Starts a program and waits; returns the wall time and the child's peak memory.
std::pair<double, long> TimeProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer wall;
    wall.start();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to /dev/null so that it does not mix with the tables.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A failed spawn returns {-1, -1}.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return {-1, -1};
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {static_cast<double>(wall.nsecsElapsed()) / 1e6, usage.ru_maxrss};
}

// Times `z62ctl show` on a saved default configuration, then `z62ctl write` to 1, 2 and 4 paced
// radios at once; the last column is the wall time over the one-radio time, e.g. 3300 / 3000 =
// 1.100.
void MeasureCtl(const Options& options) {
    QTemporaryDir folder;
    ConfigState state;
    ResetConfig(state);
    const std::string file = folder.filePath("bench.Kvf").toStdString();
    SaveConfigFile(file, state);
    const std::string ctl = options.binFolder.toStdString() + "/z62ctl";

    std::vector<double> times;
    long memory = 0;
    // At least five runs, even when --runs asks for fewer.
    for (int i = 0; i < std::max(options.runs, 5); ++i) {
        const auto [ms, kilobytes] = TimeProcess({ctl, "show", file});
        times.push_back(ms);
        memory = std::max(memory, kilobytes);
    }
    std::printf("\n`z62ctl show`: %.1f ms from start to exit (median), peak memory %ld KiB\n\n", Median(times), memory);

    std::printf("| radios written at once | wall ms | per radio of one |\n|---|---|---|\n");
    double one = 0;
    for (int count : {1, 2, 4}) {
        std::vector<double> walls;
        for (int i = 0; i < options.runs; ++i) {
            // The simulators for one write live until the end of this iteration and are terminated
            // as the vector goes.
            std::vector<std::unique_ptr<PacedRadio>> radios;
            std::vector<std::string> command = {ctl, "write"};
            for (int r = 0; r < count; ++r) {
                radios.push_back(std::make_unique<PacedRadio>(options));
                command.push_back("--port");
                command.push_back(radios.back()->path);
            }
            command.push_back(file);
            walls.push_back(TimeProcess(command).first);
        }
        const double wall = Median(walls);
        // Count 1 comes first, so `one` is set before any division.
        if (count == 1) one = wall;
        std::printf("| %d | %.0f | %.3f |\n", count, wall, wall / one);
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace z62

namespace {

constexpr const char* kUsage =
    "usage: z62-bench [--runs N] [--turnaround MS]\n"
    "Times every programming run against z62-radiosim on a line paced like 9600 baud,\n"
    "and z62ctl writing to one radio and to several; prints the tables of docs/benchmarks.md.\n"
    "  --runs N         runs of each operation, their median is shown, 1 to 1000 (default 3)\n"
    "  --turnaround MS  the simulated radio's wait before each reply, 0 to 60000 (default 0)\n"
    "Every option that takes a value also takes it as --option=VALUE.\n"
    "  --help           this text\n"
    "  --version        the program's version\n";

int UsageError(const std::string& problem) { return z62::SayUsageError("z62-bench", problem); }

}  // namespace

// Options are parsed before QCoreApplication exists; each takes its value as the next argument or
// after '='.
int main(int argc, char** argv) {
    z62::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("z62-bench %s\n", Z62_VERSION);
            return 0;
        }
        std::optional<std::string> value;
        // Only an argument starting with "--" is split: "--runs=7" becomes the name "--runs" with
        // the value "7".
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        int low = 0, high = 0;
        int* target = nullptr;
        // The comma operator sets the range and the target together for the matched option.
        if (arg == "--runs") low = 1, high = 1000, target = &options.runs;
        else if (arg == "--turnaround") low = 0, high = 60000, target = &options.turnaroundMs;
        else return UsageError("unknown option '" + std::string(argv[i]) + "'");
        if (!value) {
            if (i + 1 >= argc) return UsageError("option " + arg + " needs a value");
            // Consumes the next argument as the value, so it is not read as an option.
            value = argv[++i];
        }
        // The value must be a whole number within the option's range, or the bench stops with a
        // usage error.
        const auto number = z62::WholeNumberIn(*value, low, high);
        if (!number)
            return UsageError("option " + arg + " takes a whole number from " + std::to_string(low) + " to " +
                              std::to_string(high) + ", not '" + *value + "'");
        *target = static_cast<int>(*number);
    }
    QCoreApplication app(argc, argv);
    // The simulator and z62ctl are expected beside the bench's own executable.
    options.binFolder = QCoreApplication::applicationDirPath();
    std::printf("9600 baud 8N1 (%.4f ms a byte), radio turnaround %d ms, median of %d runs\n\n", z62::kByteMs,
                options.turnaroundMs, options.runs);
    std::printf("|                                 | settled start               | slow start                  |        |\n");
    std::printf("| operation                       | wall ms | bound   | ratio | wall ms | bound   | ratio | cpu ms |\n");
    std::printf("|---------------------------------|---------|---------|-------|---------|---------|-------|--------|\n");
    using namespace z62;
    // Fields in order: name, operation, direction, new password, backup and read-back, preview.
    const Row rows[] = {
        {"Read", OperationConfig, DirectionRead},
        {"Write", OperationConfig, DirectionWrite},
        {"Write with new password", OperationConfig, DirectionWrite, true},
        {"Alignment read", OperationAlignment, DirectionRead},
        {"Alignment write", OperationAlignment, DirectionWrite},
        {"Chip status", OperationChipStatus, DirectionRead},
        {"Custom identity read", OperationCustomId, DirectionRead},
        {"Write, backup and read-back", OperationConfig, DirectionWrite, false, true},
        {"Write with new password, b + r", OperationConfig, DirectionWrite, true, true},
        {"Alignment write, b + r", OperationAlignment, DirectionWrite, false, true},
        {"New password, read-back", OperationPassword, DirectionWrite, false, true},
        {"Write with preview, b + r", OperationConfig, DirectionWrite, false, true, true},
    };
    for (const Row& row : rows) MeasureOperation(options, row);
    // z62ctl writes with its defaults, the backup and the read-back; the backups go to a folder of the bench's own.
    QTemporaryDir dataHome;
    // Set before MeasureCtl so the z62ctl children inherit it; dataHome lasts until main returns.
    setenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit().constData(), 1);
    MeasureCtl(options);
    return 0;
}
