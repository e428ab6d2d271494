// End to end over a real pseudo-terminal: z62-radiosim serves the radio, the
// engine runs on QSerialPort and QTimers as in the programs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstring>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "link/programming_engine.h"
#include "link/qt_engine_timers.h"
#include "link/qt_serial_port.h"
#include "radiosim_process.h"
#include "service/alignment_record.h"

namespace z62 {
namespace {

// Stands in for the dialog: it accepts every write confirmation, keeps every message, and quits
// its own event loop when the engine closes the view, which is how RunOnPty learns that a run has
// ended.
class LoopView : public ProgramView {
public:
    void SetProgress(int) override {}
    bool ConfirmWrite(const std::string&) override { return true; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void CloseView() override { loop.quit(); }
    std::vector<std::string> messages;
    QEventLoop loop;
};

using RadioSim = testing::RadiosimProcess;

struct PtyRun {
    RunOutcome outcome;
    qint64 elapsedMs;
};

// A paced Read sends its first block about 0.5 s after the start and ends about
// 0.7 s later: this moment is in the middle of it.
constexpr int kMidRunMs = 900;

// Runs one operation on real Qt timers and a port whose only path, port 1, is the given device.
// The start click is queued with a zero-delay single shot, so it runs inside loop.exec(). The loop
// ends when the engine closes the view, or after 20 s at the latest. Either way, the result is
// whatever outcome the engine holds at that moment.
PtyRun RunOnPty(const std::string& path, ConfigState& config, AlignmentRecord& alignment, int operation, int direction,
             const std::function<void()>& duringRun = {}) {
    PortPaths paths{};
    paths[0] = path;
    QtSerialPort port(SystemPortLocator(paths));
    QtEngineTimers timers;
    LoopView view;
    std::uint8_t customId = 0;
    ProgrammingEngine engine(port, timers, view, RadioRecords{config, alignment, customId});
    timers.Attach(&engine);
    engine.SetOperation(operation, direction);
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer::singleShot(0, [&] { engine.ProgramStartClick(); });
    // With the default kMidRunMs of 900 ms, this lands between the paced run's first block (about
    // 0.5 s) and its end (about 1.2 s).
    if (duringRun) QTimer::singleShot(kMidRunMs, duringRun);
    QTimer::singleShot(20000, &view.loop, &QEventLoop::quit);  // never hang the test
    view.loop.exec();
    return {engine.Outcome(), elapsed.elapsed()};
}

class PtyEndToEndTest : public ::testing::Test {
protected:
    // Turning off the automatic search and choosing port 1 makes the engine open paths[0], the
    // pseudo-terminal handed to RunOnPty.
    void SetUp() override {
        ApplyLanguage(0, "");
        ResetConfig(config);
        ResetAlignment(alignment, config.curBandMin, config.curBandMax);
        config.autoSearchPort = false;
        config.comPort = 1;
    }
    ConfigState config;
    AlignmentRecord alignment{};
};

TEST_F(PtyEndToEndTest, WriteThenReadBackOverAPseudoTerminal) {
    RadioSim sim({"--variant", "S"});
    ASSERT_FALSE(sim.path.empty());

    for (int n : {1, 7, 16}) {
        // Gives each used channel its own frequency, e.g. n = 1 gives 446018750, n = 7 gives
        // 446093750 and n = 16 gives 446206250.
        config.record.chInfor[n].rxFreq = 446006250 + 12500u * static_cast<unsigned>(n);
        StringGridAutoFullRow(config.record, n);
        SetChannelUsed(config.record, n, true);
    }
    config.record.chInfor[7].rxToneType = ToneCtcss;
    config.record.chInfor[7].rxTone = 885;
    config.record.tot = 300;
    // The write loads the simulator's memory. The read below starts from a freshly reset config,
    // so any value that matches must have come back from the simulator.
    const PtyRun writeRun = RunOnPty(sim.path, config, alignment, OperationConfig, DirectionWrite);
    ASSERT_EQ(writeRun.outcome, RunOutcome::Success);

    ConfigState read;
    ResetConfig(read);
    read.autoSearchPort = false;
    read.comPort = 1;
    const PtyRun result = RunOnPty(sim.path, read, alignment, OperationConfig, DirectionRead);
    ASSERT_EQ(result.outcome, RunOutcome::Success);
    EXPECT_LT(result.elapsedMs, 5000);
    // Compares every one of the 16 channels, so channels that were never set must also read back
    // as unused.
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(CheckChannelUsed(read.record, n), CheckChannelUsed(config.record, n)) << n;
        if (!CheckChannelUsed(config.record, n)) continue;
        EXPECT_EQ(read.record.chInfor[n].rxFreq, config.record.chInfor[n].rxFreq) << n;
        EXPECT_EQ(read.record.chInfor[n].txFreq, config.record.chInfor[n].txFreq) << n;
        EXPECT_EQ(read.record.chInfor[n].chFlags2, config.record.chInfor[n].chFlags2) << n;
    }
    EXPECT_EQ(read.record.chInfor[7].rxTone, 885);
    EXPECT_EQ(read.record.tot, 300);
}

TEST_F(PtyEndToEndTest, ARadioThatGoesAwayEndsTheRunWithoutWaitingForTheTimeOut) {
    RadioSim sim({"--paced"});  // slow enough to be cut off in the middle
    ASSERT_FALSE(sim.path.empty());
    const ConfigState before = config;
    // The simulator is killed 900 ms into the read. The run must fail before 4900 ms, and the
    // config record must stay byte-for-byte unchanged, so nothing from the cut-off read is
    // applied.
    const PtyRun run = RunOnPty(sim.path, config, alignment, OperationConfig, DirectionRead, [&] { sim.process.kill(); });
    EXPECT_EQ(run.outcome, RunOutcome::CommunicationFailed);
    EXPECT_LT(run.elapsedMs, kMidRunMs + 4000);
    EXPECT_EQ(0, std::memcmp(&config.record, &before.record, sizeof(ConfigRecord)));
}

TEST_F(PtyEndToEndTest, NoDeviceFailsAtOnce) {
    // A path that does not exist must fail within a second rather than wait for the time-out.
    const PtyRun run = RunOnPty("/dev/z62-no-such-device", config, alignment, OperationConfig, DirectionRead);
    EXPECT_EQ(run.outcome, RunOutcome::CommunicationFailed);
    EXPECT_LT(run.elapsedMs, 1000);
}

}  // namespace
}  // namespace z62

int main(int argc, char** argv) {
    // The application object must exist before any test builds a QEventLoop, a QTimer or a serial
    // port.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
