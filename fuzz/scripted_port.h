// A serial port whose radio answers from a script: each write is answered with
// the next reply of the script, a few simulated milliseconds later. The fuzzer
// writes the script; the seed maker records it from the simulated radio.
// Besides the script, the link can fail at a chosen request (the radio falls
// silent, or the cable is pulled), and the port notes what the radio was sent
// and what it acknowledged, for the target's checks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "link/serial_port.h"
#include "sim/simulated_clock.h"

namespace z62::fuzz {

// One reply in the script: [length][delay in steps of 4 ms][length bytes]. A length of
// kDeviceGone means that the device goes away at that write.
inline constexpr std::uint8_t kDeviceGone = 0xFF;

inline void AppendReply(std::vector<std::uint8_t>& script, std::span<const std::uint8_t> reply, std::uint8_t delayFourMs = 1) {
    script.push_back(static_cast<std::uint8_t>(reply.size()));
    script.push_back(delayFourMs);
    script.insert(script.end(), reply.begin(), reply.end());
}

// How the link fails, whatever the script says: from request `silentFrom` on
// (counted from 1 over the whole run, 0: never) the radio answers nothing more
// and what it had not yet sent is lost; at request `pulledAt` the cable is
// pulled and every write from then on fails.
struct LinkFault {
    int silentFrom = 0;
    int pulledAt = 0;
};

class ScriptedPort : public SerialPort {
public:
    // Ports 1..`portCount` exist; all of them share the one script.
    ScriptedPort(SimulatedClock& clock, std::span<const std::uint8_t> script, int portCount, LinkFault fault = {})
        : clock_(clock), script_(script), portCount_(portCount), fault_(fault) {}
    ~ScriptedPort() override = default;

    PortError Open(int number) override {
        if (IsOpen()) return PortError::Busy;
        if (number < 1 || number > portCount_) return PortError::NotFound;
        openNumber_ = number;
        incoming_.clear();
        return PortError::None;
    }
    PortError Probe(int number) override {
        if (number < 1 || number > portCount_) return PortError::NotFound;
        return number == openNumber_ ? PortError::Busy : PortError::None;
    }
    bool IsOpen() const override { return openNumber_ != 0; }
    void Purge(std::uint8_t mask) override {
        if (!(mask & (kPurgeRxClear | kPurgeRxAbort))) return;
        while (!incoming_.empty() && incoming_.front().atMs <= clock_.NowMs()) incoming_.pop_front();
    }
    bool Write(std::span<const std::uint8_t> bytes) override {
        if (!IsOpen()) return false;
        const int number = ++requests_;
        Note(bytes);
        if (onRequest_) onRequest_(number);
        if (fault_.pulledAt != 0 && number >= fault_.pulledAt) gone_ = true;
        if (gone_) {
            ++failedWrites_;
            return false;
        }
        if (fault_.silentFrom != 0 && number >= fault_.silentFrom) {
            incoming_.clear();  // a radio that falls silent sends nothing more, not even what it was about to
            if (AsksForReply(bytes)) silencedRequest_ = true;
            return true;
        }
        const Reply reply = NextReply(bytes);
        if (reply.deviceGone) {
            gone_ = true;
            ++failedWrites_;
            return false;
        }
        const std::int64_t at = clock_.NowMs() + reply.delayMs;
        for (std::uint8_t byte : reply.bytes) incoming_.push_back({byte, at});
        return true;
    }
    // The receive poll asks at every tick; the port's own steps carry no coverage hooks (see the clock).
    Z62_CLOCK_NO_COVERAGE long BytesWaiting() override {
        if (!IsOpen() || gone_) return -1;
        long count = 0;
        for (const Incoming& in : incoming_) {
            if (in.atMs > clock_.NowMs()) break;
            ++count;
        }
        return count;
    }
    Z62_CLOCK_NO_COVERAGE long Read(std::uint8_t* buffer, std::size_t size) override {
        if (!IsOpen() || gone_) return -1;
        long count = 0;
        while (static_cast<std::size_t>(count) < size && !incoming_.empty() && incoming_.front().atMs <= clock_.NowMs()) {
            const std::uint8_t byte = incoming_.front().byte;
            // An acknowledgement taken while a write request is the last thing sent acknowledges its block.
            if (byte == kAcknowledge && lastWasWrite_) AddOnce(acknowledged_, lastWriteAddress_);
            buffer[count++] = byte;
            incoming_.pop_front();
        }
        return count;
    }
    void Close() override {
        openNumber_ = 0;
        incoming_.clear();
    }

