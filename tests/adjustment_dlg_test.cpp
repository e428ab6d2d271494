// The alignment dialog driven through its widgets: digit limits, commit on
// leaving, the aging frequency, the squelch rows, New, Open, Save and the radio runs.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <map>

#include "config/texts.h"
#include "service/adjustment_dlg.h"
#include "service/calibration.h"
#include "service_ui_bench.h"

namespace z62 {
namespace {

using testing::ModalOperator;
using testing::ServedRadio;
using testing::WithoutRadio;

// Where the tests place and read the calibration block in the served radio's memory, for both the
// read and the write runs.
constexpr std::uint16_t kCalibrationAddress = 0x81D0;

// Each test starts in language 0, with the alignment reset for the configured band and with no
// radio. Tests read back from modal the messages, questions and radio runs the dialog produced,
// and set modal.confirm to answer its questions.
class AdjustmentDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Language 0 gives the English texts that the message and caption checks compare against.
        ApplyLanguage(0, "");
        // Gives every test the same default record, such as the aging frequency shown as
        // "435.02500".
        ResetAlignment(workspace.alignment, workspace.config.curBandMin, workspace.config.curBandMax);
        WithoutRadio(workspace);
    }

    // The dialog as the user sees it: shown and active, so the focus moves for real.
    std::unique_ptr<TAdjustmentDlg> OpenDialog() {
        // The dialog has no parent, so the returned unique_ptr is its only owner.
        auto dialog = std::make_unique<TAdjustmentDlg>(workspace, nullptr);
        dialog->show();
        dialog->activateWindow();
        // Key clicks and Tab moves need an active window; otherwise focus changes, and the commits
        // they trigger, would not happen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // A missing name is recorded as a test failure, but null is still returned to the caller.
    QLineEdit* Editor(TAdjustmentDlg& dialog, const char* name) {
        auto* editor = dialog.findChild<QLineEdit*>(name);
        EXPECT_NE(editor, nullptr) << name;
        return editor;
    }

    // Replaces the editor's text by typing, as a user would; the focus stays.
    static void Type(QLineEdit* editor, const QString& keys) {
        // Selecting all and pressing Backspace empties the editor with keystrokes, so the editor's
        // key filtering sees every key just as it would from a user. No commit happens until
        // Leave.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, keys);
    }

    // Tab moves the focus on, and that focus change is what makes the dialog commit the editor's
    // text.
    static void Leave(QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Tab); }

    // Copies the whole raw record, kAlignmentRecordSize bytes, so two records can be compared with
    // == in one step.
    static std::vector<std::uint8_t> Bytes(const AlignmentRecord& record) {
        const std::uint8_t* bytes = AlignmentBytes(record);
        return {bytes, bytes + kAlignmentRecordSize};
    }

    // Every line edit's text keyed by object name, used to show that a run did not redraw any
    // editor.
    static std::map<QString, QString> EditorTexts(TAdjustmentDlg& dialog) {
        std::map<QString, QString> texts;
        for (QLineEdit* editor : dialog.findChildren<QLineEdit*>()) texts[editor->objectName()] = editor->text();
        return texts;
    }

    Workspace workspace;
    ModalOperator modal;
};

// Each case types into the editor and checks what remains: keys past the digit count and any
// non-digit are dropped. The aging editor admits one point and nine characters, so "1234567890"
// keeps "123456789".
TEST_F(AdjustmentDlgTest, TypingKeepsDigitsUpToTheEditorsLimit) {
    struct Case {
        const char* editor;
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {"ePinPian_W", "300", "30"},         // two digits
        {"eFreq_0_H", "2555", "255"},        // three digits
        {"eNoise_th", "81919", "8191"},      // four digits
        {"eVOX_L1", "1a-2.3 ", "123"},       // letters, signs, points and blanks are refused
        {"eFreq_Aging", "4a35.x1", "435.1"}, // the aging frequency takes a point
        {"eFreq_Aging", "435..5", "435.5"},  // but only one
        {"eFreq_Aging", "1234567890", "123456789"},
    };
    auto dialog = OpenDialog();
    for (const Case& c : cases) {
        QLineEdit* editor = Editor(*dialog, c.editor);
        Type(editor, c.keys);
        EXPECT_EQ(editor->text(), c.shown) << c.editor << " typed " << c.keys;
    }
}

