// The safety around a write on the simulated clock: the backup of what the
// radio held, the read-back of every block written, and the check of the
// configuration before the port is opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "config/config_file.h"
#include "environment_variable.h"
#include "link_bench.h"
#include "sim/demo_memory.h"
#include "sim/factory_memory.h"
#include "temp_folder.h"

namespace z62 {
namespace {

using testing::Blocks;
using testing::kHandshake;
using testing::LinkBench;
using testing::operator+;
using testing::PutChannel;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector, because
// the failed stream's iterator already equals the end iterator.
std::vector<std::uint8_t> BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A bench with the demo radio, both safeties on and the backups in a folder of the test's own.
struct SafeBench : LinkBench {
    // The folder member is constructed before this body runs, so its path is ready to serve as the
    // backup folder; 'B' is the variant when none is given.
    explicit SafeBench(char variant = 'B') : LinkBench(variant) {
        LoadDemoMemory(radio);
        radio.SetVariant(variant);
        config.backupBeforeWrite = true;
        config.verifyAfterWrite = true;
        config.backupFolder = folder.path().string();
    }
    // Another configuration than the radio's.
    void TakeOtherConfiguration() {
        // Resets first so that only these values differ from the demo radio's memory: channel 12
        // at 462562500 Hz and sql 2, both checked after writes and previews.
        ResetConfig(config);
        PutChannel(config, 3, 440000000);
        PutChannel(config, 12, 462562500);
        config.record.sql = 2;
    }
    testing::TempFolder folder;
};

TEST(WriteSafetyTest, TheBackupIsTheFileAReadMadeJustBefore) {
    // The same backup checks run for both variants the bench can simulate.
    for (char variant : {'B', 'S'}) {
        SafeBench bench(variant);
        ASSERT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::Success);
        // A copy is taken now, because TakeOtherConfiguration below overwrites bench.config, and
        // the backup must match what this read got.
        ConfigState readNow = bench.config;
        const std::vector<std::uint8_t> readFile = ConfigFileBytes(readNow);

        bench.TakeOtherConfiguration();
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success) << bench.engine.EndMessage();
        // The name is built from the simulated clock's time and the port, with the configuration
        // file's extension; the first backup of that second has no suffix.
        const std::filesystem::path first = bench.folder / "2017-05-06_070800_COM1.Kvf";
        EXPECT_EQ(bench.engine.BackupFile(), first);
        EXPECT_EQ(BytesOf(first), readFile) << variant;
        // A successful write reports the backup's full path on the line after SUCCESS.
        EXPECT_EQ(bench.view.messages.back(), "SUCCESS\nBackup of the radio: " + first.string());

        // A second write in the same second keeps the first backup and saves what the radio held then.
        ConfigState written = bench.config;
        // Filled from the second backup below, to show which memory the radio held before the
        // second write.
        ConfigState radioNow;
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
        // The clock has not moved, so the name of the first backup is taken and this one gets the
        // _2 suffix rather than overwriting it.
        const std::filesystem::path second = bench.folder / "2017-05-06_070800_COM1_2.Kvf";
        EXPECT_EQ(bench.engine.BackupFile(), second);
        EXPECT_EQ(BytesOf(first), readFile);
        ASSERT_TRUE(LoadConfigFile(second, radioNow));
        // The second backup holds what the first write stored: the other configuration's channel
        // 12 and sql 2, not the demo radio's values.
        EXPECT_EQ(radioNow.record.chInfor[12].rxFreq, written.record.chInfor[12].rxFreq);
        EXPECT_EQ(radioNow.record.sql, 2);
    }
}

TEST(WriteSafetyTest, AConfigurationWriteBacksUpThenWritesThenReadsBack) {
    SafeBench bench('S');
    bench.TakeOtherConfiguration();
    ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
    // The read-back asks again for exactly the settings and channel blocks that were written, and
    // not for the calibration.
    const auto read = Blocks('R', 0x4000, 3) + Blocks('R', 0x8080, 21);
    // The order is handshake, then the backup's reads (settings, channels, calibration), then the
    // writes, then the read-back.
    EXPECT_EQ(bench.RequestLog(), kHandshake + read + Blocks('R', 0x81D0, 7) + Blocks('W', 0x4000, 3) +
                                      Blocks('W', 0x8080, 21) + read);
    // The radio's session is ended once, after the read-back and not between the steps.
    EXPECT_EQ(bench.radio.Endings(), 1);
    // Progress reaches 100 during the run and is set back to 0 when it ends.
    EXPECT_EQ(bench.view.progress.back(), 0);  // full, then back to nothing as the run ends
    EXPECT_EQ(*std::max_element(bench.view.progress.begin(), bench.view.progress.end()), 100);
}

