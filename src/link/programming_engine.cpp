// The programming engine: port opening, the handshake, the receive and send
// ticks, and the endings of a run.
#include "link/programming_engine.h"

#include <algorithm>

#include "config/password_block.h"
#include "config/texts.h"

namespace z62 {
namespace {

// The send tick's period: an unanswered request goes out again each second, because every send
// tick drops a half-received reply.
constexpr int kSendPeriodMs = 1000;
// The first poll for a reply comes 10 ms after a request; later polls come every kPollMs (3 ms)
// until the reply is complete.
constexpr int kFirstPollMs = 10;
constexpr int kPollMs = 3;
// Armed at the start and again when the auto-search moves to another port; after each accepted
// reply the shorter kTimeOutMs is armed instead.
constexpr int kFirstTimeOutMs = 6000;
constexpr int kTimeOutMs = 5000;
constexpr int kStartSleepMs = 500;
constexpr int kAutoSearchSleepMs = 50;
// Wake-ups sent on one auto-searched port before the send tick moves on to the next port found.
constexpr int kWakeupsPerPort = 3;
constexpr int kProbeWaitMs = 3000;
// At most this many bytes of what follows a probe's wake-up are kept and handed to ClassifyProbe.
constexpr std::size_t kProbeKeepBytes = 256;
// The same bytes that Agr_WriteReq_1 and a probe send in two writes; ClassifyProbe compares what
// came back against them.
const std::uint8_t kWakeup[] = {0xFF, 0xFF, 0xFF, 'P', 'R', 'O', 'G', 'R', 'A', 'M'};

// ReceiveInWakeup casts the answer letter itself to RadioVariant, so only these three letters
// start a session; a chip status reply begins with 'Y' followed by 'S'.
constexpr std::uint8_t kAnswerC = 'C', kAnswerB = 'B', kAnswerS = 'S', kStatusLetter = 'Y';
constexpr std::uint8_t kReadCommand = 'R', kWriteCommand = 'W', kAcknowledge = 0x06, kEnd = 'E';

bool IsAnswerLetter(std::uint8_t byte) { return byte == kAnswerC || byte == kAnswerB || byte == kAnswerS; }

}  // namespace

// Stops all three timers so that none left running from earlier use ticks into this run. The
// arrival handler captures this, which is why the destructor clears it before the engine goes
// away.
ProgrammingEngine::ProgrammingEngine(SerialPort& port, EngineTimers& timers, ProgramView& view, RadioRecords records)
    : port_(port), timers_(timers), view_(view), records_(records) {
    timers_.Stop(EngineTimer::Tx);
    timers_.Stop(EngineTimer::Rx);
    timers_.Stop(EngineTimer::TimeOut);
    port_.SetArrivalHandler([this] { BytesArrived(); });
}

ProgrammingEngine::~ProgrammingEngine() { port_.SetArrivalHandler({}); }

void ProgrammingEngine::BytesArrived() {
    // The receive poll runs exactly while a reply is awaited; it stays as the
    // fallback and for the time-outs.
    if (Finished() || !timers_.IsRunning(EngineTimer::Rx)) return;
    // Takes the reply now through the same path as a poll, so a handler and a poll never read the
    // buffer differently.
    Timer_RxTimer();
}

void ProgrammingEngine::SetOperation(int operation, int direction) {
    operation_ = operation;
    direction_ = direction;
}

// ---- Ports --------------------------------------------------------------

std::vector<int> ProgrammingEngine::ComScan() {
    foundPorts_.clear();
    scanRefusedPermission_ = false;
    // Probes ports 1 to 9. The result is also kept in foundPorts_, which the auto-search walks
    // through by foundPortIndex_.
    for (int number = 1; number <= 9; ++number) {
        const PortError error = port_.Probe(number);
        if (error == PortError::None) foundPorts_.push_back(number);
        // A device the user may not open is worth saying when the search finds nothing.
        if (error == PortError::PermissionDenied) scanRefusedPermission_ = true;
    }
    return foundPorts_;
}

bool ProgrammingEngine::ComInit(int number) {
    // Kept together with the error so that the failure message of a fixed port can name it.
    lastPortNumber_ = number;
    lastPortError_ = port_.Open(number);
    if (lastPortError_ != PortError::None) {
        // Fail ends the run as a communication failure, so the caller only has to return on false.
        Fail();
        return false;
    }
    port_.RequestLowLatency();  // a driver that refuses keeps its own pace
    // Drops whatever the port held from before, so the first reply starts clean.
    port_.Purge(kPurgeAll);
    return true;
}

// Tries the found ports from foundPortIndex_ onward and skips the ones that will not open. On
// success the index stays on the opened port, so a later ++foundPortIndex_ moves past it. Example:
// found {3, 5} with index 0; port 3 is busy, so its error is kept, the index becomes 1, port 5
// opens, and the result is true.
bool ProgrammingEngine::ComInit_AutoSeach() {
    // Closing first lets the same function move from one port to the next in the middle of a run.
    if (port_.IsOpen()) port_.Close();
    while (foundPortIndex_ < static_cast<int>(foundPorts_.size())) {
        const PortError error = port_.Open(foundPorts_[static_cast<std::size_t>(foundPortIndex_)]);
        if (error == PortError::None) {
            lastPortError_ = PortError::None;
            port_.RequestLowLatency();
            port_.Purge(kPurgeAll);
            timers_.Sleep(kAutoSearchSleepMs);
            return true;
        }
        lastPortError_ = error;
        ++foundPortIndex_;
    }
    // The run ends with the error of the last port tried.
    Fail();
    return false;
}

// ---- Starting a run -----------------------------------------------------

void ProgrammingEngine::ProgramStartClick() {
    // Resets every per-run field, so an engine can run again. Running is set before anything can
    // fail, because the endings and Finished() depend on it.
    outcome_ = RunOutcome::Running;
    lastPortError_ = PortError::None;
    variant_ = RadioVariant::None;
    written_.clear();
    writeBegun_ = false;
    stopRequested_ = false;
    backupFile_.clear();
    differingAddress_ = 0;
    previewRead_ = PreviewRead{};
    probeSent_ = false;
    probeReceived_.clear();
    probeFinding_ = ProbeFinding{};
    // A probe writes nothing, so it skips the record checks. When the check refuses, the start
    // returns before any port is scanned or opened.
    if (!probe_ && !CheckRecordBeforeWrite()) return;
    // The scan runs for a fixed port too. Its scanRefusedPermission_ matters only for an empty
    // auto-search result.
    ComScan();
    if (!records_.config.autoSearchPort) {
        if (!ComInit(records_.config.comPort)) return;
    } else {
        foundPortIndex_ = 0;
        if (foundPorts_.empty()) {
            // Example: no port opened, but one refused access; the error becomes PermissionDenied,
            // and EndWithMessage adds the permission text.
            lastPortError_ = scanRefusedPermission_ ? PortError::PermissionDenied : PortError::NotFound;
            Fail();
            return;
        }
        if (!ComInit_AutoSeach()) return;
    }
    timers_.Stop(EngineTimer::Tx);
    timers_.Stop(EngineTimer::Rx);
    timers_.Stop(EngineTimer::TimeOut);
    // The port settles for 500 ms before StartLink; the dialog can close during this wait, which
    // StartLink checks.
    timers_.SleepThen(kStartSleepMs, [this] { StartLink(); });
}

void ProgrammingEngine::StartLink() {
    if (Finished()) return;  // closed during the start sleep
    port_.Purge(kPurgeAll);

    // Link state is reset here and not at the click, so it always starts from the wake-up
    // whichever port was opened.
    rxCount_ = 0;
    stepIndex_ = 0;
    blockOffset_ = 0;
    phase_ = Phase::Operation;
    linkState_ = LinkState::Wakeup;
    progressBytes_ = 0;
    handshakeRetries_ = 0;
    SetProgress(0);

    if (probe_) {
        // One wake-up, then only listening until the radio answers or the wait is over.
        timers_.Start(EngineTimer::TimeOut, kProbeWaitMs);
        timers_.Start(EngineTimer::Rx, kFirstPollMs);
        port_.Purge(kPurgeTxClear | kPurgeRxClear);
        // If a write fails, Fail runs EndProbe while probeSent_ is still false, so the finding
        // stays the default one.
        if (!Send({0xFF, 0xFF, 0xFF}) || !Send({'P', 'R', 'O', 'G', 'R', 'A', 'M'})) return;
        probeSent_ = true;
        return;
    }
    // The longer first time-out covers the wake-ups; it is shortened once the radio answers.
    timers_.Start(EngineTimer::TimeOut, kFirstTimeOutMs);
    timers_.Start(EngineTimer::Rx, kFirstPollMs);
    timers_.Start(EngineTimer::Tx, kSendPeriodMs);
    // The first wake-up goes out as soon as the port has settled; the send timer
    // keeps its period for the repeats, so a radio that misses this one hears the
    // next exactly when the slow start would have sent its first.
    if (!records_.config.slowStart) Timer_TxTimer();
}

// ---- Frames -------------------------------------------------------------

bool ProgrammingEngine::Send(const std::vector<std::uint8_t>& bytes) {
    // Every frame goes out through here, so a failed write ends the run at once. Callers must
    // return on false because the engine has already finished.
    if (port_.Write(bytes)) return true;
    Fail();  // the cable was pulled or the device went away
    return false;
}

bool ProgrammingEngine::Send(std::initializer_list<std::uint8_t> bytes) { return Send(std::vector<std::uint8_t>(bytes)); }

void ProgrammingEngine::Agr_WriteReq_1() {
    // Clears both queues, so a reply to this wake-up is not mixed with earlier bytes.
    port_.Purge(kPurgeTxClear | kPurgeRxClear);
    // A chip status run sends no wake-up here and goes straight to Read1846Status.
    if (operation_ == OperationChipStatus) {
        Read1846Status();
        return;
    }
    if (!Send({0xFF, 0xFF, 0xFF})) return;
    Send({'P', 'R', 'O', 'G', 'R', 'A', 'M'});
}

void ProgrammingEngine::ReadData(std::uint16_t address, std::uint8_t length) {
    // A read reply is the 4 header bytes plus the data, and ReceiveInTransfer accepts only exactly
    // this count. Example: length 16 gives 20. The address goes out high byte first.
    expectedReplyLength_ = static_cast<std::size_t>(length) + 4;
    Send({kReadCommand, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), length});
}

