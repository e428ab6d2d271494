// z62ctl end to end: the program itself against z62-radiosim on pseudo-terminals.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "ctl_process.h"
#include "radiosim_process.h"
#include "two_channel_config.h"
#include "service/alignment_file.h"

namespace z62 {
namespace {

// Reads the whole file into a byte vector so that two files can be compared byte for byte with
// EXPECT_EQ; a file that cannot be opened gives an empty vector.
std::vector<char> BytesOf(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    return {bytes.begin(), bytes.end()};
}

using Result = CtlResult;
// A constexpr reference to RunCtl, so each test calls Ctl(arguments) and gets back a CtlResult
// with the exit status and the captured standard output and standard error.
constexpr auto& Ctl = RunCtl;

// A simulated radio, with its device path as the programs take it.
struct Sim : testing::RadiosimProcess {
    // The base class is constructed first, so Path() can already be asked for the device path when
    // path is initialised; it is stored once because every command line in the tests needs it.
    explicit Sim(const QStringList& arguments = {}) : RadiosimProcess(arguments), path(Path()) {}
    QString path;
};

// Each test gets its own QTemporaryDir, which removes itself with the fixture, so the file names
// used in one test never meet files left by another.
class CtlEndToEndTest : public ::testing::Test {
protected:
    // Gives the absolute path of `name` inside the test's temporary folder; the file need not
    // exist.
    QString File(const char* name) const { return folder.filePath(name); }
    // A configuration with two channels, saved as `name`.
    QString MakeConfig(const char* name, const char* accessPassword = "") {
        // Starts from the shared two-channel configuration, so every file made here carries the
        // same channels, for example channel 5 at 446068750 Hz, which later tests read back.
        ConfigState state = testing::TwoChannelConfig();
        // snprintf cuts the password to fit the fixed record field and always ends it with a
        // terminator; the default empty string leaves the field empty.
        std::snprintf(state.record.accessPassword, sizeof state.record.accessPassword, "%s", accessPassword);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed save still marks the test as failed.
        EXPECT_TRUE(SaveConfigFile(File(name).toStdString(), state));
        return File(name);
    }
    QTemporaryDir folder;
};

// On a radio paced like a 9600-baud line, with the settled start and with the slow one.
TEST_F(CtlEndToEndTest, BothStartsReadAndWriteAPacedRadio) {
    // One configuration serves both starts, so any difference between the two passes comes from
    // the start mode alone.
    const QString config = MakeConfig("paced.Kvf");
    // Each pass builds a new paced simulator, so the slow-start pass never sees memory written by
    // the settled-start pass.
    for (const bool slowStart : {false, true}) {
        Sim sim({"--paced"});
        QStringList write = {"write", "--port", sim.path, config};
        QStringList read = {"read", "--port", sim.path, "--output", File("paced-back.Kvf")};
        // The comma operator appends --slow-start to both command lines in one statement.
        if (slowStart) write << "--slow-start", read << "--slow-start";
        const Result written = Ctl(write);
        EXPECT_EQ(written.status, 0) << slowStart << written.err;
        const Result back = Ctl(read);
        ASSERT_EQ(back.status, 0) << slowStart << back.err;
        ConfigState state;
        ASSERT_TRUE(LoadConfigFile(File("paced-back.Kvf").toStdString(), state));
        // Channel 5's receive frequency coming back from the radio shows that the write and the
        // read both worked in this start mode.
        EXPECT_EQ(state.record.chInfor[5].rxFreq, 446068750u) << slowStart;
    }
    // Status 2 is the usage-error status here: show does not talk to a radio, so it does not
    // accept --slow-start.
    EXPECT_EQ(Ctl({"show", config, "--slow-start"}).status, 2);  // only a command that talks to a radio takes it
}

TEST_F(CtlEndToEndTest, WriteThenReadBack) {
    // Variant B of the simulated radio, so the round trip is checked on a particular model of the
    // radio.
    Sim sim({"--variant", "B"});
    const QString config = MakeConfig("mine.Kvf");
    ASSERT_EQ(Ctl({"write", "--port", sim.path, config}).status, 0);
    const Result read = Ctl({"read", "--port", sim.path, "--output", File("back.Kvf")});
    ASSERT_EQ(read.status, 0) << read.err;
    // A read also prints the radio's programming date on standard output, while the SUCCESS
    // message goes to standard error.
    EXPECT_NE(read.out.find("Last Program Date: "), std::string::npos);
    EXPECT_NE(read.err.find("SUCCESS"), std::string::npos);
    ConfigState back;
    ASSERT_TRUE(LoadConfigFile(File("back.Kvf").toStdString(), back));
    EXPECT_TRUE(CheckChannelUsed(back.record, 5));
    EXPECT_EQ(back.record.chInfor[5].rxFreq, 446068750u);
    EXPECT_EQ(back.record.sql, 7);
    const Result shown = Ctl({"show", File("back.Kvf")});
    // show lists the channel number, padded to two digits, with the frequency in MHz to five
    // decimals: 446068750 Hz appears as 446.06875.
    EXPECT_NE(shown.out.find("05   446.06875"), std::string::npos) << shown.out;
}

// A radio whose memory holds no programming date (never written) reads as a dash, not "0-0-0  0:0".
TEST_F(CtlEndToEndTest, ARadioNeverProgrammedHasNoDate) {
    QFile memory(File("blank.bin"));
    ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
    // Memory of all zero bytes stands for a radio that was never written, so its date fields are
    // zero.
    memory.write(QByteArray(32768, '\0'));
    memory.close();
    Sim sim({"--memory", File("blank.bin")});
    const Result read = Ctl({"read", "--port", sim.path, "--output", File("blank.Kvf")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("Last Program Date: -\n"), std::string::npos) << read.out;
}

TEST_F(CtlEndToEndTest, ExitStatusesAndNoOutputOnFailure) {
    // No device exists at this path, so the read fails with communication status 1 and must not
    // create the output file.
    const Result absent = Ctl({"read", "--port", "/dev/z62-none", "--output", File("x.Kvf")});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("/dev/z62-none is not connected."), std::string::npos) << absent.err;
    EXPECT_FALSE(QFile::exists(File("x.Kvf")));
    // A write without a configuration file is a usage error (2) and is caught before the port is
    // touched; show of a missing file also gives 2.
    EXPECT_EQ(Ctl({"write", "--port", "/dev/z62-none"}).status, 2);
    EXPECT_EQ(Ctl({"show", File("missing.Kvf")}).status, 2);

    // This simulator refuses every command that does not give password 4711.
    Sim locked({"--password", "4711"});
    // An existing output file with three bytes ("old"), to show that a refused read leaves it as
    // it was.
    QFile old(File("keep.Kvf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const Result refused = Ctl({"read", "--port", locked.path, "--output", File("keep.Kvf")});
    // Status 3 is the refused-password status, as the later set-password test confirms.
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find("Password Error"), std::string::npos);
    EXPECT_EQ(QFile(File("keep.Kvf")).size(), 3) << "the old file stays as it was";
    // The same read succeeds once --password supplies the radio's password.
    EXPECT_EQ(Ctl({"read", "--port", locked.path, "--password", "4711", "--output", File("keep.Kvf")}).status, 0);
    // The file's own typed password opens the radio too.
    EXPECT_EQ(Ctl({"write", "--port", locked.path, MakeConfig("typed.Kvf", "4711")}).status, 0);

    // Variant C is refused with status 4 and an "old version" message instead of being written.
    Sim old_radio({"--variant", "C"});
    const Result oldVersion = Ctl({"write", "--port", old_radio.path, MakeConfig("c.Kvf")});
    EXPECT_EQ(oldVersion.status, 4);
    EXPECT_NE(oldVersion.err.find("The device is an old version"), std::string::npos);
}

TEST_F(CtlEndToEndTest, NewPasswordThenTheOldOneIsRefused) {
    Sim sim;
    // set-password changes the radio's password to abc; after that, a command without --password
    // is refused (3) and one with it succeeds.
    ASSERT_EQ(Ctl({"set-password", "--port", sim.path, "--new", "abc"}).status, 0);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path}).status, 3);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path, "--password", "abc"}).status, 0);
}