// Each case types, leaves, then checks both the shown text and the stored field. The cases run in
// order on one dialog, and an out-of-range value snaps back to what the previous case left: "600"
// shows "0" after the empty entry stored 0, and "129" shows "520" after "520" was stored.
TEST_F(AdjustmentDlgTest, LeavingAnEditorStoresAValueInItsRangeAndSnapsBackAnyOther) {
    struct Case {
        const char* editor;
        const char* keys;
        const char* shown;
        std::function<int(const AlignmentRecord&)> field;
        int stored;
    };
    // Reads points[0].freqMhz as an int so that fields of different types compare the same way.
    const auto freq0 = [](const AlignmentRecord& r) { return static_cast<int>(r.points[0].freqMhz); };
    const Case cases[] = {
        {"eFreq_0", "", "0", freq0, 0},  // empty stores 0 although 0 is outside 130..520
        {"eFreq_0", "600", "0", freq0, 0},
        {"eFreq_0", "520", "520", freq0, 520},
        {"eFreq_0", "129", "520", freq0, 520},
        {"eCtcPinPian_W", "64", "4", [](const AlignmentRecord& r) { return static_cast<int>(r.ctcssDevWide); }, 4},
        {"ePga", "32", "1", [](const AlignmentRecord& r) { return static_cast<int>(r.pga); }, 1},
        {"ePga", "31", "31", [](const AlignmentRecord& r) { return static_cast<int>(r.pga); }, 31},
        {"eNoise_th", "8192", "650", [](const AlignmentRecord& r) { return static_cast<int>(r.noiseTh); }, 650},
        {"eRssi3_th", "8191", "8191", [](const AlignmentRecord& r) { return static_cast<int>(r.rssi3Th); }, 8191},
        {"eMicGainFine", "128", "15", [](const AlignmentRecord& r) { return static_cast<int>(r.micGainFine); }, 15},
        {"eBatt_L0_Tx", "255", "255", [](const AlignmentRecord& r) { return static_cast<int>(r.battTx[0]); }, 255},
        {"eSQL_L4", "", "0", [](const AlignmentRecord& r) { return static_cast<int>(r.sqLevel5); }, 0},
    };
    auto dialog = OpenDialog();
    for (const Case& c : cases) {
        QLineEdit* editor = Editor(*dialog, c.editor);
        Type(editor, c.keys);
        Leave(editor);
        EXPECT_EQ(editor->text(), c.shown) << c.editor << " typed " << c.keys;
        EXPECT_EQ(c.field(workspace.alignment), c.stored) << c.editor << " typed " << c.keys;
    }
    // Out-of-range digits are reverted silently, unlike the non-number paste test, which expects a
    // message box.
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(AdjustmentDlgTest, AValueLongerThanTheDigitLimitIsShownWholeAndKeptWhenTheFocusPasses) {
    workspace.alignment.devWide = 200;  // a radio's block carries 0..255 in a two-digit editor
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->ePinPian_W->text(), "200");
    // Focusing and leaving without typing must neither cut "200" to the two-digit limit nor snap
    // it back: the limit applies to typing, not to what is shown.
    dialog->ePinPian_W->setFocus();
    Leave(dialog->ePinPian_W);
    EXPECT_EQ(dialog->ePinPian_W->text(), "200");
    EXPECT_EQ(workspace.alignment.devWide, 200);
}