void ProgrammingEngine::WriteData(std::uint16_t address, std::uint8_t length, const std::uint8_t* source) {
    // Frame: 'W', address high, address low, length, then the data.
    std::vector<std::uint8_t> frame(4 + std::size_t{length});
    frame[0] = kWriteCommand;
    frame[1] = static_cast<std::uint8_t>(address >> 8);
    frame[2] = static_cast<std::uint8_t>(address);
    frame[3] = length;
    std::copy(source, source + length, frame.begin() + 4);
    lastWrite_.address = address;
    lastWrite_.data.fill(0);
    // Up to 16 bytes, zero-padded, are kept for written_ when the acknowledgement arrives, and for
    // the read-back comparison.
    std::copy(source, source + std::min<std::size_t>(length, lastWrite_.data.size()), lastWrite_.data.begin());
    expectedReplyLength_ = 1;
    // Set before the send, so a run that fails on this very send still reports its write as begun.
    writeBegun_ = true;
    Send(frame);
}

// Reads 16 bytes at 0x4040 plus the offset. ReceiveInPasswordBlock asks for offsets 0 and 16.
void ProgrammingEngine::Agr_WriteReq_4() { ReadData(static_cast<std::uint16_t>(0x4040 + blockOffset_), 16); }

void ProgrammingEngine::WriteEnding() {
    if (!Send({kEnd})) return;
    EndWithMessage(RunOutcome::Success, program_text::Success);
}