TEST_F(CtlEndToEndTest, AlignmentChipStatusAndCustomIdentity) {
    // The simulator starts with custom identity 7, which custom-id prints as a decimal number
    // followed by a newline.
    Sim sim({"--id", "7"});
    const Result id = Ctl({"custom-id", "--port", sim.path});
    ASSERT_EQ(id.status, 0);
    EXPECT_EQ(id.out, "7\n");
    ASSERT_EQ(Ctl({"custom-id", "--port", sim.path, "--set", "200"}).status, 0);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path}).out, "200\n");
    // 256 is refused with usage status 2, while 200 was accepted above.
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path, "--set", "256"}).status, 2);

    const Result status = Ctl({"chip-status", "--port", sim.path});
    ASSERT_EQ(status.status, 0);
    // rfind(text, 0) == 0 means the output starts with "battery: 0".
    EXPECT_EQ(status.out.rfind("battery: 0\n", 0), 0u) << status.out;

    AlignmentRecord alignment{};
    // Fills the alignment for 136 - 174 MHz, so its first point is at 136 MHz; one value is
    // changed to 42 to show that the file, not a default, comes back.
    ResetAlignment(alignment, 136000000, 174000000);
    alignment.points[0].powerHigh = 42;
    ASSERT_TRUE(SaveAlignmentFile(File("a.kvfa").toStdString(), alignment));
    // --band gives the band to write; the reversed band 480-400 below is refused as a usage error.
    ASSERT_EQ(Ctl({"align-write", "--port", sim.path, "--band", "136-174", File("a.kvfa")}).status, 0);
    ASSERT_EQ(Ctl({"align-read", "--port", sim.path, "--output", File("b.kvfa")}).status, 0);
    AlignmentRecord back{};
    ASSERT_TRUE(LoadAlignmentFile(File("b.kvfa").toStdString(), back));
    EXPECT_EQ(back.points[0].freqMhz, 136);
    EXPECT_EQ(back.points[0].powerHigh, 42);
    EXPECT_EQ(Ctl({"align-write", "--port", sim.path, "--band", "480-400", File("a.kvfa")}).status, 2);
}