// The text is read in MHz and stored in Hz in agingFreq. Values are clamped to 100..600 MHz and
// shown with five decimals.
TEST_F(AdjustmentDlgTest, TheAgingFrequencyIsReadAsMHzAndKeptOnTheRadiosRangeAndGrid) {
    struct Case {
        const char* keys;
        const char* shown;
        std::uint32_t hz;
    };
    // 435.0123 MHz is 435012300 Hz, and 435012300 / 6250 truncates to 69601, giving 435006250.
    // 446005000 is not a multiple of 6250 but is 89201 × 5000, so it is kept as typed.
    const Case cases[] = {
        {"435.0125", "435.01250", 435012500},  // a multiple of 6.25 kHz
        {"435.0123", "435.00625", 435006250},  // truncated to the 6.25 kHz grid
        {"446.005", "446.00500", 446005000},   // a multiple of 5 kHz stays
        {"700", "600.00000", 600000000},
        {"50", "100.00000", 100000000},
        {"", "100.00000", 100000000},
        {"435..5", "435.50000", 435500000},
    };
    auto dialog = OpenDialog();
    // The default aging frequency from ResetAlignment, as shown before any edit.
    EXPECT_EQ(dialog->eFreq_Aging->text(), "435.02500");
    for (const Case& c : cases) {
        Type(dialog->eFreq_Aging, c.keys);
        Leave(dialog->eFreq_Aging);
        EXPECT_EQ(dialog->eFreq_Aging->text(), c.shown) << c.keys;
        EXPECT_EQ(workspace.alignment.agingFreq, c.hz) << c.keys;
    }
}

// Unlike typed keys, which are filtered, the pasted "4x" reaches the editor whole. Leaving then
// shows the not-a-number message, restores the editor's previous text and leaves every byte of the
// record unchanged.
TEST_F(AdjustmentDlgTest, APastedTextThatIsNotANumberShowsTheMessageAndKeepsTheField) {
    auto dialog = OpenDialog();
    const auto before = Bytes(workspace.alignment);
    for (QLineEdit* editor : {dialog->eFreq_1_H, dialog->eFreq_Aging}) {
        const QString shown = editor->text();
        dialog->activateWindow();  // back from the message box
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QApplication::clipboard()->setText("4x");
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // Asserting the paste first keeps a failed paste from passing as a rejected value.
        ASSERT_EQ(editor->text(), "4x") << "the paste did not arrive";
        Leave(editor);
        EXPECT_EQ(editor->text(), shown);
    }
    EXPECT_EQ(Bytes(workspace.alignment), before);
    ASSERT_EQ(modal.messages.size(), 2u);
    EXPECT_EQ(modal.messages[0], "'4x' is not a valid number.");
    EXPECT_EQ(modal.messages[1], "'4x' is not a valid number.");
}

// The buttons speak the chosen language.
TEST_F(AdjustmentDlgTest, TheButtonsFollowTheLanguage) {
    // Captions for the three languages, in the order Read, Write, New, Open, Save and the battery
    // button.
    struct Case {
        int language;
        std::vector<QString> captions;  // Read, Write, New, Open, Save, the battery
    };
    const Case cases[] = {
        {0, {"Read", "Write", "New", "Open", "Save", "Read battery voltage"}},
        {1, {"读取", "写入", "新建", "打开", "保存", "读取电池电压值"}},
        {2, {"讀取", "寫入", "新建", "打開", "保存", "讀取電池電壓值"}},
    };
    for (const Case& c : cases) {
        // The language is applied before the dialog is built, and a new dialog is built for each
        // language.
        ApplyLanguage(c.language, "");
        TAdjustmentDlg dialog(workspace, nullptr);
        const std::vector<QString> shown = {dialog.bRead->text(), dialog.bWrite->text(), dialog.bNew->text(),
                                            dialog.bOpen->text(), dialog.bSave->text(), dialog.Read1846Status->text()};
        EXPECT_EQ(shown, c.captions) << c.language;
        // Each caption must fit inside its button with 8 pixels to spare; the battery button is
        // left out of this width check.
        for (const QPushButton* button : {dialog.bRead, dialog.bWrite, dialog.bNew, dialog.bOpen, dialog.bSave})
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
                << c.language << " " << button->objectName().toStdString() << " fits its button";
    }
    // Restores English for anything that runs after this test in the same process.
    ApplyLanguage(0, "");
}