TEST(WriteSafetyTest, AnAlignmentWriteBacksUpTheCalibrationAsAnAlignmentReadSavesIt) {
    SafeBench bench('B');
    ASSERT_EQ(bench.Run(OperationAlignment, DirectionRead), RunOutcome::Success);
    // The alignment backup holds the raw record bytes, kAlignmentRecordSize of them, which is what
    // an alignment read saves.
    const std::uint8_t* record = AlignmentBytes(bench.alignment);
    const std::vector<std::uint8_t> readFile(record, record + kAlignmentRecordSize);

    // Flipping bits of one stored value makes the write differ from what the radio holds, so the
    // backup and the write can be told apart.
    bench.alignment.points[2].powerHigh ^= 0x11;
    ASSERT_EQ(bench.Run(OperationAlignment, DirectionWrite), RunOutcome::Success) << bench.engine.EndMessage();
    // An alignment backup has its own extension, next to the configuration's .Kvf.
    const std::filesystem::path backup = bench.folder / "2017-05-06_070800_COM1.kvfa";
    EXPECT_EQ(bench.engine.BackupFile(), backup);
    EXPECT_EQ(BytesOf(backup), readFile);
    // An alignment write reads and rewrites the calibration (7 blocks at 0x81D0) and then the
    // channels (21 blocks at 0x8080), then reads back both.
    EXPECT_EQ(bench.RequestLog(), kHandshake + Blocks('R', 0x81D0, 7) + Blocks('W', 0x81D0, 7) +
                                      Blocks('R', 0x8080, 21) + Blocks('W', 0x8080, 21) + Blocks('R', 0x81D0, 7) +
                                      Blocks('R', 0x8080, 21));
}

TEST(WriteSafetyTest, ABackupThatCannotBeSavedStopsTheWriteBeforeAnyBlock) {
    // Both kinds of write must refuse in the same way when the backup cannot be saved.
    for (int operation : {OperationConfig, OperationAlignment}) {
        SafeBench bench('B');
        bench.TakeOtherConfiguration();
        // A plain file is made here, so that the backup folder below it cannot be created and
        // saving the backup fails.
        std::ofstream(bench.folder / "file") << "x";
        const std::filesystem::path folder = bench.folder / "file" / "backups";
        bench.config.backupFolder = folder.string();
        const auto before = bench.radio.MemoryImage();

        EXPECT_EQ(bench.Run(operation, DirectionWrite), RunOutcome::BackupFailed);
        // The first character of each logged request is its command, so only reads (the backup's)
        // may appear.
        for (const std::string& request : bench.RequestLog()) EXPECT_EQ(request[0], 'R') << request;
        EXPECT_EQ(bench.radio.MemoryImage(), before);
        // Even a refused write ends the radio's session once.
        EXPECT_EQ(bench.radio.Endings(), 1);
        // The text after the folder is the system's error for a path that goes through a plain
        // file.
        EXPECT_EQ(bench.view.messages.back(), "Nothing was written: the radio's backup cannot be saved in " +
                                                  folder.string() + ": Not a directory");
        // No backup name is reported when none was saved.
        EXPECT_TRUE(bench.engine.BackupFile().empty());
    }
}

