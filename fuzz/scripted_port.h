// A serial port whose radio answers from a script: each write is answered with
// the next reply of the script, a few simulated milliseconds later. The fuzzer
// writes the script; the seed maker records it from the simulated radio.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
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

class ScriptedPort : public SerialPort {
public:
    // Ports 1..`portCount` exist; all of them share the one script.
    ScriptedPort(SimulatedClock& clock, std::span<const std::uint8_t> script, int portCount)
        : clock_(clock), script_(script), portCount_(portCount) {}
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
        if (!IsOpen() || gone_) return false;
        const Reply reply = NextReply(bytes);
        if (reply.deviceGone) {
            gone_ = true;
            return false;
        }
        const std::int64_t at = clock_.NowMs() + reply.delayMs;
        for (std::uint8_t byte : reply.bytes) incoming_.push_back({byte, at});
        return true;
    }
    long BytesWaiting() override {
        if (!IsOpen() || gone_) return -1;
        long count = 0;
        for (const Incoming& in : incoming_) {
            if (in.atMs > clock_.NowMs()) break;
            ++count;
        }
        return count;
    }
    long Read(std::uint8_t* buffer, std::size_t size) override {
        if (!IsOpen() || gone_) return -1;
        long count = 0;
        while (static_cast<std::size_t>(count) < size && !incoming_.empty() && incoming_.front().atMs <= clock_.NowMs()) {
            buffer[count++] = incoming_.front().byte;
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
    struct Incoming {
        std::uint8_t byte;
        std::int64_t atMs;
    };

    SimulatedClock& clock_;
    std::span<const std::uint8_t> script_;
    int portCount_;
    int openNumber_ = 0;
    bool gone_ = false;
    int repliesTaken_ = 0;
    std::deque<Incoming> incoming_;
};

}  // namespace z62::fuzz