// Only the rows that fit the current band are shown, each labelled with its frequency in MHz.
// 400..480 MHz gives nine rows in 10 MHz steps, 136..174 MHz gives eight rows in 5 MHz steps
// starting at 135, and the full 130..520 MHz range gives thirteen rows.
TEST_F(AdjustmentDlgTest, TheSquelchRowsAreThoseOfTheCurrentBand) {
    struct Case {
        std::uint32_t bandMin, bandMax;
        std::vector<QString> labels;
    };
    const Case cases[] = {
        {400000000, 480000000, {"400", "410", "420", "430", "440", "450", "460", "470", "480"}},
        {136000000, 174000000, {"135", "140", "145", "150", "155", "160", "165", "170"}},
        {450000000, 520000000, {"450", "460", "470", "480", "490", "500", "510", "520"}},
        {130000000, 520000000,
         {"130", "135", "140", "145", "150", "155", "160", "165", "170", "200", "210", "220", "230"}},
    };
    for (const Case& c : cases) {
        workspace.config.curBandMin = c.bandMin;
        workspace.config.curBandMax = c.bandMax;
        TAdjustmentDlg dialog(workspace, nullptr);
        // Rows past the band's labels must be hidden with all five of their controls: the label,
        // the wide value and its up-down, and the narrow value and its up-down.
        for (int r = 0; r < kSquelchRowCount; ++r) {
            const bool exists = r < static_cast<int>(c.labels.size());
            const QWidget* controls[] = {dialog.eSQ_offset[r], dialog.sSQ_offset[r], dialog.udSQ_offset[r],
                                         dialog.sSQ_offset_nar[r], dialog.udSQ_offset_nar[r]};
            for (const QWidget* control : controls)
                EXPECT_EQ(control->isHidden(), !exists)
                    << c.bandMin << " row " << r << " " << control->objectName().toStdString();
            if (exists) {
                EXPECT_EQ(dialog.eSQ_offset[r]->text(), c.labels[r]) << c.bandMin << " row " << r;
            }
        }
    }
}

// Offsets outside the up-down range, as a file may bring them, are shown as text and kept as they
// are.
TEST_F(AdjustmentDlgTest, AnUpDownStoresItsPositionAndShowingAValueBeyondItsRangeDoesNotChangeIt) {
    workspace.alignment.sqOffsetWide[2] = 100;  // as a file may bring it
    workspace.alignment.sqOffsetNar[0] = -3;
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->sSQ_offset[2]->text(), "100");
    EXPECT_EQ(workspace.alignment.sqOffsetWide[2], 100);
    EXPECT_EQ(dialog->sSQ_offset_nar[0]->text(), "-3");

    // Row 3 starts at 0, and one step up stores 1 and redraws its text.
    dialog->udSQ_offset[3]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(workspace.alignment.sqOffsetWide[3], 1);
    EXPECT_EQ(dialog->sSQ_offset[3]->text(), "1");

    // The narrow up-down starts from the stored -3, so one step down gives -4.
    dialog->udSQ_offset_nar[0]->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(workspace.alignment.sqOffsetNar[0], -4);
    EXPECT_EQ(dialog->sSQ_offset_nar[0]->text(), "-4");

    // setValue stores -50 on its own. A further step down leaves -50, so -50 is the lowest value
    // the up-down allows.
    dialog->udSQ_offset_nar[8]->setValue(-50);
    dialog->udSQ_offset_nar[8]->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(workspace.alignment.sqOffsetNar[8], -50);
    EXPECT_EQ(workspace.alignment.sqOffsetWide[2], 100);
}