TEST_F(CtlEndToEndTest, TwoRadiosWrittenAndReadAtOnce) {
    Sim first({"--variant", "B"});
    Sim second({"--variant", "S"});
    const QString config = MakeConfig("clone.Kvf");
    // Two --port options write both radios in one run; variants B and S give two different models.
    const Result written = Ctl({"write", "--port", first.path, "--port", second.path, config});
    ASSERT_EQ(written.status, 0) << written.err;
    ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
    // An output ending in '/' is a folder: each radio's file is named after its device.
    const Result read = Ctl({"read", "--port", first.path, "--port", second.path, "--output", File("out") + "/"});
    ASSERT_EQ(read.status, 0) << read.err;
    for (const QString& path : {first.path, second.path}) {
        // mid(5) drops the first five characters of the device path and '/' becomes '_'; a path
        // /dev/pts/3, for example, would give out/pts_3.Kvf.
        const QString file = File("out") + "/" + path.mid(5).replace('/', '_') + ".Kvf";
        ConfigState back;
        ASSERT_TRUE(LoadConfigFile(file.toStdString(), back)) << file.toStdString();
        // Channel 1 of the two-channel configuration, at 446018750 Hz, must be in each file read
        // back.
        EXPECT_EQ(back.record.chInfor[1].rxFreq, 446018750u);
    }
    // Each radio keeps a backup of its own, named after its device.
    const Result again = Ctl({"write", "--port", first.path, "--port", second.path, "--backup-dir", File("b"), config});
    ASSERT_EQ(again.status, 0) << again.err;
    const QStringList lines = QString::fromStdString(again.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << again.out;
    for (const QString& path : {first.path, second.path}) {
        const QString start = path + ": backup: " + File("b") + "/";
        const QString end = "_" + QString(path).mid(5).replace('/', '_') + ".Kvf";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            // path.size() + 10 skips the device and ": backup: ", which is 10 characters, leaving
            // the backup's file name to check for existence.
            return line.startsWith(start) && line.endsWith(end) && QFile::exists(line.mid(path.size() + 10));
        })) << again.out;
    }
    // One radio missing: the other is still written, and the status says it failed; every
    // line of the missing one's message names it.
    const Result half = Ctl({"write", "--port", first.path, "--port", "/dev/z62-none", config});
    EXPECT_EQ(half.status, 1);
    const QStringList said = QString::fromStdString(half.err).split('\n', Qt::SkipEmptyParts);
    // Every message about the missing radio is prefixed with its device; at least three such lines
    // are expected.
    const auto missing = std::count_if(said.begin(), said.end(), [](const QString& line) {
        return line.startsWith("/dev/z62-none: ");
    });
    EXPECT_GE(missing, 3) << half.err;  // Communication failed, not connected, nothing written
    // No "is not connected" line may lack the prefix, so a reader can always tell which radio a
    // failure belongs to.
    EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](const QString& line) {
        return line.contains("is not connected") && !line.startsWith("/dev/z62-none: ");
    })) << half.err;
}

