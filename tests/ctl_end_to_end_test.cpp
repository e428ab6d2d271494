// z62ctl end to end: the program itself against z62-radiosim on pseudo-terminals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "radiosim_process.h"
#include "service/alignment_file.h"

namespace z62 {
namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result Ctl(const QStringList& arguments) {
    QProcess process;
    process.start(Z62CTL, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A simulated radio, with its device path as the programs take it.
struct Sim : testing::RadiosimProcess {
    explicit Sim(const QStringList& arguments = {}) : RadiosimProcess(arguments), path(Path()) {}
    QString path;
};

class CtlEndToEndTest : public ::testing::Test {
protected:
    QString File(const char* name) const { return folder.filePath(name); }
    // A configuration with two channels, saved as `name`.
    QString MakeConfig(const char* name, const char* accessPassword = "") {
        ConfigState state;
        ResetConfig(state);
        for (int n : {1, 5}) {
            state.record.chInfor[n].rxFreq = 446006250u + 12500u * static_cast<unsigned>(n);
            StringGridAutoFullRow(state.record, n);
            SetChannelUsed(state.record, n, true);
        }
        state.record.sql = 7;
        std::snprintf(state.record.accessPassword, sizeof state.record.accessPassword, "%s", accessPassword);
        EXPECT_TRUE(SaveConfigFile(File(name).toStdString(), state));
        return File(name);
    }
    QTemporaryDir folder;
};

// On a radio paced like a 9600-baud line, with the settled start and with the slow one.
TEST_F(CtlEndToEndTest, BothStartsReadAndWriteAPacedRadio) {
    const QString config = MakeConfig("paced.Kvf");
    for (const bool slowStart : {false, true}) {
        Sim sim({"--paced"});
        QStringList write = {"write", "--port", sim.path, config};
        QStringList read = {"read", "--port", sim.path, "--output", File("paced-back.Kvf")};
        if (slowStart) write << "--slow-start", read << "--slow-start";
        const Result written = Ctl(write);
        EXPECT_EQ(written.status, 0) << slowStart << written.err;
        const Result back = Ctl(read);
        ASSERT_EQ(back.status, 0) << slowStart << back.err;
        ConfigState state;
        ASSERT_TRUE(LoadConfigFile(File("paced-back.Kvf").toStdString(), state));
        EXPECT_EQ(state.record.chInfor[5].rxFreq, 446068750u) << slowStart;
    }
    EXPECT_EQ(Ctl({"show", config, "--slow-start"}).status, 2);  // only a command that talks to a radio takes it
}

TEST_F(CtlEndToEndTest, WriteThenReadBack) {
    Sim sim({"--variant", "B"});
    const QString config = MakeConfig("mine.Kvf");
    ASSERT_EQ(Ctl({"write", "--port", sim.path, config}).status, 0);
    const Result read = Ctl({"read", "--port", sim.path, "--output", File("back.Kvf")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("Last Program Date: "), std::string::npos);
    EXPECT_NE(read.err.find("SUCCESS"), std::string::npos);
    ConfigState back;
    ASSERT_TRUE(LoadConfigFile(File("back.Kvf").toStdString(), back));
    EXPECT_TRUE(CheckChannelUsed(back.record, 5));
    EXPECT_EQ(back.record.chInfor[5].rxFreq, 446068750u);
    EXPECT_EQ(back.record.sql, 7);
    const Result shown = Ctl({"show", File("back.Kvf")});
    EXPECT_NE(shown.out.find("05   446.06875"), std::string::npos) << shown.out;
}

TEST_F(CtlEndToEndTest, ExitStatusesAndNoOutputOnFailure) {
    EXPECT_EQ(Ctl({"read", "--port", "/dev/z62-none", "--output", File("x.Kvf")}).status, 1);
    EXPECT_FALSE(QFile::exists(File("x.Kvf")));
    EXPECT_EQ(Ctl({"write", "--port", "/dev/z62-none"}).status, 2);
    EXPECT_EQ(Ctl({"show", File("missing.Kvf")}).status, 2);

    Sim locked({"--password", "4711"});
    QFile old(File("keep.Kvf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const Result refused = Ctl({"read", "--port", locked.path, "--output", File("keep.Kvf")});
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find("Password Error"), std::string::npos);
    EXPECT_EQ(QFile(File("keep.Kvf")).size(), 3) << "the old file stays as it was";
    EXPECT_EQ(Ctl({"read", "--port", locked.path, "--password", "4711", "--output", File("keep.Kvf")}).status, 0);
    // The file's own typed password opens the radio too.
    EXPECT_EQ(Ctl({"write", "--port", locked.path, MakeConfig("typed.Kvf", "4711")}).status, 0);

    Sim old_radio({"--variant", "C"});
    const Result oldVersion = Ctl({"write", "--port", old_radio.path, MakeConfig("c.Kvf")});
    EXPECT_EQ(oldVersion.status, 4);
    EXPECT_NE(oldVersion.err.find("Device is old version"), std::string::npos);
}

TEST_F(CtlEndToEndTest, NewPasswordThenTheOldOneIsRefused) {
    Sim sim;
    ASSERT_EQ(Ctl({"set-password", "--port", sim.path, "--new", "abc"}).status, 0);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path}).status, 3);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path, "--password", "abc"}).status, 0);
}

