// z62ctl diff and backups: two files compared, a radio compared with the file
// that would be written to it (read only, nothing written or saved), and the
// backup folder listed.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/csv_text.h"
#include "ctl_process.h"
#include "radiosim_process.h"
#include "two_channel_config.h"
#include "service/alignment_file.h"
#include "sim/demo_memory.h"
#include "sim/pty_radio.h"

namespace z62 {
namespace {

using Result = CtlResult;

// z62ctl with its backups (if it kept any) under `dataHome`.
Result Ctl(const QStringList& arguments, const QString& dataHome = {}) {
    QProcess process;
    // With `dataHome` set, z62ctl gets a copy of this process's environment with XDG_DATA_HOME
    // pointing there, so any backup it keeps lands in the test's folder; an empty `dataHome`
    // leaves the inherited environment as it is.
    if (!dataHome.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome);
        process.setProcessEnvironment(environment);
    }
    process.start(Z62CTL, arguments);
    // Blocks for at most 60 s; FinishedCtl collects status and output whether or not the run ended
    // in time.
    process.waitForFinished(60000);
    return FinishedCtl(process);
}

// z62ctl against a radio served from this process, so that the test sees every request it got.
Result CtlServing(PtyRadio& pty, const QStringList& arguments, const QString& dataHome) {
    // Each time the pty master has bytes to read, Pump lets the in-process radio answer. That
    // needs the event loop running, which is why this waits in a QEventLoop: a blocking
    // waitForFinished would not deliver the notifier's events, and the radio would never reply.
    QSocketNotifier notifier(pty.MasterFd(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&pty] { pty.Pump(); });
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dataHome);
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 60 s even if z62ctl never finishes.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(Z62CTL, arguments);
    // If the process does not start within 5 s, the loop is skipped and FinishedCtl reports on the
    // unstarted process.
    if (process.waitForStarted(5000)) loop.exec();
    return FinishedCtl(process);
}

// Splits on '\n' without a trailing empty line: "a\nb\n" gives {"a", "b"}, "a" gives {"a"}, and ""
// gives {}. At the last line find returns npos, and substr then takes the rest.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Each test gets its own temporary folder; File and Q both give a path inside it, as std::string
// and QString.
class CtlDiffTest : public ::testing::Test {
protected:
    std::string File(const char* name) const { return folder.filePath(name).toStdString(); }
    QString Q(const char* name) const { return folder.filePath(name); }

    // Two channels and a squelch of 7, changed by `edit`, saved as `name`.
    QString MakeConfig(const char* name, const std::function<void(ConfigState&)>& edit = {}) {
        ConfigState state = testing::TwoChannelConfig();
        if (edit) edit(state);
        // A failed save is recorded, but the path is still returned, so the test goes on.
        EXPECT_TRUE(SaveConfigFile(File(name), state));
        return Q(name);
    }
    QTemporaryDir folder;
};

