// z62ctl check end to end: the program against z62-radiosim in each of its
// moods, over a pseudo-terminal with the real timers. Only the chosen port's
// lines are looked at, never the devices of the machine the tests run on.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ctl_process.h"
#include "radiosim_process.h"

namespace z62 {
namespace {

using Result = CtlResult;
constexpr auto& Ctl = RunCtl;

std::string LastLine(const std::string& text) {
    const std::size_t end = text.size() && text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end ? end - 1 : 0);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(CtlCheckTest, TheFourProbeClassesAgainstTheSimulatedRadio) {
    struct Case {
        QStringList mood;
        QStringList language;
        int status;
        std::string last;  // the probe's line, with %1 for the device
    };
    const Case cases[] = {
        {{"--variant", "S"}, {}, 0,
         "OK  The radio on %1 answered the wake-up: variant S. The session was ended; nothing was read or written."},
        {{"--silent"}, {}, 1,
         "!!  Nothing came back from %1 within 3 s of the wake-up: the radio is off, the plug is not pushed fully into "
         "the radio, or this is not the radio's port. Switch the radio on, push the plug in fully, and check the port."},
        {{"--echo"}, {}, 1,
         "!!  %1 sent our own wake-up back and nothing else: the cable loops its send line to its receive line, as it "
         "does when the plug is not in the radio. Push the plug fully into the radio and switch the radio on."},
        {{"--noise"}, {}, 1, "!!  %1 sent bytes that are no answer (E0 00 7F 1C"},
        {{}, {"--lang", "chs"}, 0, "OK  %1 上的对讲机回应了唤醒：型号 B。会话已结束，未读取或写入任何数据。"},
        {{"--silent"}, {"--lang=cht"}, 1, "!!  喚醒後 3 秒內 %1 沒有任何回應"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        testing::RadiosimProcess sim(c.mood);
        ASSERT_FALSE(sim.path.empty());
        const QString report = folder.filePath("report.txt");
        QFile::remove(report);
        const Result run = Ctl(QStringList{"check", "--port", sim.Path(), "--report", report} + c.language);
        const std::string what = c.mood.join(' ').toStdString() + c.language.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << what << run.out << run.err;
        std::string expected = c.last;
        expected.replace(expected.find("%1"), 2, sim.path);
        EXPECT_EQ(LastLine(run.out).rfind(expected, 0), 0u) << what << "\n" << run.out;
        // The chosen port opens and nothing holds it.
        EXPECT_NE(run.out.find(sim.path + (c.language.isEmpty() ? " opens." : "")), std::string::npos) << run.out;
        QFile saved(report);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << what;
        EXPECT_EQ(saved.readAll().toStdString(), run.out) << what;
    }
}

// A radio that answers the check is left as it was: the session is ended at once.
TEST(CtlCheckTest, TheRadioIsLeftInItsNormalStateAfterTheCheck) {
    testing::RadiosimProcess sim;
    ASSERT_FALSE(sim.path.empty());
    EXPECT_EQ(Ctl({"check", "--port", sim.Path()}).status, 0);
    // Still out of programming mode: a read right after goes through from its wake-up.
    QTemporaryDir folder;
    const Result read = Ctl({"read", "--port", sim.Path(), "--output", folder.filePath("after.Kvf")});
    EXPECT_EQ(read.status, 0) << read.err;
}

TEST(CtlCheckTest, UsageErrorsAndAPortThatIsNotThere) {
    EXPECT_EQ(Ctl({"check", "--port", "COM1", "--port", "COM2"}).status, 2);
    EXPECT_EQ(Ctl({"check", "extra"}).status, 2);
    QTemporaryDir folder;
    const std::string missing = folder.filePath("no-such-device").toStdString();
    const Result run = Ctl({"check", "--port", QString::fromStdString(missing)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("!!  " + missing + " does not exist: plug the cable in, or choose the port it is on.\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(LastLine(run.out), "!!  No wake-up was sent: " + missing + " did not open.");
}

// A run that gets no answer says so and points to the check.
TEST(CtlCheckTest, AFailedRunPointsToTheCheck) {
    testing::RadiosimProcess sim({"--silent"});
    ASSERT_FALSE(sim.path.empty());
    QTemporaryDir folder;
    const Result read = Ctl({"read", "--port", sim.Path(), "--output", folder.filePath("x.Kvf")});
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("Communication failed\nz62ctl check can find out why.\n"), std::string::npos) << read.err;
}

}  // namespace
}  // namespace z62