// New asks "Clear all data?" and resets the record only on a yes. The defaults are those of
// 400..480 MHz: points at 400, 440 and 480 MHz with high power 7, and two unused points at 0.
TEST_F(AdjustmentDlgTest, NewClearsTheRecordOnlyWhenConfirmed) {
    workspace.alignment.points[0].freqMhz = 410;
    workspace.alignment.points[1].powerHigh = 99;
    workspace.alignment.battTable[4] = 17;
    workspace.alignment.agingFreq = 446000000;
    auto dialog = OpenDialog();
    const auto edited = Bytes(workspace.alignment);

    // A refused question must leave both the bytes and the editors exactly as they were.
    modal.confirm = false;
    dialog->bNew->click();
    EXPECT_EQ(Bytes(workspace.alignment), edited);
    EXPECT_EQ(dialog->eFreq_0->text(), "410");

    modal.confirm = true;
    dialog->bNew->click();
    AlignmentRecord defaults{};
    ResetAlignment(defaults, 400000000, 480000000);
    EXPECT_EQ(Bytes(workspace.alignment), Bytes(defaults));
    const char* frequencies[] = {"400", "440", "480", "0", "0"};
    QLineEdit* frequencyEditors[] = {dialog->eFreq_0, dialog->eFreq_1, dialog->eFreq_2, dialog->eFreq_3, dialog->eFreq_4};
    QLineEdit* highEditors[] = {dialog->eFreq_0_H, dialog->eFreq_1_H, dialog->eFreq_2_H, dialog->eFreq_3_H,
                                dialog->eFreq_4_H};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(frequencyEditors[k]->text(), frequencies[k]) << k;
        EXPECT_EQ(highEditors[k]->text(), k < 3 ? "7" : "0") << k;
    }
    EXPECT_EQ(dialog->eFreq_Aging->text(), "435.02500");

    // One question is asked per click, so both the refused and the confirmed click count.
    ASSERT_EQ(modal.questions.size(), 2u);
    EXPECT_EQ(modal.questions[0], "Clear all data?");
}

// A 100-byte file is refused with a message giving both sizes. A file of exactly
// kAlignmentRecordSize bytes is taken in verbatim.
TEST_F(AdjustmentDlgTest, OpenTakesAWholeFileAndRefusesAShortOne) {
    QTemporaryDir folder;
    const auto writeFile = [&](const char* name, int size) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray content(size, '\0');
        // Byte values 0x80 + i wrap past 0xFF when cast to char; the check below wraps them the
        // same way through uint8_t.
        for (int i = 0; i < content.size(); ++i) content[i] = static_cast<char>(0x80 + i);
        file.write(content);
        return file.fileName();
    };
    const QString shortFile = writeFile("short.kvfa", 100);
    const QString wholeFile = writeFile("whole.kvfa", static_cast<int>(kAlignmentRecordSize));

    auto dialog = OpenDialog();
    const auto before = Bytes(workspace.alignment);
    dialog->askOpenFileName = [shortFile] { return shortFile; };
    dialog->bOpen->click();
    EXPECT_EQ(Bytes(workspace.alignment), before);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0], "Cannot read the file " + shortFile +
                                     ": it is not an alignment file: it holds 100 bytes, an alignment file holds 164 bytes");

    dialog->askOpenFileName = [wholeFile] { return wholeFile; };
    dialog->bOpen->click();
    // The dialog refreshes from the loaded bytes: bytes 0 and 1 read as a little-endian 16-bit
    // frequency give 0x8180 = 33152, and byte 2 gives the first point's high power, 0x82 = 130.
    const auto after = Bytes(workspace.alignment);
    for (std::size_t i = 0; i < kAlignmentRecordSize; ++i)
        EXPECT_EQ(after[i], static_cast<std::uint8_t>(0x80 + i)) << "byte " << i;
    // The dialog shows what was read.
    EXPECT_EQ(dialog->eFreq_0->text(), QString::number(0x80 | (0x81 << 8)));
    EXPECT_EQ(dialog->eFreq_0_H->text(), QString::number(0x82));
    EXPECT_EQ(modal.messages.size(), 1u);
}

// An empty file name means cancel and shows nothing. A path that cannot be opened gives a message
// with the file name and the system's error text.
TEST_F(AdjustmentDlgTest, OpenOfAFileThatCannotBeReadChangesNothingAndSaysSo) {
    auto dialog = OpenDialog();
    const auto before = Bytes(workspace.alignment);
    dialog->askOpenFileName = [] { return QString(); };  // the user cancelled
    dialog->bOpen->click();
    EXPECT_TRUE(modal.messages.empty());

    dialog->askOpenFileName = [] { return QString("/nonexistent/z62/missing.kvfa"); };
    dialog->bOpen->click();
    EXPECT_EQ(Bytes(workspace.alignment), before);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0], "Cannot read the file /nonexistent/z62/missing.kvfa: No such file or directory");
}