TEST_F(CtlDiffTest, TwoFiles) {
    const QString mine = MakeConfig("mine.Kvf");
    const QString same = MakeConfig("same.Kvf");
    const QString other = MakeConfig("other.Kvf", [](ConfigState& s) { s.record.chInfor[5].txFreq = 446100000u; });
    // 100 zero bytes: too short to load as a configuration, so diff reports it as unreadable.
    std::ofstream(File("short.Kvf"), std::ios::binary) << std::string(100, '\0');
    struct Case {
        QStringList arguments;
        int status;
        std::vector<std::string> lines;  // standard output
        std::string error;               // found in standard error
    };
    // Status 0 means no differences, 6 means differences printed, 2 means a usage error or a file
    // that cannot be read.
    const Case cases[] = {
        {{"diff", mine, same}, 0, {}, ""},
        {{"diff", mine, other}, 6, {"Channel 5, TX Freq.: 446.06875 → 446.10000"}, ""},
        {{"diff", other, mine}, 6, {"Channel 5, TX Freq.: 446.10000 → 446.06875"}, ""},
        {{"diff", "--lang", "chs", mine, other}, 6, {"信道 5，发射频率：446.06875 → 446.10000"}, ""},
        {{"diff", mine, Q("short.Kvf")}, 2, {}, "cannot read " + File("short.Kvf")},
        {{"diff", Q("missing.Kvf"), mine}, 2, {}, "cannot read " + File("missing.Kvf")},
        {{"diff", mine}, 2, {}, "one file with --port"},  // no port searched for a forgotten second file
        {{"diff", "--port", "/dev/z62-none", mine, other}, 2, {}, "reads no radio"},
        {{"diff", mine, same, other}, 2, {}, "two files"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its arguments.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = Ctl(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(Lines(result.out), c.lines);
        // An empty expected error always matches, because find("") returns 0.
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

TEST_F(CtlDiffTest, CsvReadsBackAsTheDifferences) {
    const QString mine = MakeConfig("mine.Kvf");
    const QString other = MakeConfig("other.Kvf", [](ConfigState& s) {
        s.record.chInfor[5].txFreq = 446100000u;
        s.record.sql = 3;
        SetChannelUsed(s.record, 1, false);
    });
    const Result result = Ctl({"diff", "--csv", mine, other});
    // Three changes: the emptied channel 1, channel 5's TX frequency and the squelch.
    ASSERT_EQ(result.status, 6) << result.err;
    std::vector<CsvRecord> records;
    int unclosed = 0;
    ASSERT_TRUE(SplitCsvRecords(result.out, records, unclosed));
    while (!records.empty() && IsBlank(records.back())) records.pop_back();
    // Blank records at the end are dropped first, so four means the header plus one row per
    // change.
    ASSERT_EQ(records.size(), 4u) << result.out;
    EXPECT_EQ(records[0].cells, (std::vector<std::string>{"Item", "Field", "From", "To"}));
    // Looks cells up by their header name rather than by position.
    const CsvColumns columns(records[0]);
    // The row of an emptied channel holds its whole old row as one value: commas and all.
    EXPECT_EQ(columns.Cell(records[1], "Item"), "Channel 1");
    EXPECT_EQ(columns.Cell(records[1], "To"), "empty");
    // Only the start of the old row is checked: channel 1's RX and TX frequencies.
    EXPECT_EQ(columns.Cell(records[1], "From").rfind("446.01875, 446.01875, ", 0), 0u) << columns.Cell(records[1], "From");
    EXPECT_EQ(records[2].cells, (std::vector<std::string>{"Channel 5", "TX Freq.", "446.06875", "446.10000"}));
    EXPECT_EQ(columns.Cell(records[3], "Field"), "SQL");
    EXPECT_EQ(columns.Cell(records[3], "From"), "7");
    EXPECT_EQ(columns.Cell(records[3], "To"), "3");
}

// A radio that holds the file: status 0, nothing printed, and the radio got
// nothing but the read's requests. Nothing is saved either: a diff keeps no backup.
TEST_F(CtlDiffTest, ARadioHoldingTheFileIsOnlyRead) {
    // A variant B radio filled with demo memory; the file is read from it first, so that file and
    // radio match.
    PtyRadio pty('B');
    LoadDemoMemory(pty.Radio());
    ASSERT_TRUE(pty.Open());
    const QString device = QString::fromStdString(pty.DevicePath());
    const QString dataHome = Q("data");
    ASSERT_EQ(CtlServing(pty, {"read", "--port", device, "--output", Q("radio.Kvf")}, dataHome).status, 0);
    // The memory snapshot and the cleared log make sure that what follows is judged on the diff's
    // own requests only.
    const auto memory = pty.Radio().MemoryImage();
    pty.Radio().ClearLog();

    const Result result = CtlServing(pty, {"diff", "--port", device, Q("radio.Kvf")}, dataHome);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Last Program Date: "), std::string::npos) << result.err;
    ASSERT_FALSE(pty.Radio().Requests().empty());
    // Every request must be a read ('R'); the address is printed for any one that is not.
    for (const SimRadio::Request& request : pty.Radio().Requests()) EXPECT_EQ(request.command, 'R') << request.address;
    EXPECT_EQ(pty.Radio().MemoryImage(), memory);
    // z62ctl never even created the data folder.
    EXPECT_FALSE(QFileInfo::exists(dataHome)) << "a diff keeps no backup";
}

// A radio other than the file: status 6 and what writing the file changes. The
// file's channel names, which the radio does not keep, are no difference.
TEST_F(CtlDiffTest, ARadioOtherThanTheFileGivesItsDifferences) {
    testing::RadiosimProcess sim({"--demo"});
    ASSERT_FALSE(sim.path.empty());
    ASSERT_EQ(Ctl({"read", "--port", sim.Path(), "--output", Q("radio.Kvf")}).status, 0);
    ConfigState state;
    ASSERT_TRUE(LoadConfigFile(File("radio.Kvf"), state));
    // One real difference on channel 3, plus a name on channel 1 that does not count against the
    // radio.
    state.record.chInfor[3].rxFreq = 439200000u;
    std::snprintf(state.record.chInfor[1].name, sizeof state.record.chInfor[1].name, "HOME");
    ASSERT_TRUE(SaveConfigFile(File("mine.Kvf"), state));

    const Result radio = Ctl({"diff", "--port", sim.Path(), Q("mine.Kvf")});
    EXPECT_EQ(radio.status, 6) << radio.err;
    // Only the frequency shows; the name on channel 1 does not.
    EXPECT_EQ(Lines(radio.out), (std::vector<std::string>{"Channel 3, RX Freq.: 439.12500 → 439.20000"}));

    // Between the two files the name counts.
    const Result files = Ctl({"diff", Q("radio.Kvf"), Q("mine.Kvf")});
    // The frequency and channel 1's name both count here, so two lines.
    EXPECT_EQ(files.status, 6);
    EXPECT_EQ(Lines(files.out).size(), 2u) << files.out;

    // A port that does not exist gives status 1 here, but 2 when it comes with two files, as in
    // TwoFiles.
    EXPECT_EQ(Ctl({"diff", "--port", "/dev/z62-none", Q("mine.Kvf")}).status, 1);
    testing::RadiosimProcess locked({"--password", "4711"});
    // Without the radio's password the read is refused with status 3; with it, the diff goes
    // through to status 6.
    EXPECT_EQ(Ctl({"diff", "--port", locked.Path(), Q("mine.Kvf")}).status, 3);
    EXPECT_EQ(Ctl({"diff", "--port", locked.Path(), "--password", "4711", Q("mine.Kvf")}).status, 6);
    testing::RadiosimProcess old({"--variant", "C"});
    // A variant C radio gives status 4.
    EXPECT_EQ(Ctl({"diff", "--port", old.Path(), Q("mine.Kvf")}).status, 4);
}

TEST_F(CtlDiffTest, BackupsListsTheFolderNewestFirst) {
    const std::string backups = File("backups");
    std::filesystem::create_directory(backups);
    // Each backup's name carries its date, time and port; the list is expected newest first by
    // that date.
    MakeConfig("backups/2026-12-01_140305_ttyUSB0.Kvf");
    AlignmentRecord alignment{};
    ASSERT_TRUE(SaveAlignmentFile(backups + "/2026-12-02_090000_COM2.kvfa", alignment));
    // Too short to load, so it is listed as "unreadable" rather than left out.
    std::ofstream(backups + "/2026-11-30_101010_COM1.Kvf", std::ios::binary) << "short";
    std::ofstream(backups + "/readme.txt") << "not a backup";

    // readme.txt has no backup name and is expected to be skipped, so only three lines come back.
    const Result listed = Ctl({"backups", "--backup-dir", QString::fromStdString(backups)});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Lines(listed.out), (std::vector<std::string>{
                                     "2026-12-02 09:00:00  COM2  alignment  -  " + backups + "/2026-12-02_090000_COM2.kvfa",
                                     "2026-12-01 14:03:05  ttyUSB0  configuration  2 channels  " + backups +
                                         "/2026-12-01_140305_ttyUSB0.Kvf",
                                     "2026-11-30 10:10:10  COM1  configuration  unreadable  " + backups +
                                         "/2026-11-30_101010_COM1.Kvf",
                                 }));

    // The folder write uses, from the environment.
    std::filesystem::create_directories(File("data/z62"));
    // Moved to <XDG_DATA_HOME>/z62/backups, where backups finds it when no --backup-dir is given.
    std::filesystem::rename(backups, File("data/z62/backups"));
    const Result fromHome = Ctl({"backups"}, Q("data"));
    EXPECT_EQ(fromHome.status, 0) << fromHome.err;
    EXPECT_EQ(Lines(fromHome.out).size(), 3u) << fromHome.out;

    // A named folder that does not exist is a usage error, status 2.
    EXPECT_EQ(Ctl({"backups", "--backup-dir", Q("none")}).status, 2);
    // A data home with no backups folder yet is not an error: status 0 and an empty list.
    const Result noneYet = Ctl({"backups"}, Q("empty-home"));
    EXPECT_EQ(noneYet.status, 0);
    EXPECT_EQ(noneYet.out, "");
}

}  // namespace
}  // namespace z62