// ---- Send tick ----------------------------------------------------------

void ProgrammingEngine::Timer_TxTimer() {
    if (Finished()) return;
    // Both timers are stopped and restarted at the end, so each request gets a full period and a
    // fresh first poll. Receive handlers call this directly, so the next request goes out at once
    // instead of at the next tick.
    timers_.Stop(EngineTimer::Tx);
    timers_.Stop(EngineTimer::Rx);

    switch (linkState_) {
        case LinkState::Wakeup:
            // On a fixed port the wake-up repeats every second until the time-out ends the run.
            if (!records_.config.autoSearchPort) {
                Agr_WriteReq_1();
            } else if (handshakeRetries_ < kWakeupsPerPort) {
                ++handshakeRetries_;
                Agr_WriteReq_1();
            } else {
                // Three wake-ups without an answer: try the next port found.
                handshakeRetries_ = 0;
                ++foundPortIndex_;
                // The new port gets the full first time-out. With the retries reset to 0, the next
                // tick sends its first wake-up.
                RestartTimeOut(kFirstTimeOutMs);
                if (foundPortIndex_ < static_cast<int>(foundPorts_.size())) {
                    if (!ComInit_AutoSeach()) return;
                } else {
                    Fail();
                    return;
                }
            }
            break;
        case LinkState::PasswordBlock:
            Agr_WriteReq_4();
            break;
        case LinkState::Transfer:
            RunOperation();
            break;
    }
    // Any branch above may have ended the run; restarting the timers would keep a finished run
    // ticking.
    if (Finished()) return;

    // Each progressStepBytes_ gathered adds 10 percent. Example: a step of 160 with 336 bytes
    // gathered runs twice, adds 20 and leaves 16. Exactly 160 waits for more, because the test is
    // strict.
    while (progressBytes_ > progressStepBytes_) {
        progressBytes_ -= progressStepBytes_;
        SetProgress(progress_ + 10);
    }
    rxCount_ = 0;  // a half-received reply is dropped; the request goes out again next second
    timers_.Start(EngineTimer::Tx, kSendPeriodMs);
    timers_.Start(EngineTimer::Rx, kFirstPollMs);
}

