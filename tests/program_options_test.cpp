// --help and --version of the three programs: on standard output, exit 0,
// without a display or a radio; the version is the project's.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace z62 {
namespace {

TEST(ProgramOptionsTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    for (const char* program : {Z62, Z62CTL, Z62_RADIOSIM}) {
        const QString name = QString(program).section('/', -1);
        for (const char* option : {"--help", "--version"}) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(program, {option});
            ASSERT_TRUE(process.waitForFinished(10000)) << program << " " << option;
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program << " " << option;
            EXPECT_EQ(process.exitCode(), 0) << program << " " << option;
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            if (std::string(option) == "--version")
                EXPECT_EQ(out, name + " " + Z62_PROJECT_VERSION + "\n");
            else
                EXPECT_TRUE(out.startsWith("usage")) << out.toStdString();
        }
    }
}

}  // namespace
}  // namespace z62