TEST(WriteSafetyTest, TheReadBackCatchesABlockTheRadioStoredWrongAndNamesItsPart) {
    struct Case {
        int operation;
        // Counted from 1, in the order write requests reach the radio.
        int corruptWrite;  // the radio's k-th write request; its first byte is stored wrong
        std::uint16_t address;
        const char* part;
        // Password and identity writes keep no backup, so their message carries no restore line.
        bool backup;
    };
    // Blocks are 0x10 apart: writes 1 to 3 are settings at 0x4000, 0x4010 and 0x4020, and write 4
    // is 0x8080, so write 12 is 0x8080 + 8 * 0x10 = 0x8100.
    const Case cases[] = {
        {OperationConfig, 1, 0x4000, "the programming date", true},
        {OperationConfig, 3, 0x4020, "the band", true},
        {OperationConfig, 5, 0x8090, "channel 1", true},   // settings 0x4000..0x4020, then channels
        {OperationConfig, 12, 0x8100, "channel 7", true},  // an empty channel's record too
        {OperationAlignment, 2, 0x81E0, "the calibration", true},
        {OperationAlignment, 9, 0x8090, "channel 1", true},  // the channels rewritten after the calibration
        {OperationPassword, 1, 0x4040, "the radio's password", false},
        {OperationCustomId, 1, 0x4050, "the radio's identity", false},
    };
    // For alignment, writes 1 to 7 are the calibration from 0x81D0, so write 2 is 0x81E0; write 8
    // is 0x8080, so write 9 is 0x8090.
    for (const Case& c : cases) {
        SafeBench bench('B');
        bench.TakeOtherConfiguration();
        bench.radio.faults().corruptWrite = c.corruptWrite;
        EXPECT_EQ(bench.Run(c.operation, DirectionWrite), RunOutcome::VerifyFailed) << c.operation;
        EXPECT_EQ(bench.engine.DifferingAddress(), c.address) << c.operation;
        // Eight bytes hold "0x", four hex digits and the terminating null.
        char address[8];
        std::snprintf(address, sizeof address, "0x%04X", unsigned{c.address});
        std::string expected =
            std::string("The radio does not hold what was written: ") + c.part + " (block " + address + ").";
        // When a backup was kept, the message adds a line naming it, so the user can restore the
        // radio from it.
        if (c.backup) {
            ASSERT_FALSE(bench.engine.BackupFile().empty());
            expected += "\nRestore the radio from the backup " + bench.engine.BackupFile().string() + ".";
        }
        EXPECT_EQ(bench.view.messages.back(), expected);
        EXPECT_EQ(bench.radio.Endings(), 1);

        // The same radio without the fault passes the check.
        SafeBench sound('B');
        sound.TakeOtherConfiguration();
        EXPECT_EQ(sound.Run(c.operation, DirectionWrite), RunOutcome::Success) << c.operation;
    }
}

TEST(WriteSafetyTest, TheReadBackNamesTheChannelInTheChosenLanguage) {
    const std::pair<int, const char*> languages[] = {
        {1, "对讲机中的数据与写入的不一致：信道 7（数据块 0x8100）。"},
        {2, "對講機中的數據與寫入的不一致：信道 7（數據塊 0x8100）。"},
    };
    for (const auto& [language, expected] : languages) {
        SafeBench bench('S');
        // Backups are off, so the end message is the mismatch sentence alone, with no restore line
        // to compare.
        bench.config.backupBeforeWrite = false;
        bench.TakeOtherConfiguration();
        ApplyLanguage(language, "");
        // Write 12 is the block at 0x8100, which the message names as channel 7, as in the cases
        // of the test above.
        bench.radio.faults().corruptWrite = 12;
        EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::VerifyFailed);
        // The language is reset before the check, so a failing expectation does not leave later
        // tests in another language; EndMessage keeps the text built during the run.
        ApplyLanguage(0, "");
        EXPECT_EQ(bench.engine.EndMessage(), expected);
    }
}

// A write's success names its backup, or says that none was kept.
TEST(WriteSafetyTest, ASuccessSaysWhetherABackupWasKept) {
    for (int operation : {int{OperationConfig}, int{OperationAlignment}}) {
        for (bool backup : {true, false}) {
            SafeBench bench('S');
            bench.config.backupBeforeWrite = backup;
            bench.TakeOtherConfiguration();
            ASSERT_EQ(bench.Run(operation, DirectionWrite), RunOutcome::Success) << operation;
            const std::string& message = bench.view.messages.back();
            // The find is case-sensitive, so the "No backup of the radio" sentence does not also
            // match the "Backup of the radio" check on the next line.
            const bool saysNoBackup = message.find("No backup of the radio was kept before this write") != std::string::npos;
            EXPECT_EQ(saysNoBackup, !backup) << message;
            EXPECT_EQ(message.find("Backup of the radio") != std::string::npos, backup) << message;
        }
    }
    // A read keeps no backup and says nothing of one.
    SafeBench read('S');
    read.config.backupBeforeWrite = false;
    ASSERT_EQ(read.Run(OperationConfig, DirectionRead), RunOutcome::Success);
    // A lowercase "backup" must not appear at all in a read's message.
    EXPECT_EQ(read.view.messages.back().find("backup"), std::string::npos) << read.view.messages.back();
}

