// The safety around every write: the configuration or the alignment is checked
// before the port opens, what the radio holds is saved in a backup file before
// the first block is written, and every block written is read back and
// compared at the end.
#include <algorithm>
#include <cstdio>
#include <span>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "config/radio_limits.h"
#include "config/texts.h"
#include "config/user_folders.h"
#include "link/memory_parts.h"
#include "link/programming_engine.h"
#include "link/radio_backups.h"
#include "service/alignment_file.h"
#include "service/alignment_limits.h"

namespace z62 {
namespace {

// The blocks a backup reads, at their mirror offsets (radio address - 0x4000).
struct ImageRange {
    std::size_t begin;
    std::size_t end;
};
constexpr ImageRange kConfigBackup[] = {{kSettingsOffset, kSettingsEnd}, {kChannelsOffset, kChannelsEnd}};
constexpr ImageRange kAlignmentBackup[] = {{kCalibrationOffset, kCalibrationEnd}};

std::span<const ImageRange> BackupRanges(int operation) {
    if (operation == OperationConfig) return kConfigBackup;
    return kAlignmentBackup;
}

int BlocksIn(std::span<const ImageRange> ranges) {
    int blocks = 0;
    for (const ImageRange& range : ranges) blocks += static_cast<int>((range.end - range.begin + 15) / 16);
    return blocks;
}

}  // namespace

bool ProgrammingEngine::CheckRecordBeforeWrite() {
    if (direction_ != DirectionWrite) return true;
    const bool backsUp = records_.config.backupBeforeWrite && (operation_ == OperationConfig || operation_ == OperationAlignment);
    if (backsUp && BackupFolder().empty()) {
        const TextTable own = SelectTextTable(TextFamily::Program);
        // z62ctl can be given a folder; the window can only go without the backup.
        EndWithText(RunOutcome::BackupFailed,
                    adviceWords_ == AdviceWords::Window
                        ? FormatText(GetText(own, own_text::NoBackupFolderInWindow),
                                     {MenuPath({GetText(SelectTextTable(TextFamily::Main), 9),  // the port menu
                                                GetText(own, own_text::BackupBeforeWriteItem)})})
                        : GetText(own, own_text::NoBackupFolder));
        return false;
    }
    if (operation_ == OperationAlignment) {
        const std::vector<AlignmentProblem> problems = CheckAlignmentForRadio(records_.alignment);
        if (problems.empty()) return true;
        EndWithText(RunOutcome::RecordRefused, DescribeAlignmentProblems(problems));
        return false;
    }
    if (operation_ != OperationConfig) return true;
    const std::vector<RecordProblem> problems = CheckRecordForRadio(records_.config);
    if (HasRefusal(problems)) {
        EndWithText(RunOutcome::RecordRefused, DescribeRecordProblems(problems, false));
        return false;
    }
    // Channels outside the file's band: the radio holds them; the user hears of them first
    // and may stop here, before the port opens. A write after its preview: they heard it at the preview.
    if (!problems.empty() && !expected_ && !view_.ConfirmWrite(DescribeRecordProblems(problems, true))) {
        EndWithText(RunOutcome::Cancelled, GetText(SelectTextTable(TextFamily::Program), own_text::NothingWritten));
        return false;
    }
    return true;
}

bool ProgrammingEngine::ReadsRadioFirst() const {
    if (operation_ != OperationConfig || direction_ != DirectionWrite) return BacksUp();
    // The old radios' write ends at once, before anything is read.
    if (variant_ == RadioVariant::C) return false;
    return BacksUp() || preview_ || expected_.has_value();
}

bool ProgrammingEngine::BacksUp() const {
    // The old radios' channels are coded in a way this program cannot read; their write ends at once.
    return records_.config.backupBeforeWrite && direction_ == DirectionWrite &&
           (operation_ == OperationConfig || operation_ == OperationAlignment) &&
           !(operation_ == OperationConfig && variant_ == RadioVariant::C);
}

std::filesystem::path ProgrammingEngine::BackupFolder() const {
    if (!records_.config.backupFolder.empty()) return records_.config.backupFolder;
    return UserBackupFolder();
}

bool ProgrammingEngine::Verifies() const { return records_.config.verifyAfterWrite && direction_ == DirectionWrite; }

int ProgrammingEngine::ProgressStep() const {
    int step = 10;  // the single-block writes
    int verified = 1;
    if (operation_ == OperationConfig) {
        step = 47;
        verified = 24 + (records_.config.record.writeWithNewPassword == 1 ? 1 : 0);
    } else if (operation_ == OperationAlignment) {
        step = 81;
        verified = 7 + 21;
    }
    // The preview reads what a backup reads, and nothing else.
    if (preview_) return BlocksIn(BackupRanges(operation_)) * 16 / 10;
    int extraBlocks = 0;
    if (ReadsRadioFirst()) extraBlocks += BlocksIn(BackupRanges(operation_));
    if (Verifies()) extraBlocks += verified;
    return step + extraBlocks * 16 / 10;
}

int ProgrammingEngine::OpenPortNumber() const {
    if (!records_.config.autoSearchPort) return records_.config.comPort;
    const auto index = static_cast<std::size_t>(foundPortIndex_);
    return index < foundPorts_.size() ? foundPorts_[index] : 0;
}

void ProgrammingEngine::BackupStep() {
    // The same requests as a read of the same area, each block at its mirror place.
    const std::span<const ImageRange> ranges = BackupRanges(operation_);
    if (stepIndex_ == 0) {
        transferIsRead_ = 1;
        progressStepBytes_ = ProgressStep();
        blockOffset_ = ranges[0].begin;
        stepIndex_ = 1;
    }
    while (static_cast<std::size_t>(stepIndex_) <= ranges.size()) {
        if (NextRead(ranges[static_cast<std::size_t>(stepIndex_ - 1)].end, kRadioImageBase)) return;
        if (static_cast<std::size_t>(stepIndex_) < ranges.size())
            blockOffset_ = ranges[static_cast<std::size_t>(stepIndex_)].begin;
        ++stepIndex_;
    }
    if (expected_) {
        // After a preview: the radio must still hold what it read; its backup is this run's.
        if (!HoldsExpectedRadio()) {
            EndSafely(RunOutcome::RadioChanged, GetText(SelectTextTable(TextFamily::Program), own_text::RadioChanged));
            return;
        }
        backupFile_ = expected_->backupFile;
    } else if (BacksUp() && !SaveRadioBackup()) {
        return;
    }
    if (preview_) {
        EndPreview();
        return;
    }
    phase_ = Phase::Operation;
    stepIndex_ = 0;
    blockOffset_ = 0;
    RunOperation();
}

ConfigState ProgrammingEngine::RadioConfigAsRead() const {
    // The typed password is kept so that a backup can be written back.
    ConfigState radio = records_.config;
    ResetConfig(radio);
    std::copy(std::begin(records_.config.record.accessPassword), std::end(records_.config.record.accessPassword),
              std::begin(radio.record.accessPassword));
    SetDataToSoftware(image_, radio, variant_);
    return radio;
}

bool ProgrammingEngine::HoldsExpectedRadio() const {
    if (variant_ != expected_->variant) return false;
    // Whole blocks, as they were read.
    for (const ImageRange& range : BackupRanges(operation_)) {
        const std::size_t end = range.begin + (range.end - range.begin + 15) / 16 * 16;
        if (!std::equal(image_.begin() + static_cast<std::ptrdiff_t>(range.begin),
                        image_.begin() + static_cast<std::ptrdiff_t>(end),
                        expected_->image.begin() + static_cast<std::ptrdiff_t>(range.begin)))
            return false;
    }
    return true;
}

void ProgrammingEngine::EndPreview() {
    previewRead_.variant = variant_;
    previewRead_.image = image_;
    previewRead_.radio = RadioConfigAsRead();
    previewRead_.backupFile = backupFile_;
    previewRead_.port = port_.Name(OpenPortNumber());
    SetProgress(100);
    // The session is ended as after a read; the differences are shown next, not a message.
    if (!Send({'E'})) return;
    std::string text;
    if (!backupFile_.empty())
        text = FormatText(GetText(SelectTextTable(TextFamily::Program), own_text::BackupSaved), {backupFile_.string()});
    EndWithText(RunOutcome::Success, std::move(text), false);
}

bool ProgrammingEngine::SaveRadioBackup() {
    std::vector<std::uint8_t> bytes;
    const char* extension = kAlignmentFileExtension;
    if (operation_ == OperationConfig) {
        // What a read would have made of the radio, so that the backup can be written back.
        ConfigState radio = RadioConfigAsRead();
        bytes = ConfigFileBytes(radio);
        extension = kConfigFileExtension;
    } else {
        AlignmentRecord alignment{};
        ResetAlignment(alignment, records_.config.curBandMin, records_.config.curBandMax);
        SetAdjustmentData(image_.data() + kCalibrationOffset, alignment);
        const std::uint8_t* record = AlignmentBytes(alignment);
        bytes.assign(record, record + kAlignmentRecordSize);
    }
    const std::filesystem::path folder = BackupFolder();
    const SavedBackup saved = SaveBackup(folder, dateSource_(), port_.Name(OpenPortNumber()), extension, bytes);
    if (!saved.ok) {
        const TextTable own = SelectTextTable(TextFamily::Program);
        EndSafely(RunOutcome::BackupFailed,
                  FormatText(GetText(own, own_text::BackupNotSaved), {folder.string(), FileReasonText(saved.error)}));
        return false;
    }
    backupFile_ = saved.file;
    return true;
}

void ProgrammingEngine::EndOperation() {
    if (Verifies() && !written_.empty()) {
        phase_ = Phase::Verify;
        transferIsRead_ = 1;
        blockOffset_ = 0;
        VerifyStep();
        return;
    }
    SetProgress(100);
    WriteEnding();
}

void ProgrammingEngine::VerifyStep() {
    const std::size_t index = blockOffset_ / 16;
    if (index < written_.size()) {
        ReadData(written_[index].address, 16);
        return;
    }
    SetProgress(100);
    WriteEnding();
}

bool ProgrammingEngine::ReadBackMatches() {
    const WrittenBlock& block = written_[blockOffset_ / 16];
    const auto differs = std::mismatch(block.data.begin(), block.data.end(), rxBuffer_ + 4).first;
    if (differs == block.data.end()) return true;
    differingAddress_ = block.address;
    char address[8];
    std::snprintf(address, sizeof address, "0x%04X", unsigned{block.address});
    // The message names what the first byte that differs belongs to.
    const auto byteAddress = static_cast<std::uint16_t>(block.address + (differs - block.data.begin()));
    const TextTable own = SelectTextTable(TextFamily::Program);
    const std::string place = PlaceText(PlaceOfAddress(byteAddress), SelectTextTable(TextFamily::Main), own);
    std::string text = FormatText(GetText(own, own_text::VerifyFailed), {place, address});
    if (!backupFile_.empty()) text += "\n" + FormatText(GetText(own, own_text::RestoreFrom), {backupFile_.string()});
    EndSafely(RunOutcome::VerifyFailed, text);
    return false;
}

void ProgrammingEngine::EndSafely(RunOutcome outcome, const std::string& text) {
    // The link works: the radio is told the session is over, as after a success.
    if (!Send({'E'})) return;
    EndWithText(outcome, text);
}

}  // namespace z62