// ---- Receive tick -------------------------------------------------------

void ProgrammingEngine::Timer_RxTimer() {
    if (Finished()) return;
    const long waiting = port_.BytesWaiting();
    // A negative count means the port failed, for example because the device went away.
    if (waiting < 0) {
        Fail();
        return;
    }
    const std::size_t room = sizeof rxBuffer_ - rxCount_;
    // Input that would overflow the 255-byte buffer is purged from the port. The bytes already
    // held stay, and the poll is not restarted here, so the next send tick takes over.
    if (static_cast<std::size_t>(waiting) > room) {
        port_.Purge(kPurgeRxClear);
        return;
    }
    if (waiting > 0) {
        // Read may return fewer bytes than were waiting; only what arrived is counted.
        const long got = port_.Read(rxBuffer_ + rxCount_, static_cast<std::size_t>(waiting));
        if (got < 0) {
            Fail();
            return;
        }
        rxCount_ += static_cast<std::size_t>(got);
    }
    // A probe ignores the link state; its bytes go to the classifier only.
    if (probe_) {
        ReceiveInProbe();
        return;
    }

    switch (linkState_) {
        case LinkState::Wakeup:
            ReceiveInWakeup();
            break;
        case LinkState::PasswordBlock:
            ReceiveInPasswordBlock();
            break;
        case LinkState::Transfer:
            ReceiveInTransfer();
            break;
    }
}

void ProgrammingEngine::DropFirstBytes(int count) {
    // Moves the rest to the front. A count larger than the bytes held empties the buffer.
    const auto n = std::min(static_cast<std::size_t>(count), rxCount_);
    std::copy(rxBuffer_ + n, rxBuffer_ + rxCount_, rxBuffer_);
    rxCount_ -= n;
}

