// z62ctl and the files around it: inputs that have no end or are too large,
// a settings file that is a pipe, outputs the user may not replace, and a
// standard output that cannot take the channel list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "radiosim_process.h"
#include "service/alignment_file.h"

namespace z62 {
namespace {

struct Result {
    int status;  // -1 when the program did not end in time
    std::string err;
};

// Runs `program`; as the user nobody when the test runs as the superuser, for
// whom every file could be written.
Result RunProgram(const QString& program, const QStringList& arguments, bool unprivileged = false,
           const QString& standardOutput = {}) {
    QProcess process;
    if (!standardOutput.isEmpty()) process.setStandardOutputFile(standardOutput);
    if (unprivileged && ::geteuid() == 0)
        process.start("runuser", QStringList{"-u", "nobody", "--", program} + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        return {-1, "did not end within 15 s"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

std::string Contents(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CtlFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The user nobody must reach the folder, and may create files in it.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
        ConfigState state;
        ResetConfig(state);
        state.record.chInfor[1].rxFreq = 446006250;
        StringGridAutoFullRow(state.record, 1);
        SetChannelUsed(state.record, 1, true);
        ASSERT_TRUE(SaveConfigFile(File("mine.Kvf").toStdString(), state));
        std::ofstream(File("list.csv").toStdString()) << "Location,Frequency\n1,446.006250\n";
        AlignmentRecord alignment{};
        ResetAlignment(alignment, 400000000, 480000000);
        ASSERT_TRUE(SaveAlignmentFile(File("mine.kvfa").toStdString(), alignment));
    }
    QString File(const char* name) const { return folder.filePath(name); }
    // A file of the superuser's that others may read but not write.
    QString Protected(const char* name) {
        const QString file = File(name);
        std::ofstream(file.toStdString()) << "keep me";
        ::chmod(file.toLocal8Bit().constData(), 0444);
        return file;
    }
    QTemporaryDir folder;
};

// A pipe, a device or a huge file is refused at once with its reason; nothing waits or fills memory.
TEST_F(CtlFilesTest, InputsWithoutAnEndAreRefused) {
    ASSERT_EQ(::mkfifo(File("pipe").toLocal8Bit().constData(), 0666), 0);
    std::ofstream(File("huge.csv").toStdString()) << std::string(2 * 1024 * 1024, '\n');
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{"show", File("pipe")}, "not a regular file"},
        {{"export-csv", File("pipe")}, "not a regular file"},
        {{"import-csv", File("pipe"), "--base", File("mine.Kvf"), "--output", File("out.Kvf")}, "not a regular file"},
        {{"import-csv", "/dev/zero", "--base", File("mine.Kvf"), "--output", File("out.Kvf")}, "not a regular file"},
        {{"import-csv", File("huge.csv"), "--base", File("mine.Kvf"), "--output", File("out.Kvf")}, "larger than 1 MB"},
        {{"import-csv", File("list.csv"), "--base", File("pipe"), "--output", File("out.Kvf")}, "not a regular file"},
        {{"align-write", "--port", "/dev/null", File("pipe")}, "not a regular file"},
    };
    for (const Case& c : cases) {
        const Result result = RunProgram(Z62CTL, c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments.join(' ').toStdString() << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
    EXPECT_FALSE(QFile::exists(File("out.Kvf")));
}

// The settings file beside the program is a pipe: every command still runs, on the defaults.
TEST_F(CtlFilesTest, ASettingsFileThatIsAPipeDoesNotBlock) {
    const QString program = File("z62ctl");
    ASSERT_TRUE(QFile::copy(Z62CTL, program));
    ASSERT_EQ(::mkfifo(File("_config.ini").toLocal8Bit().constData(), 0666), 0);
    const Result result = RunProgram(program, {"show", File("mine.Kvf")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
}

// Every command that saves refuses to replace a file the user may not write.
TEST_F(CtlFilesTest, AProtectedFileIsNotReplaced) {
    testing::RadiosimProcess sim;
    ASSERT_FALSE(sim.path.empty());
    if (::geteuid() == 0) ::chmod(sim.path.c_str(), 0666);  // the user nobody may use the radio, not the files
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"read.Kvf", {"read", "--port", sim.Path(), "--output", File("read.Kvf")}},
        {"import.Kvf", {"import-csv", File("list.csv"), "--base", File("mine.Kvf"), "--output", File("import.Kvf")}},
        {"export.csv", {"export-csv", File("mine.Kvf"), "--output", File("export.csv")}},
        {"align.kvfa", {"align-read", "--port", sim.Path(), "--output", File("align.kvfa")}},
    };
    for (const Case& c : cases) {
        const QString file = Protected(c.name);
        const Result result = RunProgram(Z62CTL, c.arguments, true);
        EXPECT_EQ(result.status, 2) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(Contents(file), "keep me") << c.name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(".tmp").size(), 0) << "a temporary file was left";
}

// A channel list that cannot be written to standard output is a failure, not a success.
TEST_F(CtlFilesTest, ExportToAFullStandardOutputFails) {
    const Result result = RunProgram(Z62CTL, {"export-csv", File("mine.Kvf")}, false, "/dev/full");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("standard output"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace z62
