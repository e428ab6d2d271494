// One programming run with a radio: wake-up, variant letter, password check,
// then the 16-byte blocks of an operation, driven by the send, receive and
// time-out timers; it ends with success, failure or a wrong password.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_state.h"
#include "link/connection_check.h"
#include "link/engine_timers.h"
#include "link/memory_map.h"
#include "link/program_view.h"
#include "link/radio_image.h"
#include "link/serial_port.h"
#include "service/alignment_record.h"
#include "service/calibration.h"

namespace z62 {

// What a run does: the operation code with its direction.
enum Operation : int {
    OperationConfig = 0,       // Read / Write
    OperationAlignment = 1,    // AdjustmentRead / AdjustmentWrite
    OperationPassword = 5,     // PasswordWrite
    OperationChipStatus = 7,   // Read1846Status
    OperationCustomId = 11,    // ReadCustom / SetCustomWrite
};
enum Direction : int { DirectionWrite = 0, DirectionRead = 1 };

enum class LinkState { Wakeup, PasswordBlock, Transfer };

enum class RunOutcome {
    NotStarted,
    Running,
    Success,
    CommunicationFailed,
    PasswordError,
    OldVersion,
    Cancelled,
    RecordRefused,  // the configuration holds values the radio cannot hold; the port was not opened
    BackupFailed,   // the radio's backup could not be saved; nothing was written
    VerifyFailed,   // the radio does not hold what was written
    RadioChanged,   // the radio no longer holds what the write's preview read; nothing was written
};

// What the preview of a configuration write read: the radio's variant, the
// settings and channels as they arrived, the configuration a read would have
// made of them, and the backup saved of them (empty when backups are off).
struct PreviewRead {
    RadioVariant variant = RadioVariant::None;
    RadioImage image{};
    ConfigState radio;
    std::filesystem::path backupFile;
    std::string port;  // the port it was read on, as the user knows it
};

// Whose words a message's advice is in: z62ctl's commands and options (the
// command that restores a backup, --backup-dir), or the window's own menu items.
enum class AdviceWords { Command, Window };

// The records a run reads from and fills. They belong to the caller and must
// outlive the run; results reach them only after a successful run.
struct RadioRecords {
    ConfigState& config;
    AlignmentRecord& alignment;
    std::uint8_t& customId;
};

class ProgrammingEngine {
public:
    ProgrammingEngine(SerialPort& port, EngineTimers& timers, ProgramView& view, RadioRecords records);
    ~ProgrammingEngine();
    ProgrammingEngine(const ProgrammingEngine&) = delete;
    ProgrammingEngine& operator=(const ProgrammingEngine&) = delete;

    // Chooses the operation before the run starts.
    void SetOperation(int operation, int direction);
    // A configuration write run as its preview: the checks before the port
    // opens, the wake-up and the read (and backup) of the settings and
    // channels, then the session is ended and the run succeeds without
    // writing anything; Preview() holds what it read.
    void SetPreview(bool preview) { preview_ = preview; }
    bool IsPreview() const { return preview_; }
    // A run as a probe of the connection: the wake-up goes out once as a Read
    // sends it, and what comes back within 3 s is told apart. A radio that
    // answers is sent the end of the session at once; nothing is read or
    // written, the records stay as they are, and no message is shown. The run
    // succeeds when the radio answered.
    void SetProbe(bool probe) { probe_ = probe; }
    const ProbeFinding& ProbeResult() const { return probeFinding_; }
    const PreviewRead& Preview() const { return previewRead_; }
    // A configuration write after its preview: the radio is read again and
    // nothing is written unless it still holds what the preview read
    // (RadioChanged); then no second backup is saved, the preview's counts
    // as this run's. Empty: a write as any other.
    void SetExpectedRadio(std::optional<PreviewRead> expected) { expected_ = std::move(expected); }

    // z62ctl's unless set otherwise (the programming dialog names the window's menus).
    void SetAdviceWords(AdviceWords advice) { adviceWords_ = advice; }

    // The start button: scans and opens the port and starts the timers.
    void ProgramStartClick();
    // The timers' handlers.
    void Timer_TxTimer();
    void Timer_RxTimer();
    void Timer_TimeOutTimer();
    // Bytes have arrived: while a reply is awaited it is taken now, not at the next poll.
    void BytesArrived();
    // The dialog closes by other means (Cancel, close box): stop everything, no message.
    void FormClose();
    // Stops a running run: at once while nothing has been written, else at the
    // next block boundary; an open session is ended with the radio's end byte.
    // The run ends Cancelled, its message telling what the radio holds.
    void RequestStop();
    // Whether the run has sent the radio a block to store.
    bool WriteBegun() const { return writeBegun_; }

    RunOutcome Outcome() const { return outcome_; }
    bool Finished() const { return outcome_ != RunOutcome::NotStarted && outcome_ != RunOutcome::Running; }
    // Why the last port open failed, if it did.
    PortError LastPortError() const { return lastPortError_; }
    // The message that ended the run, as shown.
    const std::string& EndMessage() const { return endMessage_; }

    // Run state, visible to the tests and the dialogs.
    int Operation() const { return operation_; }
    int Direction() const { return direction_; }
    RadioVariant Variant() const { return variant_; }
    LinkState State() const { return linkState_; }
    int Progress() const { return progress_; }
    const std::vector<int>& FoundPorts() const { return foundPorts_; }
    int FoundPortIndex() const { return foundPortIndex_; }
    const RadioImage& Image() const { return image_; }
    const CalibrationSnapshot& Snapshot() const { return snapshot_; }
    // The backup this run saved, or empty.
    const std::filesystem::path& BackupFile() const { return backupFile_; }
    // The radio address of the first block the read-back found different (VerifyFailed).
    std::uint16_t DifferingAddress() const { return differingAddress_; }