    // How many replies of the script were used; the run can take no more.
    int RepliesTaken() const { return repliesTaken_; }

    // Runs with the number of every request the radio is sent (from 1), before it answers.
    void OnRequest(std::function<void(int)> handler) { onRequest_ = std::move(handler); }

    // What the radio was sent, writes that failed included.
    int Requests() const { return requests_; }
    int WriteRequests() const { return writeRequests_; }
    // The number of the first write request, 0 before any.
    int FirstWriteRequest() const { return firstWriteRequest_; }
    // The block address of the last write request (valid when WriteRequests() > 0).
    std::uint16_t LastWriteAddress() const { return lastWriteAddress_; }
    // Write requests sent to another address than the one before them.
    int WriteAddressChanges() const { return writeAddressChanges_; }
    // The first byte of the last request, 0 before any.
    std::uint8_t LastRequestByte() const { return lastRequestByte_; }
    // Whether every block a write request was sent for had an acknowledgement taken while it waited.
    bool EveryWrittenBlockAcknowledged() const {
        return std::all_of(written_.begin(), written_.end(), [this](std::uint16_t address) {
            return std::find(acknowledged_.begin(), acknowledged_.end(), address) != acknowledged_.end();
        });
    }
    int FailedWrites() const { return failedWrites_; }
    // Whether a request that needs an answer went to a radio fallen silent.
    bool SilencedRequest() const { return silencedRequest_; }

protected:
    struct Reply {
        bool deviceGone = false;
        int delayMs = 0;
        std::vector<std::uint8_t> bytes;
    };

    // The answer to a write: the next reply of the script, or silence once it is over.
    virtual Reply NextReply(std::span<const std::uint8_t> written) {
        (void)written;
        Reply reply;
        if (script_.size() < 2) {
            script_ = {};
            return reply;
        }
        ++repliesTaken_;
        const std::uint8_t length = script_[0];
        reply.delayMs = 4 * script_[1];
        script_ = script_.subspan(2);
        if (length == kDeviceGone) {
            reply.deviceGone = true;
            return reply;
        }
        const std::size_t count = std::min<std::size_t>(length, script_.size());
        reply.bytes.assign(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(count));
        script_ = script_.subspan(count);
        return reply;
    }

private:
    static constexpr std::uint8_t kWriteRequest = 'W', kEndByte = 'E', kAcknowledge = 0x06;

    struct Incoming {
        std::uint8_t byte;
        std::int64_t atMs;
    };

    // The wake-up's first frame and the end byte are the requests a radio does not answer.
    static bool AsksForReply(std::span<const std::uint8_t> bytes) {
        return !bytes.empty() && bytes[0] != 0xFF && bytes[0] != kEndByte;
    }

    void Note(std::span<const std::uint8_t> bytes) {
        lastRequestByte_ = bytes.empty() ? 0 : bytes[0];
        lastWasWrite_ = bytes.size() >= 4 && bytes[0] == kWriteRequest;
        if (!lastWasWrite_) return;
        const auto address = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
        if (writeRequests_ > 0 && address != lastWriteAddress_) ++writeAddressChanges_;
        if (++writeRequests_ == 1) firstWriteRequest_ = requests_;
        lastWriteAddress_ = address;
        AddOnce(written_, address);
    }
    static void AddOnce(std::vector<std::uint16_t>& addresses, std::uint16_t address) {
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    }

    SimulatedClock& clock_;
    std::span<const std::uint8_t> script_;
    int portCount_;
    LinkFault fault_;
    int openNumber_ = 0;
    bool gone_ = false;
    int repliesTaken_ = 0;
    std::deque<Incoming> incoming_;

    std::function<void(int)> onRequest_;
    int requests_ = 0;
    int writeRequests_ = 0;
    int firstWriteRequest_ = 0;
    int writeAddressChanges_ = 0;
    std::uint16_t lastWriteAddress_ = 0;
    std::uint8_t lastRequestByte_ = 0;
    bool lastWasWrite_ = false;
    std::vector<std::uint16_t> written_;       // the block addresses write requests were sent for
    std::vector<std::uint16_t> acknowledged_;  // ... and those acknowledged
    int failedWrites_ = 0;
    bool silencedRequest_ = false;
};

}  // namespace z62::fuzz