// Mistakes that show only after the radio was read or before a backup could be
// saved are found before the port opens.
TEST_F(CtlEndToEndTest, AMissingOutputFolderOrBackupFolderStopsTheRunBeforeThePort) {
    // A paced demo radio: if the port were opened, reading it would take long enough to print
    // progress.
    Sim sim({"--demo", "--paced"});
    const Result read = Ctl({"read", "--port", sim.path, "--output", File("missing") + "/radio.Kvf"});
    EXPECT_EQ(read.status, 2);
    EXPECT_NE(read.err.find("no such folder: " + File("missing").toStdString()), std::string::npos) << read.err;
    // No "progress" in standard error shows the radio was never read before the missing folder was
    // reported.
    EXPECT_EQ(read.err.find("progress"), std::string::npos) << "the radio was read: " << read.err;

    QProcess write;
    // Without HOME and XDG_DATA_HOME there is no default backup folder, so the write must stop
    // with status 2.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("HOME");
    environment.remove("XDG_DATA_HOME");
    write.setProcessEnvironment(environment);
    // Starting in the temporary folder makes a backup that fell back to the working directory show
    // up as File(".local"), which is checked below.
    write.setWorkingDirectory(folder.path());
    write.start(Z62CTL, {"write", "--port", sim.path, MakeConfig("m.Kvf")});
    ASSERT_TRUE(write.waitForFinished(30000));
    const std::string err = write.readAllStandardError().toStdString();
    EXPECT_EQ(write.exitCode(), 2) << err;
    EXPECT_NE(err.find("there is no folder for the radio's backup"), std::string::npos) << err;
    EXPECT_FALSE(QFile::exists(File(".local"))) << "no backup beside where the program was started";
}

TEST_F(CtlEndToEndTest, CsvFromAStockListOntoARadio) {
    const QString config = MakeConfig("base.Kvf");
    // Z62_FIXTURES points to the fixtures folder; the stock list holds locations outside channels
    // 1 - 16, so a plain import is refused.
    const QString list = QString(Z62_FIXTURES) + "/lpd_pmr_stock_list.csv";
    const Result refused = Ctl({"import-csv", list, "--base", config, "--output", File("pmr.Kvf")});
    EXPECT_EQ(refused.status, 2);
    // A refused import must not leave an output file behind.
    EXPECT_FALSE(QFile::exists(File("pmr.Kvf")));
    EXPECT_NE(refused.err.find("not a channel of the radio (1 - 16)"), std::string::npos) << refused.err;
    // The same problems in the language asked for.
    const Result chinese = Ctl({"import-csv", list, "--base", config, "--output", File("pmr.Kvf"), "--lang", "chs"});
    EXPECT_EQ(chinese.status, 2);
    EXPECT_NE(chinese.err.find("不是对讲机的信道（1 - 16）"), std::string::npos) << chinese.err;
    const Result imported =
        Ctl({"import-csv", list, "--locations", "71-78", "--renumber", "--base", config, "--output", File("pmr.Kvf")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const Result csv = Ctl({"export-csv", File("pmr.Kvf")});
    // After renumbering, export-csv prints a row with location 8, name "PMR 8" and 446.093750 MHz.
    EXPECT_NE(csv.out.find("8,PMR 8,446.093750"), std::string::npos) << csv.out;
    Sim sim;
    // The imported file passes the same checks a write makes and reaches the simulated radio.
    EXPECT_EQ(Ctl({"write", "--port", sim.path, File("pmr.Kvf")}).status, 0);
}

TEST_F(CtlEndToEndTest, AWriteKeepsABackupOfTheRadioAndProvesWhatItWrote) {
    // Both variants must keep a backup that is exactly what a plain read of the radio gives.
    for (const char* variant : {"B", "S"}) {
        Sim sim({"--variant", variant, "--demo"});
        // The read before the write is the reference the backup is compared with.
        ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("before.Kvf")}).status, 0);
        const Result written = Ctl({"write", "--port", sim.path, "--backup-dir", File("backups"), MakeConfig("mine.Kvf")});
        ASSERT_EQ(written.status, 0) << written.err;
        const std::string prefix = "backup: " + File("backups").toStdString() + "/";
        // A write with a backup folder prints one line on standard output: "backup: " followed by
        // the backup file.
        ASSERT_EQ(written.out.rfind(prefix, 0), 0u) << written.out;
        // substr(8, size - 9) drops the 8 characters of "backup: " and the final newline.
        const QString backup = QString::fromStdString(written.out.substr(8, written.out.size() - 9));
        // Backup names end with "_" and the device name, as in the two-radio test.
        EXPECT_TRUE(backup.endsWith("_" + sim.path.mid(5).replace('/', '_') + ".Kvf")) << backup.toStdString();
        EXPECT_EQ(BytesOf(backup), BytesOf(File("before.Kvf"))) << variant;
        EXPECT_NE(written.err.find("Backup of the radio: " + backup.toStdString()), std::string::npos) << written.err;
    }

    Sim sim({"--demo"});
    ASSERT_EQ(Ctl({"align-read", "--port", sim.path, "--output", File("before.kvfa")}).status, 0);
    // new.kvfa is read from the same radio, so align-write writes back what the radio already
    // holds; its backup must equal before.kvfa.
    ASSERT_EQ(Ctl({"align-read", "--port", sim.path, "--output", File("new.kvfa")}).status, 0);
    const Result aligned = Ctl({"align-write", "--port", sim.path, "--backup-dir", File("backups"), File("new.kvfa")});
    ASSERT_EQ(aligned.status, 0) << aligned.err;
    ASSERT_EQ(aligned.out.rfind("backup: ", 0), 0u) << aligned.out;
    // The alignment backup is cut from standard output the same way as the configuration backup
    // above.
    EXPECT_EQ(BytesOf(QString::fromStdString(aligned.out.substr(8, aligned.out.size() - 9))), BytesOf(File("before.kvfa")));
}