void ProgrammingEngine::ReceiveInWakeup() {
    while (rxCount_ > 0 && !IsAnswerLetter(rxBuffer_[0]) && rxBuffer_[0] != kStatusLetter) DropFirstBytes(1);

    if (operation_ == OperationChipStatus) {
        // A status reply is 'Y', 'S' and 11 bytes, 13 in all. The 11 bytes go to the start of
        // image_, and Read1846Status continues with stepIndex_ 2.
        const bool statusReply = rxCount_ >= 2 && rxBuffer_[0] == 'Y' && rxBuffer_[1] == 'S';
        if (rxCount_ >= 2 && !statusReply) {
            rxCount_ = 0;
            return;  // the poll timer keeps running as it is
        }
        if (statusReply && rxCount_ >= 13) {
            std::copy(rxBuffer_ + 2, rxBuffer_ + 13, image_.begin());
            stepIndex_ = 2;
            Read1846Status();
            return;
        }
        // Too few bytes yet, so polling goes on every 3 ms.
        timers_.Start(EngineTimer::Rx, kPollMs);
        return;
    }

    if (rxCount_ == 0) {
        timers_.Start(EngineTimer::Rx, kPollMs);
        return;
    }
    if (IsAnswerLetter(rxBuffer_[0])) {
        variant_ = static_cast<RadioVariant>(rxBuffer_[0]);
        linkState_ = LinkState::PasswordBlock;
        stepIndex_ = 0;
        blockOffset_ = 0;
        // One percent marks the handshake.
        SetProgress(progress_ + 1);
        RestartTimeOut(kTimeOutMs);
        // Sends the first password-block read at once instead of waiting for the next tick.
        Timer_TxTimer();
        rxCount_ = 0;
    } else {
        // 'Y': something that is not a radio in programming mode answered.
        if (!records_.config.autoSearchPort) {
            Fail();
            return;
        }
        // With auto-search, a port where 'Y' answered is left for the next found port, which gets
        // its first wake-up at once.
        ++foundPortIndex_;
        if (foundPortIndex_ >= static_cast<int>(foundPorts_.size())) {
            Fail();
            return;
        }
        if (!ComInit_AutoSeach()) return;
        Timer_TxTimer();
        rxCount_ = 0;
    }
    // Keeps polling unless one of the branches ended the run.
    if (!Finished()) timers_.Start(EngineTimer::Rx, kPollMs);
}

void ProgrammingEngine::ReceiveInProbe() {
    // Collects up to 256 bytes across polls and classifies everything so far on each one. Clearing
    // rxCount_ leaves only new bytes in the buffer.
    if (probeReceived_.size() < kProbeKeepBytes)
        probeReceived_.insert(probeReceived_.end(), rxBuffer_, rxBuffer_ + std::min(rxCount_, kProbeKeepBytes - probeReceived_.size()));
    rxCount_ = 0;
    probeFinding_ = ClassifyProbe(kWakeup, probeReceived_);
    // No answer yet: the run keeps listening until the 3 s time-out.
    if (probeFinding_.kind != ProbeClass::Answered) {
        timers_.Start(EngineTimer::Rx, kPollMs);
        return;
    }
    // The radio is in programming mode now: the session is ended before anything is read.
    variant_ = static_cast<RadioVariant>(probeFinding_.variant);
    if (!Send({kEnd})) return;
    // Succeeds without a message; EndWithText skips ApplySuccess for a probe, so the records stay
    // as they are.
    EndWithText(RunOutcome::Success, {}, false);
}

void ProgrammingEngine::EndProbe() {
    // On the time-out, everything received is classified once more. A wake-up that never went out
    // gives the default finding.
    probeFinding_ = probeSent_ ? ClassifyProbe(kWakeup, probeReceived_) : ProbeFinding{};
    EndWithText(RunOutcome::CommunicationFailed, {}, false);
}

