// The simulated radio's protocol responder.
#include "sim/sim_radio.h"

#include <algorithm>

#include "config/password_block.h"

namespace z62 {
namespace {

// HandleFrames searches for this sequence anywhere in the pending bytes, not only at the front.
const std::uint8_t kWakeup[] = {0xFF, 0xFF, 0xFF, 'P', 'R', 'O', 'G', 'R', 'A', 'M'};

// The bytes are the first part of a wake-up that has not arrived in full.
bool IsWakeupStart(const std::vector<std::uint8_t>& bytes) {
    // A complete wake-up fails the size check, because HandleFrames finds full ones with
    // std::search first. An empty buffer also matches, but HandleFrames returns on empty before
    // asking.
    return bytes.size() < std::size(kWakeup) && std::equal(bytes.begin(), bytes.end(), std::begin(kWakeup));
}

}  // namespace

// Apart from the two 16-byte blocks set below, the memory starts zeroed by memory_{}.
SimRadio::SimRadio(char variant) : variant_(variant) {
    // A blank radio: no password, identity 0.
    std::fill_n(Memory(0x4040), 16, 0xFF);
    std::fill_n(Memory(0x4050), 16, 0xFF);
    *Memory(0x4050) = 0;
}

// Overwrites the area at 0x4040 that the constructor filled with 0xFF.
void SimRadio::SetPassword(const std::string& password) {
    const PasswordBlock block = PasswordBlockEncode(password);
    std::copy(block.begin(), block.end(), Memory(0x4040));
}

// Clears only the test log. repliesSent_ and writesSeen_ keep counting, so dropRepliesAfter,
// wrongLetterAfter and corruptWrite still count from the radio's creation.
void SimRadio::ClearLog() {
    requests_.clear();
    wakeUps_ = endings_ = statusRequests_ = 0;
}

std::vector<std::uint8_t> SimRadio::Receive(std::span<const std::uint8_t> bytes) {
    // echo and noise bypass pending_ entirely, so program mode and the logs stay unchanged.
    if (faults_.echo) return {bytes.begin(), bytes.end()};
    if (faults_.noise) {
        // What a line at the wrong speed or another device might send: no answer letter among it.
        std::vector<std::uint8_t> out;
        // Sends one 4-byte group per started group of four input bytes: 5 bytes in give 8 out.
        for (std::size_t i = 0; i < bytes.size(); i += 4) out.insert(out.end(), {0xE0, 0x00, 0x7F, 0x1C});
        return out;
    }
    // Bytes accumulate across calls, so a frame split over several writes is answered once its
    // last byte arrives.
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::vector<std::uint8_t> out;
    HandleFrames(out);
    // Frames are still handled, so memory and logs change; only the output is thrown away.
    if (faults_.silent) out.clear();
    return out;
}

bool SimRadio::InRange(std::uint16_t address, std::size_t length) const {
    // The length counts from the address: 0xBFFF with length 1 gives 0x7FFF + 1 = 32768, exactly
    // the limit, while length 2 is out of range.
    return address >= kMemoryBase && address - kMemoryBase + length <= kMemorySize;
}

// repliesSent_ also counts dropped replies. With dropRepliesAfter 2 and dropReplies 1, replies 1
// and 2 go out, the third is dropped and the fourth goes out.
void SimRadio::SendReply(std::vector<std::uint8_t>& out, std::vector<std::uint8_t> reply) {
    ++repliesSent_;
    if (faults_.dropReplies > 0 && repliesSent_ > faults_.dropRepliesAfter) {
        --faults_.dropReplies;
        return;
    }
    if (faults_.extraByteReplies > 0) {
        --faults_.extraByteReplies;
        reply.push_back(0x00);
    }
    out.insert(out.end(), reply.begin(), reply.end());
}

void SimRadio::HandleFrames(std::vector<std::uint8_t>& out) {
    for (;;) {
        if (pending_.empty()) return;
        // The wake-up may come at any time; it restarts programming mode.
        const auto wake = std::search(pending_.begin(), pending_.end(), std::begin(kWakeup), std::end(kWakeup));
        // In program mode a wake-up counts only at the head of the buffer, so the same bytes
        // inside write data are not taken for one. Outside program mode, everything before a
        // wake-up is discarded.
        if (wake != pending_.end() && (!programMode_ || wake == pending_.begin())) {
            pending_.erase(pending_.begin(), wake + static_cast<std::ptrdiff_t>(std::size(kWakeup)));
            ++wakeUps_;
            for (int i = 0; i < faults_.noiseBeforeAnswer; ++i) out.push_back(static_cast<std::uint8_t>(0x11 + i));
            out.push_back(faults_.answerY ? 'Y' : static_cast<std::uint8_t>(variant_));
            // With answerY the radio stays out of program mode, so every later command is skipped.
            programMode_ = !faults_.answerY;
            continue;
        }
        // Answered in either mode and sent directly, so the drop and extra-byte faults never touch
        // a status reply.
        if (pending_.size() >= 2 && pending_[0] == 'Y' && pending_[1] == 'R') {
            pending_.erase(pending_.begin(), pending_.begin() + 2);
            ++statusRequests_;
            std::vector<std::uint8_t> reply = {'Y', 'S'};
            reply.insert(reply.end(), chipStatus_.begin(), chipStatus_.end());
            out.insert(out.end(), reply.begin(), reply.end());
            continue;
        }
        // This check runs after the wake-up and status checks, so a partial wake-up waits for more
        // bytes instead of being discarded byte by byte.
        if (IsWakeupStart(pending_)) return;  // the rest of a wake-up is still on its way
        if (!programMode_) {
            // Not woken: anything but a wake-up or a status request is ignored.
            if (pending_[0] == 'Y' && pending_.size() < 2) return;
            pending_.erase(pending_.begin());
            continue;
        }
        const std::uint8_t command = pending_[0];
        if (command == 'E') {
            pending_.erase(pending_.begin());
            ++endings_;
            programMode_ = false;
            continue;
        }
        if (command == 'R') {
            // false means the frame is incomplete, and its bytes wait in pending_ for the next
            // Receive.
            if (!HandleRead(out)) return;
            continue;
        }
        if (command == 'W') {
            if (!HandleWrite(out)) return;
            continue;
        }
        pending_.erase(pending_.begin());  // noise
    }
}

bool SimRadio::HandleRead(std::vector<std::uint8_t>& out) {
    // A read frame is four bytes: the letter, the address high byte, the address low byte and the
    // length.
    if (pending_.size() < 4) return false;
    const auto address = static_cast<std::uint16_t>(pending_[1] << 8 | pending_[2]);
    const std::uint8_t length = pending_[3];
    pending_.erase(pending_.begin(), pending_.begin() + 4);
    requests_.push_back({'R', address, length});
    // An out-of-range read is consumed and logged but gets no reply.
    if (!InRange(address, length)) return true;
    const std::uint16_t replyAddress = faults_.otherAddress ? static_cast<std::uint16_t>(address + 0x100) : address;
    // The comparison counts replies already sent, dropped ones included, so 0 makes every read
    // reply start with 'X'.
    const bool wrongLetter = faults_.wrongLetterAfter >= 0 && repliesSent_ >= faults_.wrongLetterAfter;
    std::vector<std::uint8_t> reply = {static_cast<std::uint8_t>(wrongLetter ? 'X' : 'W'),
                                       static_cast<std::uint8_t>(replyAddress >> 8),
                                       static_cast<std::uint8_t>(replyAddress),
                                       static_cast<std::uint8_t>(length + faults_.lengthByteExcess)};
    // The data always comes from the requested address with the true length. The faults alter only
    // the header.
    reply.insert(reply.end(), Memory(address), Memory(address) + length);
    SendReply(out, std::move(reply));
    return true;
}

bool SimRadio::HandleWrite(std::vector<std::uint8_t>& out) {
    if (pending_.size() < 4) return false;
    const std::uint8_t length = pending_[3];
    // Waits until all `length` data bytes are present; a write of length 0 is four bytes long.
    if (pending_.size() < 4u + length) return false;
    const auto address = static_cast<std::uint16_t>(pending_[1] << 8 | pending_[2]);
    requests_.push_back({'W', address, length});
    ++writesSeen_;
    // A write that is out of range, or any write while badAcknowledge is set, leaves memory alone
    // but is still consumed and answered.
    if (InRange(address, length) && !faults_.badAcknowledge) {
        std::copy(pending_.begin() + 4, pending_.begin() + 4 + length, Memory(address));
        // Compared with the lifetime count, which includes out-of-range writes. A value of 0 never
        // matches, because writesSeen_ is at least 1 here.
        if (writesSeen_ == faults_.corruptWrite && length > 0) *Memory(address) ^= 0x01;
    }
    pending_.erase(pending_.begin(), pending_.begin() + 4 + length);
    SendReply(out, {static_cast<std::uint8_t>(faults_.badAcknowledge ? 0x15 : 0x06)});
    return true;
}

}  // namespace z62