// Counts the write requests in the radio's log; each comparison adds 0 or 1.
std::size_t WriteRequests(const SimRadio& radio) {
    std::size_t count = 0;
    for (const auto& request : radio.Requests()) count += request.command == 'W';
    return count;
}

// A write that ends early says what the radio holds: nothing new before the
// first block was sent, else possibly a part, with the backup to restore from.
TEST(WriteSafetyTest, AWriteThatEndsEarlySaysWhatTheRadioHolds) {
    // The 3, 21 and 7 match the backup's block reads seen in the request logs above, so that sum
    // plus 3 lets the radio answer through the backup and three write blocks.
    const int handshakeAndBackup = 2 + 3 + 21 + 7;
    struct Case {
        const char* what;
        int repliesBeforeSilence;
        // Used only with the stop cases, where repliesBeforeSilence is -1 and the radio keeps
        // replying.
        std::size_t stopAfterWrites;  // 0: the radio goes silent instead
        RunOutcome outcome;
        bool partly;
    };
    const Case cases[] = {
        {"silent during the backup", 10, 0, RunOutcome::CommunicationFailed, false},
        {"silent after three blocks", handshakeAndBackup + 3, 0, RunOutcome::CommunicationFailed, true},
        {"stopped during the backup", -1, 0, RunOutcome::Cancelled, false},
        {"stopped after three blocks", -1, 3, RunOutcome::Cancelled, true},
    };
    for (const Case& c : cases) {
        SafeBench bench('B');
        bench.TakeOtherConfiguration();
        // After the given number of replies the radio stays silent for 1000 requests, enough for
        // this run to end in a communication failure.
        if (c.repliesBeforeSilence > 0) {
            bench.radio.faults().dropRepliesAfter = c.repliesBeforeSilence;
            bench.radio.faults().dropReplies = 1000;
        }
        const auto before = bench.radio.MemoryImage();
        // The log is cleared so that only this run's requests are counted below.
        bench.radio.ClearLog();
        // The run is driven by hand rather than with Run, so that a stop can be requested in the
        // middle of it.
        bench.engine.SetOperation(OperationConfig, DirectionWrite);
        bench.engine.ProgramStartClick();
        if (c.repliesBeforeSilence < 0) {
            // Stop as the user would, at a moment of the run: within the backup, or once blocks are written.
            const auto reached = [&] {
                // Eight requests fall within the backup's reads, long before the first write;
                // otherwise the test waits for the wanted number of writes.
                return c.stopAfterWrites == 0 ? bench.radio.Requests().size() >= 8
                                              : WriteRequests(bench.radio) >= c.stopAfterWrites;
            };
            while (!bench.engine.Finished() && !reached()) bench.clock.RunUntil(bench.engine, bench.clock.NowMs() + 5);
            // The run must still be going, or the stop would test nothing.
            ASSERT_FALSE(bench.engine.Finished()) << c.what;
            bench.engine.RequestStop();
        }
        bench.clock.RunUntilFinished(bench.engine);
        EXPECT_EQ(bench.engine.Outcome(), c.outcome) << c.what;
        const std::string& message = bench.view.messages.back();
        const std::string backup = bench.engine.BackupFile().string();
        if (c.partly) {
            EXPECT_NE(message.find("the radio may hold part of the new configuration"), std::string::npos) << message;
            ASSERT_FALSE(backup.empty()) << c.what;
            // The message gives the backup's path and the z62ctl command line that writes it back
            // to the radio.
            EXPECT_NE(message.find("Restore the radio from the backup, or write again.\nThe backup: " + backup +
                                   "\nThe command that restores it:\nz62ctl write " + backup),
                      std::string::npos)
                << message;
            // Three blocks reached the radio, so its memory now differs from before.
            EXPECT_NE(bench.radio.MemoryImage(), before) << c.what;
        } else {
            EXPECT_NE(message.find("Nothing was written to the radio."), std::string::npos) << message;
            EXPECT_EQ(WriteRequests(bench.radio), 0u) << c.what;
            EXPECT_EQ(bench.radio.MemoryImage(), before) << c.what;
        }
        if (c.outcome == RunOutcome::Cancelled) {
            // rfind with position 0 checks that the message begins with this sentence.
            EXPECT_EQ(message.rfind("The run was stopped.", 0), 0u) << message;
            EXPECT_EQ(bench.radio.Endings(), 1) << c.what << ": the session is ended";
            // A stop during the write lets the block on its way be stored whole, and sends no other.
            if (c.partly) {
                // Exactly the writes counted at the stop are stored; no block is sent after the
                // stop.
                EXPECT_EQ(WriteRequests(bench.radio), c.stopAfterWrites) << c.what;
            }
        }
    }
}