// The saved file must be exactly one record long and equal byte for byte to the record in the
// workspace.
TEST_F(AdjustmentDlgTest, SaveWritesTheRecordWithTheValueStillBeingTyped) {
    QTemporaryDir folder;
    const QString path = folder.filePath("aligned.kvfa");
    auto dialog = OpenDialog();
    dialog->askSaveFileName = [path] { return path; };
    Type(dialog->eFreq_2_L, "123");  // not left yet: the button stores it first
    // A real mouse click is used rather than click(), so the press goes through the widget as a
    // user's would.
    QTest::mouseClick(dialog->bSave, Qt::LeftButton);

    EXPECT_EQ(workspace.alignment.points[2].powerLow, 123);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    ASSERT_EQ(saved.size(), static_cast<qsizetype>(kAlignmentRecordSize));
    EXPECT_EQ(0, std::memcmp(saved.constData(), AlignmentBytes(workspace.alignment), kAlignmentRecordSize));
    EXPECT_TRUE(modal.messages.empty());
}

// Saving into a folder that does not exist gives one message that starts with the path, and leaves
// no file behind.
TEST_F(AdjustmentDlgTest, ASaveThatFailsIsReportedWithTheFileName) {
    auto dialog = OpenDialog();
    const QString path = "/nonexistent/z62/aligned.kvfa";
    dialog->askSaveFileName = [path] { return path; };
    dialog->bSave->click();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(modal.messages[0].startsWith("Cannot save the file " + path + ": ")) << modal.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// The radio's block is built from a different alignment and placed at the calibration address. The
// read must merge that block into the workspace record, log one successful alignment run and
// refresh the editors.
TEST_F(AdjustmentDlgTest, AnAlignmentReadTakesTheRadiosCalibrationAndShowsIt) {
    ServedRadio radio;
    ASSERT_TRUE(radio.Serve(workspace));
    // The radio holds another alignment than the program.
    AlignmentRecord inRadio{};
    ResetAlignment(inRadio, 136000000, 174000000);
    inRadio.points[0].powerHigh = 33;
    inRadio.noiseTh = 1234;
    inRadio.sqOffsetWide[1] = -7;
    inRadio.battWait[0] = 88;
    CalibrationBlock block{};
    CalibrationSnapshot snapshot;
    GetAdjustmentData(inRadio, block, snapshot);
    // Puts the encoded block straight into the served radio's memory, just as the radio would hold
    // it.
    std::memcpy(radio.Radio().Memory(kCalibrationAddress), block.data(), block.size());

    workspace.alignment.battTable[3] = 44;  // not in the radio's block: stays
    auto dialog = OpenDialog();
    // The expectation is built from the workspace's own record, so fields the block does not
    // carry, such as battTable[3], keep their values.
    AlignmentRecord expected = workspace.alignment;
    SetAdjustmentData(block.data(), expected);
    dialog->bRead->click();

    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].caption, "Read from radio");
    EXPECT_EQ(modal.runs[0].operation, OperationAlignment);
    EXPECT_EQ(modal.runs[0].direction, DirectionRead);
    ASSERT_EQ(modal.runs[0].outcome, RunOutcome::Success);
    EXPECT_EQ(Bytes(workspace.alignment), Bytes(expected));
    EXPECT_EQ(workspace.alignment.battTable[3], 44);
    EXPECT_EQ(dialog->eFreq_0->text(), "136");
    EXPECT_EQ(dialog->eFreq_0_H->text(), "33");
    EXPECT_EQ(dialog->eNoise_th->text(), "1234");
    EXPECT_EQ(dialog->eBatt_L0_Wait->text(), "88");
    EXPECT_EQ(dialog->sSQ_offset[1]->text(), "-7");
}