void ProgrammingEngine::CopyReplyData(std::size_t asked) {
    // Never copy more than was asked for, than arrived, or than the image holds.
    if (rxCount_ < 4) return;
    // Byte 3 of the reply is its data length. Example: asked 16, header 16, 20 received, so 16
    // bytes go to image_ at blockOffset_. A header claiming 32 still gives 16.
    std::size_t count = std::min<std::size_t>(rxBuffer_[3], asked);
    count = std::min(count, rxCount_ - 4);
    if (blockOffset_ >= image_.size()) return;
    count = std::min(count, image_.size() - blockOffset_);
    std::copy(rxBuffer_ + 4, rxBuffer_ + 4 + count, image_.begin() + static_cast<std::ptrdiff_t>(blockOffset_));
}

void ProgrammingEngine::ReceiveInPasswordBlock() {
    // A reply is 20 bytes: a 4-byte header and 16 data bytes. It must begin with 'W'.
    if (rxCount_ < 20) {
        timers_.Start(EngineTimer::Rx, kPollMs);
        return;
    }
    if (rxBuffer_[0] != kWriteCommand) {
        Fail();
        return;
    }
    CopyReplyData(16);
    blockOffset_ += 16;
    // After the first block, the read of the second goes out at once.
    if (blockOffset_ < 32) {
        RestartTimeOut(kTimeOutMs);
        Timer_TxTimer();
    } else {
        PasswordBlock block;
        std::copy(image_.begin(), image_.begin() + 16, block.begin());
        const ConfigRecord& record = records_.config.record;
        // Only the first 16 bytes are checked against the typed access password; a mismatch ends
        // the run with PasswordError.
        if (!PasswordBlockCheck(block, FieldText(record.accessPassword, sizeof record.accessPassword))) {
            Agr_PasswordError();
            return;
        }
        stepIndex_ = 0;
        blockOffset_ = 0;
        progressBytes_ = 0;
        // 0 means each request of a write expects a one-byte acknowledgement; otherwise each reply
        // carries data.
        transferIsRead_ = direction_;
        phase_ = ReadsRadioFirst() ? Phase::Backup : Phase::Operation;
        linkState_ = LinkState::Transfer;
        RestartTimeOut(kTimeOutMs);
        Timer_TxTimer();
        rxCount_ = 0;
    }
    if (!Finished()) timers_.Start(EngineTimer::Rx, kPollMs);
}

void ProgrammingEngine::ReceiveInTransfer() {
    // A reply that is too short or too long is not accepted; the next send tick repeats the
    // request.
    if (rxCount_ != expectedReplyLength_) {
        // Not yet complete, or longer than asked: a longer reply is never accepted
        // and the next send tick repeats the request.
        timers_.Start(EngineTimer::Rx, kPollMs);
        return;
    }
    if (transferIsRead_ == 0) {
        if (rxBuffer_[0] != kAcknowledge) {
            Fail();
            return;
        }
        // Only an acknowledged block enters written_, which the read-back later walks.
        written_.push_back(lastWrite_);
    } else {
        if (rxBuffer_[0] != kWriteCommand) {
            Fail();
            return;
        }
        if (phase_ == Phase::Verify) {
            if (!ReadBackMatches()) return;
        } else {
            CopyReplyData(expectedReplyLength_ - 4);
        }
    }
    // A stop is honoured only after a complete, valid reply, so the block in flight is finished
    // and recorded first.
    if (stopRequested_) {
        StopNow();
        return;
    }
    // Each accepted reply moves 16 bytes on, both for the next request and for the progress count.
    blockOffset_ += 16;
    progressBytes_ += 16;
    // Sends the next request now. If that ended the run, nothing is restarted.
    Timer_TxTimer();
    if (Finished()) return;
    RestartTimeOut(kTimeOutMs);
    rxCount_ = 0;
    timers_.Start(EngineTimer::Rx, kPollMs);
}

// ---- Endings ------------------------------------------------------------