// A missing folder counts as empty, because directory_iterator throws on a path that does not
// exist.
std::size_t FilesIn(const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) return 0;
    // Counts the folder's entries from the iterator to the default-constructed end iterator.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The preview of a write reads what the backup reads, keeps the backup, ends
// the session and writes nothing; it hands over what the radio holds.
TEST(WritePreviewTest, ThePreviewReadsAndBacksUpAndWritesNothing) {
    // The preview must behave the same with backups on and off; only the backup file differs.
    for (bool backups : {true, false}) {
        SafeBench bench('S');
        bench.config.backupBeforeWrite = backups;
        bench.TakeOtherConfiguration();
        const auto before = bench.radio.MemoryImage();
        bench.engine.SetPreview(true);
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success) << bench.engine.EndMessage();

        // The preview reads only settings and channels, not the calibration, and sends no write.
        EXPECT_EQ(bench.RequestLog(), kHandshake + Blocks('R', 0x4000, 3) + Blocks('R', 0x8080, 21));
        EXPECT_EQ(bench.radio.Endings(), 1) << "the session is ended";
        EXPECT_EQ(bench.radio.MemoryImage(), before);
        // The preview shows no message; the caller shows the differences instead.
        EXPECT_TRUE(bench.view.messages.empty()) << "the differences follow, not a message";
        EXPECT_EQ(bench.view.closes, 1);
        EXPECT_EQ(*std::max_element(bench.view.progress.begin(), bench.view.progress.end()), 100);

        const PreviewRead& read = bench.engine.Preview();
        EXPECT_EQ(read.variant, RadioVariant::S);
        EXPECT_EQ(read.port, "COM1");
        // The demo radio's own value, not the 440000000 Hz the window's configuration holds, shows
        // that the preview hands over the radio's memory.
        EXPECT_EQ(read.radio.record.chInfor[3].rxFreq, 439125000u) << "the demo radio's channel 3";
        EXPECT_EQ(read.radio.record.sql, 3);
        EXPECT_EQ(read.backupFile, bench.engine.BackupFile());
        if (backups) {
            ASSERT_FALSE(read.backupFile.empty());
            ConfigState radio = read.radio;
            EXPECT_EQ(BytesOf(read.backupFile), ConfigFileBytes(radio));
            // With a backup, the end message names the file without a SUCCESS line.
            EXPECT_EQ(bench.engine.EndMessage(), "Backup of the radio: " + read.backupFile.string());
        } else {
            EXPECT_TRUE(read.backupFile.empty());
            // Without backups no file is written at all.
            EXPECT_EQ(FilesIn(bench.folder.path()), 0u);
        }
        // The window's configuration is left as it was.
        EXPECT_EQ(bench.config.record.sql, 2);
    }
}