TEST_F(CtlEndToEndTest, ARadioThatStoresAWrongByteFailsTheWriteWithStatusFive) {
    struct Case {
        QStringList command;
        // The simulator stores the write request with this number wrongly; 1 hits the first write,
        // 12 a later one.
        const char* corruptWrite;  // the radio's write request stored with a wrong first byte
        const char* differs;       // the part and block the message names
        // Only writes that take a backup offer to restore from it; set-password takes none.
        bool backup;
    };
    AlignmentRecord alignment{};
    // An alignment for 400 - 480 MHz, written by the align-write case.
    ResetAlignment(alignment, 400000000, 480000000);
    ASSERT_TRUE(SaveAlignmentFile(File("a.kvfa").toStdString(), alignment));
    const Case cases[] = {
        {{"write", MakeConfig("mine.Kvf")}, "1", "the programming date (block 0x4000)", true},
        {{"write", MakeConfig("mine.Kvf")}, "12", "channel 7 (block 0x8100)", true},
        {{"align-write", File("a.kvfa")}, "1", "the calibration (block 0x81D0)", true},
        {{"set-password", "--new", "abc"}, "1", "the radio's password (block 0x4040)", false},
    };
    for (const Case& c : cases) {
        Sim sim({"--corrupt-write", c.corruptWrite});
        // Puts --port and the device right after the command name, then the rest of the case's
        // arguments.
        const Result result = Ctl(QStringList{c.command[0], "--port", sim.path} << c.command.mid(1));
        // Status 5 means the read-back found a block that differs from what was written; the
        // message names the part and block.
        EXPECT_EQ(result.status, 5) << result.err;
        EXPECT_NE(result.err.find(std::string("The radio does not hold what was written: ") + c.differs + "."),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.err.find("Restore the radio from the backup ") != std::string::npos, c.backup) << result.err;

        // Without the read-back the same radio is taken at its word.
        Sim trusted({"--corrupt-write", c.corruptWrite});
        // With --no-verify there is no read-back, so the same wrong byte goes unnoticed and the
        // run ends with 0.
        EXPECT_EQ(Ctl(QStringList{c.command[0], "--port", trusted.path, "--no-verify"} << c.command.mid(1)).status, 0);
    }
}