// Edits made through the editor and the up-down must reach the radio's memory encoded exactly as
// GetAdjustmentData encodes the record, and the write must not change the record.
TEST_F(AdjustmentDlgTest, AnAlignmentWriteSendsTheRecordAsEdited) {
    ServedRadio radio;
    ASSERT_TRUE(radio.Serve(workspace));
    auto dialog = OpenDialog();
    Type(dialog->eFreq_1_H, "99");
    Leave(dialog->eFreq_1_H);
    dialog->udSQ_offset_nar[4]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const auto before = Bytes(workspace.alignment);
    dialog->bWrite->click();

    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].caption, "Write to radio");
    EXPECT_EQ(modal.runs[0].operation, OperationAlignment);
    EXPECT_EQ(modal.runs[0].direction, DirectionWrite);
    ASSERT_EQ(modal.runs[0].outcome, RunOutcome::Success);
    CalibrationBlock expected{};
    CalibrationSnapshot snapshot;
    GetAdjustmentData(workspace.alignment, expected, snapshot);
    const std::uint8_t* written = radio.Radio().Memory(kCalibrationAddress);
    EXPECT_EQ(0, std::memcmp(written, expected.data(), expected.size()));
    // kPoints + kPointSize + 2 is the third byte of the second point, which holds the 99 typed
    // into eFreq_1_H.
    EXPECT_EQ(written[calibration_block::kPoints + calibration_block::kPointSize + 2], 99);
    EXPECT_EQ(written[calibration_block::kSqOffsetNar + 4], 1);
    // After one step up from 0, the narrow offset of row 4 is encoded as 1.
    EXPECT_EQ(Bytes(workspace.alignment), before);
}

// The chip status reply's first byte, 123, becomes the battery display. The record takes the reply
// as Set1846StatucData decodes it, while every editor, including the 77 just committed, keeps its
// text.
TEST_F(AdjustmentDlgTest, AChipStatusReadShowsTheBatteryAndLeavesTheEditorsAlone) {
    ServedRadio radio;
    ASSERT_TRUE(radio.Serve(workspace));
    radio.Radio().SetChipStatus({123, 45, 67, 0xA8, 0, 0x80, 0x80, 0, 9, 1, 2});
    workspace.alignment.chipStatus.statPkdetRssi = 5;
    auto dialog = OpenDialog();
    Type(dialog->eVOX_L9, "77");
    Leave(dialog->eVOX_L9);
    const auto texts = EditorTexts(*dialog);
    AlignmentRecord expected = workspace.alignment;
    const std::uint8_t reply[11] = {123, 45, 67, 0xA8, 0, 0x80, 0x80, 0, 9, 1, 2};
    Set1846StatucData(expected, reply);
    dialog->Read1846Status->click();

    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].caption, "Read from radio");
    EXPECT_EQ(modal.runs[0].operation, OperationChipStatus);
    ASSERT_EQ(modal.runs[0].outcome, RunOutcome::Success);
    EXPECT_EQ(modal.messages, std::vector<QString>{"SUCCESS"});
    EXPECT_EQ(dialog->sCurBatt->text(), "123");
    EXPECT_EQ(Bytes(workspace.alignment), Bytes(expected));
    // Compares every editor's text with the snapshot taken before the run, to show the editors
    // were not redrawn.
    EXPECT_EQ(EditorTexts(*dialog), texts);
}

// With no radio served, both runs fail with CommunicationFailed, one message is shown per failure,
// and the record stays as it was.
TEST_F(AdjustmentDlgTest, AFailedRunLeavesTheRecordAndTheDialogAsTheyWere) {
    auto dialog = OpenDialog();
    workspace.alignment.chipStatus.statBattery = 9;  // unseen until a refresh
    const auto before = Bytes(workspace.alignment);
    for (QPushButton* button : {dialog->bRead, dialog->Read1846Status}) {
        button->click();
        EXPECT_EQ(Bytes(workspace.alignment), before);
        // statBattery was set to 9 in the record but is never shown, because a failed run does not
        // refresh the battery display.
        EXPECT_EQ(dialog->sCurBatt->text(), "0");
    }
    ASSERT_EQ(modal.runs.size(), 2u);
    for (const ModalOperator::Run& run : modal.runs) EXPECT_EQ(run.outcome, RunOutcome::CommunicationFailed);
    EXPECT_EQ(modal.messages.size(), 2u);
}

}  // namespace
}  // namespace z62