void ProgrammingEngine::RestartTimeOut(int periodMs) {
    // Stopping first makes the period count from now rather than from the earlier start.
    timers_.Stop(EngineTimer::TimeOut);
    timers_.Start(EngineTimer::TimeOut, periodMs);
}

void ProgrammingEngine::SetProgress(int percent) {
    // The steps of a long write add up to a little more than the whole; the bar stops at full.
    progress_ = std::clamp(percent, 0, 100);
    view_.SetProgress(progress_);
}

void ProgrammingEngine::Agr_Close() {
    // Also puts the view's bar back to 0.
    SetProgress(0);
    timers_.Stop(EngineTimer::Tx);
    timers_.Stop(EngineTimer::Rx);
    timers_.Stop(EngineTimer::TimeOut);
    if (port_.IsOpen()) port_.Close();
}

void ProgrammingEngine::EndWithMessage(RunOutcome outcome, int messageEntry) {
    // A communication failure gets the port's reason. A fixed port gets the port layer's own text
    // with its number; an auto-search gets a general text for a refused, missing or busy port. A
    // success names the saved backup, or says that a configuration or alignment write kept none. A
    // failure adds what the radio may hold.
    const TextTable texts = SelectTextTable(TextFamily::ProgramDialog);
    std::string text = GetText(texts, messageEntry);
    if (outcome == RunOutcome::CommunicationFailed) {
        if (lastPortError_ != PortError::None && !records_.config.autoSearchPort)
            text += "\n" + port_.OpenFailureText(lastPortNumber_, lastPortError_);
        else if (lastPortError_ == PortError::PermissionDenied)
            text += "\n" + GetText(texts, program_text::PortPermissionDenied);
        else if (lastPortError_ == PortError::NotFound || lastPortError_ == PortError::Busy)
            text += "\n" + GetText(texts, program_text::PortUnavailable);
    }
    if (outcome == RunOutcome::Success && !backupFile_.empty())
        text += "\n" + FormatText(GetText(SelectTextTable(TextFamily::Program), own_text::BackupSaved), {backupFile_.string()});
    else if (outcome == RunOutcome::Success && direction_ == DirectionWrite &&
             (operation_ == OperationConfig || operation_ == OperationAlignment))
        text += "\n" + GetText(SelectTextTable(TextFamily::Program), own_text::WrittenWithoutBackup);
    if (outcome != RunOutcome::Success) {
        const std::string state = WriteStateText();
        if (!state.empty()) text += "\n" + state;
    }
    EndWithText(outcome, std::move(text));
}

namespace {

// A path as a shell takes it, quoted when it holds anything but plain characters.
std::string ShellWord(const std::string& text) {
#ifdef _WIN32
    // The command prompt and PowerShell: a path's backslashes are plain, and
    // double quotes (which no Windows file name holds) keep blanks and the like together.
    constexpr const char* kPlain = "\\";
#else
    // Anywhere else a backslash counts as not plain, so it gets the word quoted.
    constexpr const char* kPlain = "";
#endif
    // Plain means non-empty and made only of letters, digits, the listed signs and kPlain.
    // Example: /home/u/b.z62 is returned as is, while a path with a blank is quoted.
    const bool plain = !text.empty() && text.find_first_not_of(std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                           "0123456789/._-+:@") + kPlain) == std::string::npos;
    if (plain) return text;
#ifdef _WIN32
    return '"' + text + '"';
#else
    std::string quoted = "'";
    // Each single quote inside becomes '\'' (close, escaped quote, reopen). Example: it's gives
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

}  // namespace