TEST_F(CtlEndToEndTest, AFileTheRadioCannotHoldIsRefusedBeforeThePortIsOpened) {
    ConfigState state;
    ResetConfig(state);
    // Channel 2 at 650 MHz is outside what the radio can hold, and channel 9 at 446.003 MHz is on
    // neither the 5 kHz nor the 6.25 kHz grid.
    for (const auto& [n, hz] : {std::pair{2, 650000000u}, std::pair{9, 446003000u}}) {
        state.record.chInfor[n].rxFreq = hz;
        // Each channel is filled in and marked used, so the write checks it like any other
        // channel.
        StringGridAutoFullRow(state.record, n);
        SetChannelUsed(state.record, n, true);
    }
    ASSERT_TRUE(SaveConfigFile(File("bad.Kvf").toStdString(), state));
    // No such device: a write that tried the port would fail to communicate (1) instead.
    const Result refused = Ctl({"write", "--port", "/dev/z62-none", File("bad.Kvf")});
    // Status 2 and not 1: both faults are reported before the missing port is tried.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Channel 2, RX Freq. 650.00000: outside what the radio can hold"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("Channel 9, RX Freq. 446.00300: not on the 5 kHz or 6.25 kHz channel grid"),
              std::string::npos)
        << refused.err;
}

// z62ctl asks nothing: a channel outside the file's band is told on standard
// error and written as it is, as the radio holds it.
TEST_F(CtlEndToEndTest, AChannelOutsideTheFilesBandIsToldAndWritten) {
    ConfigState state = testing::TwoChannelConfig();
    // 145.5 MHz lies outside the file's 400 - 480 MHz band but within what the radio holds, so it
    // is only reported.
    state.record.chInfor[7].rxFreq = 145500000;  // the band is 400 - 480 MHz
    StringGridAutoFullRow(state.record, 7);
    state.record.chInfor[7].txFreq = 0;  // receive only
    SetChannelUsed(state.record, 7, true);
    ASSERT_TRUE(SaveConfigFile(File("wide.Kvf").toStdString(), state));
    Sim sim({"--variant", "B"});
    // --no-backup keeps the run to the write itself, so standard error carries just the band
    // notice and SUCCESS.
    const Result written = Ctl({"write", "--port", sim.path, "--no-backup", File("wide.Kvf")});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.err.find("These channels are outside the file's band; they are written as they are:\n"
                               "Channel 7, RX Freq. 145.50000: outside the file's band 400 - 480 MHz\n"),
              std::string::npos)
        << written.err;
    EXPECT_NE(written.err.find("SUCCESS"), std::string::npos) << written.err;
    ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("wide-back.Kvf")}).status, 0);
    ConfigState back;
    ASSERT_TRUE(LoadConfigFile(File("wide-back.Kvf").toStdString(), back));
    // Reading back gives 145500000 Hz, so the channel was written unchanged.
    EXPECT_EQ(back.record.chInfor[7].rxFreq, 145500000u);
}

// A file of another size is no configuration (or alignment): every command that
// reads one refuses it with its size, and the radio is never written.
TEST_F(CtlEndToEndTest, AFileOfAnotherSizeIsRefusedAndTheRadioKeepsItsConfiguration) {
    Sim sim({"--demo"});
    // The radio's configuration before any refused command; it must be unchanged at the end.
    ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("before.Kvf")}).status, 0);
    // Writes `size` filler bytes, so only the file's size makes it wrong.
    const auto writeFile = [&](const char* name, int size) {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, '\x5a'));
        return File(name);
    };
    const QString config = MakeConfig("good.Kvf");
    const QString empty = writeFile("empty.Kvf", 0);
    const QString half = writeFile("half.Kvf", 2000);
    // 164 bytes is the alignment's size, so this file is an alignment and not a configuration.
    const QString alignment = writeFile("cal.kvfa", 164);
    struct Case {
        QStringList arguments;
        std::string reason;
    };
    const std::string notConfig = "it is not a configuration file: it holds ";
    const Case cases[] = {
        {{"write", "--port", sim.path, alignment}, notConfig + "164 bytes"},
        {{"write", "--port", sim.path, empty}, notConfig + "0 bytes"},
        {{"write", "--port", sim.path, half}, notConfig + "2000 bytes"},
        {{"show", half}, notConfig + "2000 bytes"},
        {{"export-csv", alignment}, notConfig + "164 bytes"},
        {{"import-csv", File("none.csv"), "--base", half, "--output", File("out.Kvf")}, notConfig + "2000 bytes"},
        {{"align-write", "--port", sim.path, config}, "it is not an alignment file: it holds 3030 bytes"},
        {{"align-write", "--port", sim.path, empty}, "it is not an alignment file: it holds 0 bytes"},
    };
    // A valid CSV, so the import-csv case fails only because of its base file.
    std::ofstream(File("none.csv").toStdString()) << "Location,Frequency\n1,446.006250\n";
    for (const Case& c : cases) {
        const Result refused = Ctl(c.arguments);
        EXPECT_EQ(refused.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
        // Nothing on standard output: a refused command prints neither SUCCESS nor a backup line.
        EXPECT_EQ(refused.out, "") << "no SUCCESS, no backup";
    }
    EXPECT_FALSE(QFile::exists(File("out.Kvf")));
    ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("after.Kvf")}).status, 0);
    // The same bytes before and after show that no refused command reached the radio.
    EXPECT_EQ(BytesOf(File("after.Kvf")), BytesOf(File("before.Kvf"))) << "nothing was written";
}