TEST(WritePreviewTest, TheWriteAfterThePreviewChecksTheRadioAndKeepsOneBackup) {
    for (bool backups : {true, false}) {
        SafeBench bench('B');
        bench.config.backupBeforeWrite = backups;
        bench.TakeOtherConfiguration();
        bench.engine.SetPreview(true);
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
        // Copied, since the next run replaces what the engine holds.
        const PreviewRead read = bench.engine.Preview();

        bench.engine.SetPreview(false);
        // The write first compares the radio with this preview read and writes only if they match.
        bench.engine.SetExpectedRadio(read);
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success) << bench.engine.EndMessage();
        const auto settingsAndChannels = Blocks('R', 0x4000, 3) + Blocks('R', 0x8080, 21);
        // The check reads the same blocks a backup reads, then writes, then reads back settings
        // and channels.
        EXPECT_EQ(bench.RequestLog(), kHandshake + settingsAndChannels + Blocks('R', 0x81D0, 7) +
                                          Blocks('W', 0x4000, 3) + Blocks('W', 0x8080, 21) + settingsAndChannels);
        // The preview's backup is reused, not made again.
        EXPECT_EQ(bench.engine.BackupFile(), read.backupFile);
        // With backups off the folder stays empty; with them on it holds only the preview's file.
        EXPECT_EQ(FilesIn(bench.folder.path()), backups ? 1u : 0u) << "no second backup";
        EXPECT_EQ(bench.view.messages.back(),
                  backups ? "SUCCESS\nBackup of the radio: " + read.backupFile.string()
                          : std::string("SUCCESS\nNo backup of the radio was kept before this write: backups before "
                                        "writing are switched off."));
        // A fresh bench reads the written memory image to show that channel 12 was stored.
        SafeBench reader('B');
        reader.radio.MemoryImage() = bench.radio.MemoryImage();
        ASSERT_EQ(reader.Run(OperationConfig, DirectionRead), RunOutcome::Success);
        EXPECT_EQ(reader.config.record.chInfor[12].rxFreq, 462562500u);
    }
}

TEST(WritePreviewTest, ARadioThatChangedAfterThePreviewIsNotWritten) {
    struct Case {
        const char* what;
        std::function<void(SafeBench&, SimRadio&)> change;
    };
    const Case cases[] = {
        {"another radio of the same kind", [](SafeBench& bench, SimRadio& other) { bench.port.Connect(1, &other); }},
        {"another variant with the same memory",
         [](SafeBench& bench, SimRadio& other) {
             other.MemoryImage() = bench.radio.MemoryImage();
             other.SetVariant('S');
             bench.port.Connect(1, &other);
         }},
        {"one channel byte changed on the radio",
         [](SafeBench& bench, SimRadio&) { bench.radio.MemoryImage()[0x4080 + 21 * 4 + 2] ^= 0x10; }},
        {"one option changed on the radio",
         [](SafeBench& bench, SimRadio&) { bench.radio.MemoryImage()[0x000D] ^= 0x01; }},
    };
    for (const Case& c : cases) {
        SafeBench bench('B');
        bench.TakeOtherConfiguration();
        bench.engine.SetPreview(true);
        ASSERT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::Success);
        bench.engine.SetPreview(false);
        bench.engine.SetExpectedRadio(bench.engine.Preview());

        SimRadio other('B');
        LoadFactoryMemory(other);
        c.change(bench, other);
        SimRadio& target = bench.port.LineOf(1).radio == &other ? other : bench.radio;
        const auto before = target.MemoryImage();
        target.ClearLog();
        bench.engine.SetOperation(OperationConfig, DirectionWrite);
        bench.engine.ProgramStartClick();
        bench.clock.RunUntilFinished(bench.engine);

        EXPECT_EQ(bench.engine.Outcome(), RunOutcome::RadioChanged) << c.what;
        EXPECT_EQ(WriteRequests(target), 0u) << c.what;
        EXPECT_EQ(target.MemoryImage(), before) << c.what;
        EXPECT_EQ(target.Endings(), 1) << c.what << ": the session is ended";
        // The preview's own backup is the one file; the refused write saves no other.
        EXPECT_EQ(FilesIn(bench.folder.path()), 1u) << c.what << ": only the preview's backup";
        EXPECT_EQ(bench.view.messages.back(),
                  "The radio no longer holds what the preview read (another radio was plugged in, or the radio was "
                  "changed since): nothing was written. Write again to see the changes on this radio.")
            << c.what;
    }
}