std::string ProgrammingEngine::WriteStateText() const {
    // Only configuration and alignment writes report a state; any other run gets an empty text.
    if (direction_ != DirectionWrite || (operation_ != OperationConfig && operation_ != OperationAlignment)) return {};
    const TextTable own = SelectTextTable(TextFamily::Program);
    if (!writeBegun_) return GetText(own, own_text::NothingWritten);
    std::string text = GetText(own, own_text::PartlyWritten) + "\n";
    if (backupFile_.empty()) return text + GetText(own, own_text::NoBackupKept);
    if (adviceWords_ == AdviceWords::Window) {
        // The window's own way, in the words of its menus and buttons: a configuration
        // is restored from the backups list, an alignment is opened there and written
        // from the alignment dialog.
        const std::string file = GetText(SelectTextTable(TextFamily::Main), 1);  // the File menu
        const std::string backups = MenuPath({file, GetText(own, own_text::BackupsItem)});
        if (operation_ == OperationConfig)
            return text + FormatText(GetText(own, own_text::RestoreInWindow),
                                     {backupFile_.string(), MenuPath({backups, GetText(own, own_text::BackupRestoreButton)})});
        return text + FormatText(GetText(own, own_text::RestoreAlignmentInWindow),
                                 {backupFile_.string(), MenuPath({backups, GetText(own, own_text::BackupOpenButton)}),
                                  MenuPath({GetText(own, own_text::AlignmentWriteButton)})});
    }
    const std::string command =
        std::string(operation_ == OperationConfig ? "z62ctl write " : "z62ctl align-write ") + ShellWord(backupFile_.string());
    return text + FormatText(GetText(own, own_text::RestoreWithCommand), {backupFile_.string(), command});
}

void ProgrammingEngine::RequestStop() {
    // Ignored once the run has ended or before it starts.
    if (outcome_ != RunOutcome::Running) return;
    if (writeBegun_) {
        stopRequested_ = true;  // the block on its way is stored whole
        return;
    }
    StopNow();
}

void ProgrammingEngine::StopNow() {
    // A session the radio has opened is ended as after a success, so the radio leaves programming mode.
    if (linkState_ == LinkState::Transfer && port_.IsOpen()) port_.Write(std::vector<std::uint8_t>{kEnd});
    std::string text = GetText(SelectTextTable(TextFamily::Program), own_text::RunStopped);
    const std::string state = WriteStateText();
    if (!state.empty()) text += "\n" + state;
    EndWithText(RunOutcome::Cancelled, std::move(text));
}

void ProgrammingEngine::EndWithText(RunOutcome outcome, std::string text, bool show) {
    // Ports and timers are closed before the message, so no tick fires while ShowMessage waits for
    // the user. The outcome is set first, so Finished() is true during the message.
    Agr_Close();
    outcome_ = outcome;
    endMessage_ = std::move(text);
    if (show) view_.ShowMessage(endMessage_);
    // Results reach the records only after the message and before the view closes; a probe never
    // applies them.
    if (outcome == RunOutcome::Success && !probe_) ApplySuccess();
    view_.CloseView();
}

void ProgrammingEngine::Timer_TimeOutTimer() {
    if (Finished()) return;
    // A probe ends with its finding and shows no message.
    if (probe_) {
        EndProbe();
        return;
    }
    EndWithMessage(RunOutcome::CommunicationFailed, program_text::CommunicationFailed);
}

// Every failure takes the time-out's path, so all of them end the same way.
void ProgrammingEngine::Fail() { Timer_TimeOutTimer(); }

void ProgrammingEngine::Agr_PasswordError() { EndWithMessage(RunOutcome::PasswordError, program_text::PasswordError); }

void ProgrammingEngine::EndOldVersion() {
    // The session is closed before the message; if that write fails, the communication failure
    // ends the run instead.
    if (!Send({kEnd})) return;
    EndWithMessage(RunOutcome::OldVersion, program_text::OldVersionDevice);
}

// Does the same teardown as Agr_Close but shows no message and does not call CloseView. A running
// run becomes Cancelled, while an outcome already reached is kept.
void ProgrammingEngine::FormClose() {
    SetProgress(0);
    timers_.Stop(EngineTimer::Tx);
    timers_.Stop(EngineTimer::Rx);
    timers_.Stop(EngineTimer::TimeOut);
    if (port_.IsOpen()) port_.Close();
    if (outcome_ == RunOutcome::Running) outcome_ = RunOutcome::Cancelled;
}

}  // namespace z62