// One radio, one run: a second run through a link to the same device is refused
// and names the run that holds it, even for the superuser.
TEST_F(CtlEndToEndTest, ARadioReachedUnderTwoNamesIsHeldByOneRunOnly) {
    const QString link = File("radio");
    // --link makes a second name for the same device, so the two runs use different paths to one
    // radio.
    Sim sim({"--demo", "--paced", "--link", link});
    QProcess first;
    // The first run is started directly, not through Ctl, so the test can go on while it reads.
    first.start(Z62CTL, {"read", "--port", sim.path, "--output", File("first.Kvf")});
    ASSERT_TRUE(first.waitForStarted());
    // The paced demo read lasts about a second, so 400 ms gives the first run time to open the
    // port.
    QThread::msleep(400);  // the first run has the port open and reads for about a second
    const Result second = Ctl({"read", "--port", link, "--output", File("second.Kvf")});
    EXPECT_EQ(second.status, 1);
    // The refusal names the first run's process id, taken from QProcess.
    EXPECT_NE(second.err.find("is in use by z62ctl (process " + std::to_string(first.processId()) + ")"),
              std::string::npos)
        << second.err;
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    // The refused run must not create its output file.
    EXPECT_FALSE(QFile::exists(File("second.Kvf")));
}

// Ctrl+C and SIGTERM during a write: before the first block the run stops at
// once; once blocks are written the first Ctrl+C lets the write finish, while a
// SIGTERM stops at the next block and names the backup to restore from.
TEST_F(CtlEndToEndTest, StopSignalsNeverCutAWriteSilently) {
    struct Case {
        const char* what;
        int signal;
        // The string awaited in standard error before the signal; the write's own blocks start
        // past 40 %, so 51% falls in the write and 1% in the backup read.
        const char* progressBeforeSignal;  // the write's own blocks start past 40 %
        int status;
        std::string said;
    };
    // 130 and 143 are 128 plus the signal number of SIGINT and SIGTERM; a Ctrl+C during the write
    // lets it finish with 0.
    const Case cases[] = {
        {"Ctrl+C during the backup", SIGINT, "progress 1%", 130, "Nothing was written to the radio."},
        {"Ctrl+C while writing", SIGINT, "progress 51%", 0, "The write is finishing"},
        {"SIGTERM while writing", SIGTERM, "progress 51%", 143, "the radio may hold part of the new configuration"},
    };
    for (const Case& c : cases) {
        // --turnaround 60 slows each exchange, so the progress lines come often enough to send the
        // signal at the wanted step.
        Sim sim({"--demo", "--turnaround", "60"});
        ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("before.Kvf")}).status, 0);
        QProcess write;
        write.start(Z62CTL, {"write", "--port", sim.path, "--backup-dir", File("backups"), MakeConfig("new.Kvf")});
        std::string err;
        // Collects standard error in 100 ms steps until the awaited progress appears or the
        // program ends.
        while (err.find(c.progressBeforeSignal) == std::string::npos && write.state() != QProcess::NotRunning) {
            write.waitForReadyRead(100);
            err += write.readAllStandardError().toStdString();
        }
        // If the program ended before the awaited progress, the signal would reach nothing, so the
        // case stops here.
        ASSERT_EQ(write.state(), QProcess::Running) << c.what << ": " << err;
        ::kill(static_cast<pid_t>(write.processId()), c.signal);
        ASSERT_TRUE(write.waitForFinished(30000)) << c.what;
        err += write.readAllStandardError().toStdString();
        // The program must catch the signal and exit on its own; a plain kill by the signal would
        // not be a normal exit.
        EXPECT_EQ(write.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(write.exitCode(), c.status) << c.what << ": " << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
        if (c.status == 143) {
            const std::string out = write.readAllStandardOutput().toStdString();
            const std::size_t at = out.find("backup: ");
            ASSERT_NE(at, std::string::npos) << out;
            // Takes the backup path from the "backup: " line on standard output, up to its
            // newline.
            const std::string backup = out.substr(at + 8, out.find('\n', at) - at - 8);
            // After a SIGTERM the message gives the exact command to restore the backup, and the
            // next line runs it.
            EXPECT_NE(err.find("z62ctl write " + backup + "\n"), std::string::npos) << err;
            EXPECT_EQ(Ctl({"write", "--port", sim.path, "--no-backup", QString::fromStdString(backup)}).status, 0);
        }
        ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("after.Kvf")}).status, 0);
        // A stop before the first block, or a restore after SIGTERM, leaves the radio as before; a
        // finished write changes it.
        if (c.status == 130 || c.status == 143)
            EXPECT_EQ(BytesOf(File("after.Kvf")), BytesOf(File("before.Kvf"))) << c.what << ": as before, or restored";
        else
            EXPECT_NE(BytesOf(File("after.Kvf")), BytesOf(File("before.Kvf"))) << c.what << ": written";
    }
}

