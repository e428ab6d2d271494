// The command lines of the programs: --help and --version on standard output,
// exit 0, without a display or a radio; a mistake named in two lines; Qt's own
// options taken by the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace z62 {
namespace {

constexpr const char* kPrograms[] = {Z62, Z62CTL, Z62_RADIOSIM, Z62_SCREENSHOTS, Z62_BENCH};

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome RunWithoutDisplay(const char* program, const QStringList& arguments, const QString& folder = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {-2, {}, {}};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

TEST(ProgramOptionsTest, HelpAndVersionNeedNoDisplay) {
    QTemporaryDir folder;  // where a program that took --help for a name would make it
    for (const char* program : kPrograms) {
        const QString name = QString(program).section('/', -1);
        for (const char* option : {"--help", "--version"}) {
            const Outcome run = RunWithoutDisplay(program, {option}, folder.path());
            EXPECT_EQ(run.status, 0) << program << " " << option << ": " << run.err.toStdString();
            if (std::string(option) == "--version")
                EXPECT_EQ(run.out, name + " " + Z62_PROJECT_VERSION + "\n");
            else
                EXPECT_TRUE(run.out.startsWith("usage")) << run.out.toStdString();
        }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A mistake names the argument and points to --help, in two lines, instead of the whole usage.
TEST(ProgramOptionsTest, AMistakeIsNamedInTwoLines) {
    for (const char* program : kPrograms) {
        const QString name = QString(program).section('/', -1);
        for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"--bogus=1"}}) {
            // z62ctl takes a command first.
            const QStringList line = name == "z62ctl" ? QStringList{"show", "a.Kvf"} + arguments : arguments;
            const Outcome run = RunWithoutDisplay(program, line);
            EXPECT_EQ(run.status, 2) << program;
            EXPECT_EQ(run.out, "") << program;
            const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
            EXPECT_TRUE(lines[0].startsWith(name + ": ")) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains("--bogus")) << lines[0].toStdString();
            EXPECT_EQ(lines[1], "Try '" + name + " --help' for more information.");
        }
    }
}

// The window takes Qt's own options, as its manual page says: -platform reaches
// Qt (a platform that does not exist stops Qt itself), -style is taken, in
// every written form.
TEST(ProgramOptionsTest, TheWindowPassesQtsOwnOptionsToQt) {
    const Outcome missing = RunWithoutDisplay(Z62, {"-platform", "nonesuch"});
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.err.contains("\"nonesuch\"")) << missing.err.toStdString();
    EXPECT_FALSE(missing.err.contains("unknown option")) << missing.err.toStdString();

    QTemporaryDir home;
    for (const QStringList& arguments : {QStringList{"-platform", "offscreen", "-style", "fusion"},
                                         QStringList{"--platform=offscreen", "-style=fusion", "-reverse"}}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        process.setProcessEnvironment(environment);
        process.start(Z62, arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
        EXPECT_FALSE(process.waitForFinished(3000)) << arguments.join(' ').toStdString() << ": "
                                                    << process.readAllStandardError().toStdString();
        process.terminate();
        process.waitForFinished(5000);
    }
    const Outcome styleWithoutName = RunWithoutDisplay(Z62, {"-style"});
    EXPECT_EQ(styleWithoutName.status, 2);
    EXPECT_TRUE(styleWithoutName.err.startsWith("z62: option -style needs a value\n")) << styleWithoutName.err.toStdString();
}

}  // namespace
}  // namespace z62