    // Where a write takes the programming date from (the local clock unless a test says otherwise).
    void SetDateSource(std::function<LocalDateTime()> source) { dateSource_ = std::move(source); }

    // The ports 1..9 that can be opened now.
    std::vector<int> ComScan();

private:
    // The rest of the start, once the start sleep is over.
    void StartLink();

    // Port opening.
    bool ComInit(int number);
    bool ComInit_AutoSeach();

    // Frame senders.
    void Agr_WriteReq_1();
    void ReadData(std::uint16_t address, std::uint8_t length);
    void WriteData(std::uint16_t address, std::uint8_t length, const std::uint8_t* source);
    void Agr_WriteReq_4();
    void WriteEnding();
    bool Send(std::initializer_list<std::uint8_t> bytes);
    bool Send(const std::vector<std::uint8_t>& bytes);

    // Receive handling by state.
    void ReceiveInWakeup();
    void ReceiveInProbe();
    void EndProbe();
    void ReceiveInPasswordBlock();
    void ReceiveInTransfer();
    void DropFirstBytes(int count);
    void CopyReplyData(std::size_t asked);

    // Endings.
    void Agr_Close();
    void Fail();
    void Agr_PasswordError();
    void EndOldVersion();
    void EndWithMessage(RunOutcome outcome, int messageEntry);
    void EndWithText(RunOutcome outcome, std::string text, bool show = true);
    void StopNow();
    // Where this write's backup goes: the chosen folder, else the user's; empty when there is none.
    std::filesystem::path BackupFolder() const;
    // For a write that did not succeed: nothing written, or what the radio may hold and how to restore it.
    std::string WriteStateText() const;
    void SetProgress(int percent);
    void RestartTimeOut(int periodMs);

    // The operations, one function each; called by the send tick in Transfer.
    void RunOperation();
    void Read();
    void Write();
    void AdjustmentRead();
    void AdjustmentWrite();
    void Read1846Status();
    void PasswordWrite();
    void ReadCustom();
    void SetCustomWrite();
    // Sends the next block of a step over [BlockOffset, end) or tells that the step is done.
    bool NextRead(std::size_t end, std::uint16_t address);
    bool NextWrite(std::size_t end, std::uint16_t address, const std::uint8_t* source);
    // Writes one 16-byte block, made at the start of the operation, to `address`.
    using Block16 = std::array<std::uint8_t, 16>;
    void WriteSingleBlock(std::uint16_t address, const std::function<Block16()>& makeBlock);
    void ApplySuccess();

    // The safety around every write: what the radio holds is read and saved
    // before the first block is written, and every block written is read back.
    bool CheckRecordBeforeWrite();
    bool BacksUp() const;
    // Whether the write begins by reading the settings and channels: for the backup, the preview, or to check them against the preview.
    bool ReadsRadioFirst() const;
    bool HoldsExpectedRadio() const;
    void EndPreview();
    // The configuration a read would have made of the image: a fresh record, only the typed password kept.
    ConfigState RadioConfigAsRead() const;
    bool Verifies() const;
    void BackupStep();
    bool SaveRadioBackup();
    void EndOperation();  // the operation's last block is done: the read-back, then the ending
    void VerifyStep();
    // The reply to a read-back request against the block written there; a
    // difference ends the run (false).
    bool ReadBackMatches();
    void EndSafely(RunOutcome outcome, const std::string& text);  // 'E', then the message
    // Bytes per progress step of 10: the operation's tenth, with the safety's blocks counted.
    int ProgressStep() const;
    int OpenPortNumber() const;

    SerialPort& port_;
    EngineTimers& timers_;
    ProgramView& view_;
    RadioRecords records_;

    int operation_ = OperationConfig;
    int direction_ = DirectionRead;
    int transferIsRead_ = 1;
    LinkState linkState_ = LinkState::Wakeup;
    int stepIndex_ = 0;
    std::size_t blockOffset_ = 0;
    std::size_t expectedReplyLength_ = 0;
    RadioVariant variant_ = RadioVariant::None;
    int handshakeRetries_ = 0;
    int progressBytes_ = 0;
    int progressStepBytes_ = 10;
    int progress_ = 0;
    std::uint8_t rxBuffer_[255] = {};
    std::size_t rxCount_ = 0;
    RadioImage image_{};
    CalibrationBlock calibrationBlock_{};
    CalibrationSnapshot snapshot_{};

    std::vector<int> foundPorts_;
    int foundPortIndex_ = 0;
    PortError lastPortError_ = PortError::None;
    int lastPortNumber_ = 0;  // the port that lastPortError_ is about
    bool writeBegun_ = false;
    bool stopRequested_ = false;
    bool scanRefusedPermission_ = false;
    std::function<LocalDateTime()> dateSource_ = CurrentLocalDateTime;

    enum class Phase { Backup, Operation, Verify };
    Phase phase_ = Phase::Operation;
    struct WrittenBlock {
        std::uint16_t address = 0;
        Block16 data{};
    };
    WrittenBlock lastWrite_;                 // the write request awaiting its acknowledgement
    std::vector<WrittenBlock> written_;      // every block the radio acknowledged, in order
    std::filesystem::path backupFile_;
    std::uint16_t differingAddress_ = 0;
    bool preview_ = false;
    bool probe_ = false;
    bool probeSent_ = false;
    std::vector<std::uint8_t> probeReceived_;
    ProbeFinding probeFinding_;
    PreviewRead previewRead_;
    std::optional<PreviewRead> expected_;
    AdviceWords adviceWords_ = AdviceWords::Command;

    RunOutcome outcome_ = RunOutcome::NotStarted;
    std::string endMessage_;
};

}  // namespace z62