TEST_F(CtlEndToEndTest, ABackupFolderThatCannotBeWrittenStopsTheWrite) {
    Sim sim({"--demo"});
    ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("before.Kvf")}).status, 0);
    QFile file(File("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The backup folder lies under a regular file, so it cannot be created and the write stops
    // with status 2 and "Not a directory".
    const Result stopped = Ctl({"write", "--port", sim.path, "--backup-dir", File("file") + "/backups", MakeConfig("m.Kvf")});
    EXPECT_EQ(stopped.status, 2);
    EXPECT_NE(stopped.err.find("cannot be saved in " + File("file").toStdString() + "/backups: Not a directory"),
              std::string::npos)
        << stopped.err;
    ASSERT_EQ(Ctl({"read", "--port", sim.path, "--output", File("after.Kvf")}).status, 0);
    // The radio is unchanged, so the backup failure stopped the run before any block was written.
    EXPECT_EQ(BytesOf(File("after.Kvf")), BytesOf(File("before.Kvf"))) << "nothing was written";

    const Result without = Ctl({"write", "--port", sim.path, "--no-backup", MakeConfig("m.Kvf")});
    EXPECT_EQ(without.status, 0) << without.err;
    // With --no-backup there is no backup line, so standard output stays empty.
    EXPECT_EQ(without.out, "");
}

// 164 random bytes make a file of the alignment's size: it is checked as the
// alignment dialog would take it, and refused before anything reaches the radio.
TEST_F(CtlEndToEndTest, AnAlignmentFileOfRandomBytesIsRefusedAndTheCalibrationStays) {
    // A fixed seed gives the same bytes on every run; the byte named below depends on this seed.
    std::mt19937 random(23);
    // kAlignmentRecordSize makes the file exactly an alignment's size, so it passes the size check
    // and is caught by the value check.
    QByteArray noise(static_cast<qsizetype>(kAlignmentRecordSize), '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    QFile file(File("noise.kvfa"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(noise), noise.size());
    file.close();

    Sim sim({"--demo"});
    ASSERT_EQ(Ctl({"align-read", "--port", sim.path, "--output", File("before.kvfa")}).status, 0);
    const Result refused = Ctl({"align-write", "--port", sim.path, "--backup-dir", File("backups"), File("noise.kvfa")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Nothing was written. The alignment holds values the alignment dialog does not accept:"),
              std::string::npos)
        << refused.err;
    // The message names the first bad value by its byte offset in the file and its allowed range.
    EXPECT_NE(refused.err.find("(byte 149 of the file): outside 0 - 1"), std::string::npos) << refused.err;
    // No backups folder shows that the radio was not read, since the backup is taken from the
    // radio before writing.
    EXPECT_FALSE(QDir(File("backups")).exists()) << "the radio was not even read";
    ASSERT_EQ(Ctl({"align-read", "--port", sim.path, "--output", File("after.kvfa")}).status, 0);
    EXPECT_EQ(BytesOf(File("after.kvfa")), BytesOf(File("before.kvfa")));

    // The same in the user's language.
    const Result chinese = Ctl({"align-write", "--port", sim.path, "--lang", "chs", File("noise.kvfa")});
    EXPECT_EQ(chinese.status, 2);
    EXPECT_NE(chinese.err.find("未写入任何数据。校准数据中有校准窗口不接受的数值："), std::string::npos) << chinese.err;
}

}  // namespace
}  // namespace z62

int main(int argc, char** argv) {
    // The Qt application object is created before any test runs and lives until RUN_ALL_TESTS
    // returns.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
