// z62-radiosim as a user starts it: it leaves the user's files alone and
// refuses what it cannot take, naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "radiosim_process.h"

namespace z62 {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs z62-radiosim to its end; a radio that starts is stopped at once.
Outcome Radiosim(const QStringList& arguments) {
    QProcess process;
    process.start(Z62_RADIOSIM, arguments);
    if (process.waitForReadyRead(5000)) process.terminate();
    process.waitForFinished(10000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

QByteArray BytesOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void WriteFile(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

class RadiosimTest : public ::testing::Test {
protected:
    QString File(const char* name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// A configuration, a half-copied image or an empty file given as the memory:
// refused before the radio starts, and the file stays as it was.
TEST_F(RadiosimTest, AMemoryFileOfAnotherSizeIsRefusedAndKept) {
    for (const int size : {0, 6, 3030, 32767, 32769}) {
        const QString file = File("precious.Kvf");
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        WriteFile(file, bytes);
        const Outcome run = Radiosim({"--memory", file});
        EXPECT_EQ(run.status, 2) << size;
        EXPECT_EQ(run.out, "") << size << ": no radio was served";
        EXPECT_NE(run.err.find(file.toStdString()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("holds " + std::to_string(size) + " bytes"), std::string::npos) << run.err;
        EXPECT_EQ(BytesOf(file), bytes) << size;
    }
    // A memory image is taken, and saved back at exit in its own size.
    const QString image = File("radio.bin");
    WriteFile(image, QByteArray(32768, '\x5a'));
    const Outcome run = Radiosim({"--memory=" + image});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("/dev/pts/", 0), 0u) << run.out;
    EXPECT_EQ(BytesOf(image).size(), 32768);
}

// --link makes its own link and removes it; a file or somebody else's link at
// the path is never replaced.
TEST_F(RadiosimTest, TheLinkNeverReplacesWhatIsThere) {
    const std::string notes = File("notes.txt").toStdString();
    WriteFile(File("notes.txt"), "my notes\n");
    const std::string foreign = File("foreign").toStdString();
    std::filesystem::create_symlink(notes, foreign);
    for (const std::string& path : {notes, foreign}) {
        const Outcome run = Radiosim({"--link", QString::fromStdString(path)});
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_NE(run.err.find(path + " already exists"), std::string::npos) << run.err;
    }
    EXPECT_EQ(BytesOf(File("notes.txt")), "my notes\n");
    EXPECT_EQ(std::filesystem::read_symlink(foreign), notes);

    // A link to a pseudo-terminal left by a run that was killed is taken over.
    const std::string radio = File("radio").toStdString();
    std::filesystem::create_symlink("/dev/pts/9999", radio);
    {
        testing::RadiosimProcess sim({"--link=" + QString::fromStdString(radio)});
        ASSERT_FALSE(sim.path.empty());
        EXPECT_EQ(std::filesystem::read_symlink(radio), sim.path);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(radio))) << "removed at exit";
}

// Numbers out of range are refused with the option's name, in two lines.
TEST_F(RadiosimTest, OutOfRangeNumbersAndUnknownOptionsAreNamed) {
    const struct {
        QStringList arguments;
        std::string problem;
    } cases[] = {
        {{"--id", "300"}, "option --id takes a whole number from 0 to 255, not '300'"},
        {{"--id=-1"}, "option --id takes a whole number from 0 to 255, not '-1'"},
        {{"--id", "7x"}, "option --id takes a whole number from 0 to 255, not '7x'"},
        {{"--turnaround", "-5"}, "option --turnaround takes a whole number from 0 to 60000, not '-5'"},
        {{"--corrupt-write", "0"}, "option --corrupt-write takes a whole number from 1 to 100000000, not '0'"},
        {{"--variant", "Q"}, "option --variant takes B, S or C, not 'Q'"},
        {{"--id"}, "option --id needs a value"},
        {{"--paced=yes"}, "option --paced takes no value"},
        {{"--speed", "3"}, "unknown option '--speed'"},
        {{"--echo=1"}, "option --echo takes no value"},
        {{"--silent", "--noise"}, "only one of --silent, --echo and --noise may be given"},
    };
    for (const auto& c : cases) {
        const Outcome run = Radiosim(c.arguments);
        EXPECT_EQ(run.status, 2) << c.problem;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "z62-radiosim: " + c.problem + "\nTry 'z62-radiosim --help' for more information.\n");
    }
    // The edges themselves are taken, in both forms of an option.
    testing::RadiosimProcess sim({"--id=255", "--variant", "S", "--turnaround=0"});
    ASSERT_FALSE(sim.path.empty());
    QProcess ctl;
    ctl.start(Z62CTL, {"custom-id", "--port=" + sim.Path()});
    ASSERT_TRUE(ctl.waitForFinished(30000));
    EXPECT_EQ(ctl.readAllStandardOutput(), "255\n") << ctl.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace z62
