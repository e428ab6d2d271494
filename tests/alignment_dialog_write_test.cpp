// The alignment dialog's Write with an alignment the dialog would not take:
// the programming run says which values and sends nothing to the radio.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <random>
#include <vector>

#include "config/texts.h"
#include "service/adjustment_dlg.h"
#include "service_ui_bench.h"

namespace z62 {
namespace {

using testing::ModalOperator;
using testing::ServedRadio;

// Drives the alignment dialog end to end: a file of seeded random bytes is written to a temporary
// folder, opened through the dialog, and Write is then clicked against a served radio. The test
// expects one programming run that ends as a refused record, one message that lists the reasons,
// and the radio's calibration area unchanged byte for byte.
constexpr std::uint16_t kCalibrationAddress = 0x81D0;

TEST(AlignmentDialogWriteTest, AFileOfRandomBytesIsOpenedButItsWriteIsRefusedWithTheReasons) {
    ApplyLanguage(0, "");
    Workspace workspace;
    ResetAlignment(workspace.alignment, workspace.config.curBandMin, workspace.config.curBandMax);
    ModalOperator modal;
    ServedRadio radio;
    ASSERT_TRUE(radio.Serve(workspace));
    const std::uint8_t* calibration = radio.Radio().Memory(kCalibrationAddress);
    // A copy of the 112 calibration bytes is taken before Write and compared after it, which shows
    // that nothing reached the radio.
    const std::vector<std::uint8_t> before(calibration, calibration + 112);

    QTemporaryDir folder;
    const QString path = folder.filePath("noise.kvfa");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    std::mt19937 random(23);
    QByteArray noise(static_cast<qsizetype>(kAlignmentRecordSize), '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    file.write(noise);
    file.close();

    TAdjustmentDlg dialog(workspace, nullptr);
    dialog.show();
    // Replaces the file chooser, so Open loads the noise file without a modal dialog.
    dialog.askOpenFileName = [path] { return path; };
    dialog.bOpen->click();
    ASSERT_EQ(0, std::memcmp(AlignmentBytes(workspace.alignment), noise.constData(), kAlignmentRecordSize));
    dialog.bWrite->click();

    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].outcome, RunOutcome::RecordRefused);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(modal.messages[0].startsWith(
        "Nothing was written. The alignment holds values the alignment dialog does not accept:\n"))
        << modal.messages[0].toStdString();
    // Byte 149 takes only 0 or 1, so the seeded noise is expected to give this reason among the
    // others.
    EXPECT_TRUE(modal.messages[0].contains("(byte 149 of the file): outside 0 - 1")) << modal.messages[0].toStdString();
    EXPECT_EQ(std::vector<std::uint8_t>(calibration, calibration + 112), before);
}

}  // namespace
}  // namespace z62