TEST(WriteSafetyTest, AConfigurationTheRadioCannotHoldIsRefusedBeforeThePortOpens) {
    SafeBench bench('B');
    bench.TakeOtherConfiguration();
    // PutChannel sets both RX and TX, which is why each bad channel is listed twice.
    PutChannel(bench.config, 2, 650000000);   // above what the radio holds
    // 446003000 Hz leaves 3000 Hz over a multiple of 5 kHz, and 446003000 / 6250 = 71360.48 is not
    // a whole number, so it is off both grids.
    PutChannel(bench.config, 4, 446003000);   // off the channel grid
    bench.config.record.chInfor[4].rxToneType = ToneCtcss;
    // Tones are stored in tenths of a hertz; the message prints 300 as 30.0.
    bench.config.record.chInfor[4].rxTone = 300;  // 30.0 Hz: the tone editor does not take it
    bench.config.record.tot = 20;             // no entry of the list stores 20
    const auto before = bench.radio.MemoryImage();

    // The check runs before the port opens: no open, no wake-up and no request reach the radio.
    EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::RecordRefused);
    EXPECT_EQ(bench.port.OpenNumber(), 0);
    EXPECT_EQ(bench.radio.WakeUps(), 0);
    EXPECT_TRUE(bench.radio.Requests().empty());
    EXPECT_EQ(bench.radio.MemoryImage(), before);
    // Every fault is listed, not only the first one found.
    EXPECT_EQ(bench.view.messages.back(),
              "Nothing was written. The radio cannot hold these values:\n"
              "Channel 2, RX Freq. 650.00000: outside what the radio can hold (100 - 600 MHz)\n"
              "Channel 2, TX Freq. 650.00000: outside what the radio can hold (100 - 600 MHz)\n"
              "Channel 4, RX Freq. 446.00300: not on the 5 kHz or 6.25 kHz channel grid\n"
              "Channel 4, TX Freq. 446.00300: not on the 5 kHz or 6.25 kHz channel grid\n"
              "Channel 4, QT/DQT Dec 30.0: not a tone the tone editor accepts\n"
              "Optional Features, TOT(S) 20: not one of the list's entries");
}

TEST(WriteSafetyTest, AnAlignmentTheDialogWouldNotTakeIsRefusedBeforeThePortOpens) {
    SafeBench bench('B');
    bench.alignment.chipXtal = 7;         // the crystal list holds 0 and 1
    // The message reports index 2 as "3", counting entries from 1.
    bench.alignment.sqOffsetWide[2] = 90;  // the up-downs go from -50 to +50
    const auto before = bench.radio.MemoryImage();

    EXPECT_EQ(bench.Run(OperationAlignment, DirectionWrite), RunOutcome::RecordRefused);
    EXPECT_EQ(bench.port.OpenNumber(), 0);
    EXPECT_EQ(bench.radio.WakeUps(), 0);
    EXPECT_TRUE(bench.radio.Requests().empty());
    EXPECT_EQ(bench.radio.MemoryImage(), before);
    // A refused alignment keeps no backup, because nothing was read.
    EXPECT_TRUE(bench.engine.BackupFile().empty());
    EXPECT_EQ(bench.view.messages.back(),
              "Nothing was written. The alignment holds values the alignment dialog does not accept:\n"
              "SQ偏差 宽带 3 90 (byte 109 of the file): outside -50 - 50\n"
              "chipXtal 7 (byte 149 of the file): outside 0 - 1");

    // The same alignment within the dialog's ranges is written; a read is never checked.
    bench.alignment.chipXtal = 0;
    // -50 is at the edge of the range and is accepted.
    bench.alignment.sqOffsetWide[2] = -50;
    EXPECT_EQ(bench.Run(OperationAlignment, DirectionWrite), RunOutcome::Success) << bench.engine.EndMessage();
    // An out-of-range value in the alignment does not stop a read.
    bench.alignment.chipXtal = 7;
    EXPECT_EQ(bench.Run(OperationAlignment, DirectionRead), RunOutcome::Success);
}