TEST_F(CtlEndToEndTest, AlignmentChipStatusAndCustomIdentity) {
    Sim sim({"--id", "7"});
    const Result id = Ctl({"custom-id", "--port", sim.path});
    ASSERT_EQ(id.status, 0);
    EXPECT_EQ(id.out, "7\n");
    ASSERT_EQ(Ctl({"custom-id", "--port", sim.path, "--set", "200"}).status, 0);
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path}).out, "200\n");
    EXPECT_EQ(Ctl({"custom-id", "--port", sim.path, "--set", "256"}).status, 2);

    const Result status = Ctl({"chip-status", "--port", sim.path});
    ASSERT_EQ(status.status, 0);
    EXPECT_EQ(status.out.rfind("battery: 0\n", 0), 0u) << status.out;

    AlignmentRecord alignment{};
    ResetAlignment(alignment, 136000000, 174000000);
    alignment.points[0].powerHigh = 42;
    ASSERT_TRUE(SaveAlignmentFile(File("a.kvfa").toStdString(), alignment));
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
    const Result written = Ctl({"write", "--port", first.path, "--port", second.path, config});
    ASSERT_EQ(written.status, 0) << written.err;
    ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
    const Result read = Ctl({"read", "--port", first.path, "--port", second.path, "--output", File("out") + "/"});
    ASSERT_EQ(read.status, 0) << read.err;
    for (const QString& path : {first.path, second.path}) {
        const QString file = File("out") + "/" + path.mid(5).replace('/', '_') + ".Kvf";
        ConfigState back;
        ASSERT_TRUE(LoadConfigFile(file.toStdString(), back)) << file.toStdString();
        EXPECT_EQ(back.record.chInfor[1].rxFreq, 446018750u);
    }
    // One radio missing: the other is still written, and the status says it failed.
    EXPECT_EQ(Ctl({"write", "--port", first.path, "--port", "/dev/z62-none", config}).status, 1);
}

TEST_F(CtlEndToEndTest, CsvFromAStockListOntoARadio) {
    const QString config = MakeConfig("base.Kvf");
    const QString list = QString(Z62_FIXTURES) + "/lpd_pmr_stock_list.csv";
    const Result refused = Ctl({"import-csv", list, "--base", config, "--output", File("pmr.Kvf")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(QFile::exists(File("pmr.Kvf")));
    const Result imported =
        Ctl({"import-csv", list, "--locations", "71-78", "--renumber", "--base", config, "--output", File("pmr.Kvf")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const Result csv = Ctl({"export-csv", File("pmr.Kvf")});
    EXPECT_NE(csv.out.find("8,PMR 8,446.093750"), std::string::npos) << csv.out;
    Sim sim;
    EXPECT_EQ(Ctl({"write", "--port", sim.path, File("pmr.Kvf")}).status, 0);
}

}  // namespace
}  // namespace z62

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
