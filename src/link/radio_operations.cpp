// The eight operations of a programming run, each a sequence of 16-byte
// blocks, and the work that follows their success message.
#include <algorithm>

#include "config/password_block.h"
#include "config/texts.h"
#include "link/memory_map.h"
#include "link/programming_engine.h"

namespace z62 {

// Called once per step of a run. In the Backup and Verify phases their own steps run whatever the
// operation; otherwise the operation and direction choose the handler, and an unknown operation
// fails the run.
void ProgrammingEngine::RunOperation() {
    if (phase_ == Phase::Backup) return BackupStep();
    if (phase_ == Phase::Verify) return VerifyStep();
    switch (operation_) {
        case OperationConfig: direction_ == DirectionRead ? Read() : Write(); break;
        case OperationAlignment: direction_ == DirectionRead ? AdjustmentRead() : AdjustmentWrite(); break;
        case OperationPassword: PasswordWrite(); break;
        case OperationChipStatus: Read1846Status(); break;
        case OperationCustomId: direction_ == DirectionRead ? ReadCustom() : SetCustomWrite(); break;
        default: Fail(); break;
    }
}

// Sends one 16-byte read at address + blockOffset_ and returns true, or returns false once
// blockOffset_ reaches end. blockOffset_ is not advanced here.
bool ProgrammingEngine::NextRead(std::size_t end, std::uint16_t address) {
    if (blockOffset_ >= end) return false;
    ReadData(static_cast<std::uint16_t>(address + blockOffset_), 16);
    return true;
}

// The source is indexed by the same offset as the address, so block n of source goes to address +
// n.
bool ProgrammingEngine::NextWrite(std::size_t end, std::uint16_t address, const std::uint8_t* source) {
    if (blockOffset_ >= end) return false;
    WriteData(static_cast<std::uint16_t>(address + blockOffset_), 16, source + blockOffset_);
    return true;
}

// Each call resumes at stepIndex_, and finished stages fall through to the next. Settings are read
// as blocks at offsets 0, 16 and 32, which covers 0x00..0x24; channels are read as 21 blocks from
// 0x4080 to 0x41D0.
void ProgrammingEngine::Read() {
    switch (stepIndex_) {
        case 0:
            // The channels of the old radios are coded in a way this program does not know.
            if (variant_ == RadioVariant::C) return EndOldVersion();
            transferIsRead_ = 1;
            progressStepBytes_ = 37;
            blockOffset_ = kSettingsOffset;
            stepIndex_ = 1;
            [[fallthrough]];
        case 1:
            if (NextRead(kSettingsEnd, kRadioImageBase)) return;
            // The gap between the settings and the channels is not read.
            blockOffset_ = kChannelsOffset;
            stepIndex_ = 2;
            [[fallthrough]];
        case 2:
            if (NextRead(kChannelsEnd, kRadioImageBase)) return;
            stepIndex_ = 3;
            [[fallthrough]];
        default:
            SetProgress(100);
            WriteEnding();
    }
}

// First reads the calibration, 7 blocks from 0x41D0 whose last one reaches 0x423F, then writes the
// settings, the channels and, when asked for, the password block.
void ProgrammingEngine::Write() {
    switch (stepIndex_) {
        case 0:
            // Writing would leave the old radios without channels.
            if (variant_ == RadioVariant::C) return EndOldVersion();
            transferIsRead_ = 1;
            progressStepBytes_ = ProgressStep();
            blockOffset_ = kCalibrationOffset;
            stepIndex_ = 1;
            [[fallthrough]];
        case 1:
            // The channels' calibration bytes follow the calibration this radio holds now.
            if (NextRead(kCalibrationEnd, kRadioImageBase)) return;
            transferIsRead_ = 0;
            // snapshot_ must be filled from the calibration just read before GetDataForWrite
            // builds image_ from it.
            AnalyseTmpAdjustmentData(image_.data() + kCalibrationOffset, snapshot_);
            GetDataForWrite(image_, records_.config, snapshot_, variant_, dateSource_());
            blockOffset_ = kSettingsOffset;
            stepIndex_ = 2;
            [[fallthrough]];
        case 2:
            if (NextWrite(kSettingsEnd, kRadioImageBase, image_.data())) return;
            blockOffset_ = kChannelsOffset;
            stepIndex_ = 3;
            [[fallthrough]];
        case 3:
            if (NextWrite(kChannelsEnd, kRadioImageBase, image_.data())) return;
            blockOffset_ = kPasswordOffset;
            stepIndex_ = 4;
            [[fallthrough]];
        case 4:
            // When writeWithNewPassword is not 1, NextWrite is never called and the step moves
            // straight to 5.
            if (records_.config.record.writeWithNewPassword == 1 &&
                NextWrite(kPasswordOffset + 16, kRadioImageBase, image_.data()))
                return;
            stepIndex_ = 5;
            [[fallthrough]];
        default:
            EndOperation();
    }
}

// Reads kCalibrationBlockSize bytes in 16-byte blocks and ends through WriteEnding, like the
// configuration read.
void ProgrammingEngine::AdjustmentRead() {
    switch (stepIndex_) {
        case 0:
            transferIsRead_ = 1;
            progressStepBytes_ = 10;
            blockOffset_ = 0;
            stepIndex_ = 1;
            [[fallthrough]];
        case 1:
            // The calibration lands at the start of the image, not at its mirror place.
            if (NextRead(kCalibrationBlockSize, kRadioImageBase + kCalibrationOffset)) return;
            stepIndex_ = 2;
            [[fallthrough]];
        default:
            SetProgress(100);
            WriteEnding();
    }
}

// Writes the calibration block, then reads the radio's channels back, recomputes them against
// snapshot_ and writes them again. The channels are read only after the new calibration is
// written.
void ProgrammingEngine::AdjustmentWrite() {
    switch (stepIndex_) {
        case 0:
            transferIsRead_ = 0;
            progressStepBytes_ = ProgressStep();
            GetAdjustmentData(records_.alignment, calibrationBlock_, snapshot_);
            blockOffset_ = 0;
            stepIndex_ = 1;
            [[fallthrough]];
        case 1:
            if (NextWrite(kCalibrationBlockSize, kRadioImageBase + kCalibrationOffset, calibrationBlock_.data())) return;
            transferIsRead_ = 1;
            blockOffset_ = kChannelsOffset;
            stepIndex_ = 2;
            [[fallthrough]];
        case 2:
            if (NextRead(kChannelsEnd, kRadioImageBase)) return;
            transferIsRead_ = 0;
            ReAnalyseChInfor(image_, snapshot_, variant_, records_.config.curBandMin);
            blockOffset_ = kChannelsOffset;
            stepIndex_ = 3;
            [[fallthrough]];
        case 3:
            if (NextWrite(kChannelsEnd, kRadioImageBase, image_.data())) return;
            stepIndex_ = 4;
            [[fallthrough]];
        default:
            EndOperation();
    }
}

// While stepIndex_ is below 2 every call sends "YR" again; stepIndex_ is not advanced here. The
// run then ends with the success message directly rather than through WriteEnding.
void ProgrammingEngine::Read1846Status() {
    if (stepIndex_ < 2) {
        // No wake-up and no password: the radio answers "YR" with 'Y' 'S' and 11 status bytes.
        progressStepBytes_ = 10;
        Send({'Y', 'R'});
        return;
    }
    SetProgress(100);
    EndWithMessage(RunOutcome::Success, program_text::Success);
}

// makeBlock runs once, at step 0, and its block overwrites the first 16 bytes of image_, which are
// then written to address as one block.
void ProgrammingEngine::WriteSingleBlock(std::uint16_t address, const std::function<Block16()>& makeBlock) {
    switch (stepIndex_) {
        case 0: {
            transferIsRead_ = 0;
            progressStepBytes_ = ProgressStep();
            const Block16 block = makeBlock();
            std::copy(block.begin(), block.end(), image_.begin());
            blockOffset_ = 0;
            stepIndex_ = 1;
            [[fallthrough]];
        }
        case 1:
            if (NextWrite(16, address, image_.data())) return;
            stepIndex_ = 2;
            [[fallthrough]];
        default:
            EndOperation();
    }
}

void ProgrammingEngine::PasswordWrite() {
    WriteSingleBlock(kRadioImageBase + kPasswordOffset, [this] {
        const ConfigRecord& record = records_.config.record;
        return PasswordBlockEncode(FieldText(record.newRadioPassword, sizeof record.newRadioPassword));
    });
}

void ProgrammingEngine::SetCustomWrite() {
    // The identity in the first byte, the other fifteen 0xFF.
    WriteSingleBlock(kRadioImageBase + kCustomIdOffset, [this] {
        Block16 block;
        block.fill(0xFF);
        block[0] = records_.customId;
        return block;
    });
}

// While blockOffset_ is below 16, each call reads 6 bytes from the custom identity address;
// blockOffset_ is not advanced here.
void ProgrammingEngine::ReadCustom() {
    switch (stepIndex_) {
        case 0:
            transferIsRead_ = 1;
            progressStepBytes_ = 10;
            blockOffset_ = 0;
            stepIndex_ = 1;
            [[fallthrough]];
        case 1:
            if (blockOffset_ < 16) {
                ReadData(kRadioImageBase + kCustomIdOffset, 6);
                return;
            }
            stepIndex_ = 2;
            [[fallthrough]];
        default:
            SetProgress(100);
            WriteEnding();
    }
}

// Moves what a successful read left in image_ into the records. The chip status is taken whatever
// the direction, and writes change no record here.
void ProgrammingEngine::ApplySuccess() {
    if (operation_ == OperationConfig && direction_ == DirectionRead)
        SetDataToSoftware(image_, records_.config, variant_);
    else if (operation_ == OperationAlignment && direction_ == DirectionRead)
        SetAdjustmentData(image_.data(), records_.alignment);
    else if (operation_ == OperationChipStatus)
        Set1846StatucData(records_.alignment, image_.data());
    else if (operation_ == OperationCustomId && direction_ == DirectionRead)
        records_.customId = image_[0];
}

}  // namespace z62