// A channel outside the file's band is asked about before the port opens: Write
// writes it as it is, Cancel ends the run with nothing written and no backup.
TEST(WriteSafetyTest, AChannelOutsideTheFilesBandIsAskedAboutBeforeTheWrite) {
    const std::string warning =
        "These channels are outside the file's band; they are written as they are:\n"
        "Channel 7, RX Freq. 145.50000: outside the file's band 400 - 480 MHz";
    for (const bool write : {true, false}) {
        SCOPED_TRACE(write ? "Write" : "Cancel");
        SafeBench bench('B');
        bench.TakeOtherConfiguration();
        PutChannel(bench.config, 7, 145500000);  // the band is 400 - 480 MHz
        // With no transmit frequency only the RX line appears in the warning.
        bench.config.record.chInfor[7].txFreq = 0;  // receive only: no transmit frequency to check
        // The test view answers the question with Write or Cancel as set here.
        bench.view.writeWhenAsked = write;
        const auto before = bench.radio.MemoryImage();
        const RunOutcome outcome = bench.Run(OperationConfig, DirectionWrite);
        // The question is asked exactly once in both cases, before anything else happens.
        EXPECT_EQ(bench.view.questions, std::vector<std::string>{warning});
        if (!write) {
            EXPECT_EQ(outcome, RunOutcome::Cancelled);
            EXPECT_EQ(bench.port.OpenNumber(), 0) << "the port is never opened";
            EXPECT_TRUE(bench.radio.Requests().empty());
            EXPECT_EQ(bench.radio.MemoryImage(), before);
            EXPECT_TRUE(bench.engine.BackupFile().empty());
            // On Cancel the only message is this one, and the view is closed once.
            EXPECT_EQ(bench.view.messages, std::vector<std::string>{"Nothing was written to the radio."});
            EXPECT_EQ(bench.view.closes, 1);
            continue;
        }
        ASSERT_EQ(outcome, RunOutcome::Success) << bench.engine.EndMessage();
        // Choosing Write adds no further message; the warning was a question, not a message.
        ASSERT_EQ(bench.view.messages.size(), 1u) << "the success alone";
        SafeBench reader('B');
        // A fresh bench reads the written memory to show that the out-of-band channel was stored
        // as it was.
        reader.radio.MemoryImage() = bench.radio.MemoryImage();
        ASSERT_EQ(reader.Run(OperationConfig, DirectionRead), RunOutcome::Success);
        EXPECT_EQ(reader.config.record.chInfor[7].rxFreq, 145500000u);
    }
}

// Without a folder for the backup nothing is written; the message advises in the
// words of the program that runs the write: z62ctl's option, or the window's menu item.
TEST(WriteSafetyTest, NoBackupFolderIsAdvisedInTheWordsOfTheProgram) {
#ifdef _WIN32
    // The environment gives only a relative folder, which the expected BackupFailed relies on once
    // the configured folder is cleared.
    const testing::EnvironmentVariable localAppData("LOCALAPPDATA", "relative");
#else
    // XDG_DATA_HOME is removed so that HOME's relative value is the one left to use.
    const testing::EnvironmentVariable home("HOME", "relative"), dataHome("XDG_DATA_HOME", std::nullopt);
#endif
    struct Case {
        AdviceWords words;
        const char* advice;
    };
    for (const Case& c : {Case{AdviceWords::Command, "choose a backup folder (z62ctl --backup-dir)."},
                          Case{AdviceWords::Window,
                               "write without a backup (Communication Port > Back up the radio before writing)."}}) {
        SafeBench bench('B');
        bench.config.backupFolder.clear();
        bench.engine.SetAdviceWords(c.words);
        // The write stops before the port opens, with a single message.
        EXPECT_EQ(bench.Run(OperationConfig, DirectionWrite), RunOutcome::BackupFailed);
        EXPECT_EQ(bench.port.OpenNumber(), 0);
        ASSERT_EQ(bench.view.messages.size(), 1u);
        const std::string& message = bench.view.messages[0];
        EXPECT_TRUE(message.ends_with(c.advice)) << message;
        // Only the command's advice names an option with "--"; the window's names a menu item.
        EXPECT_EQ(message.find("--") == std::string::npos, c.words == AdviceWords::Window) << message;
    }
}

}  // namespace
}  // namespace z62
