// Serial ports COM1..COM9 wired to simulated radios in the same process. A
// radio's reply arrives a few milliseconds of simulated time after the request.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "link/serial_port.h"
#include "sim/sim_radio.h"
#include "sim/simulated_clock.h"

namespace z62 {

class SimulatedPort : public SerialPort {
public:
    // How a numbered port behaves.
    struct Line {
        SimRadio* radio = nullptr;  // a device without a radio on it stays silent
        bool exists = false;
        bool busy = false;
        bool permissionDenied = false;
        bool refusesSettings = false;
        int failAfterWrites = -1;   // the device goes away after this many writes
        bool refusesLowLatency = false;  // as pseudo-terminals and some drivers do
        int bytesPerArrival = 0;  // a reply arrives in pieces of this many bytes, 1 ms apart (0: whole)
        int lowLatencyRequests = 0;
    };

    explicit SimulatedPort(SimulatedClock& clock, int replyDelayMs = 4) : clock_(clock), replyDelayMs_(replyDelayMs) {}

    // Puts `radio` (or nothing) on COMn.
    Line& Connect(int number, SimRadio* radio);
    Line& LineOf(int number) { return lines_[static_cast<std::size_t>(number - 1)]; }

    PortError Open(int number) override;
    PortError Probe(int number) override;
    bool IsOpen() const override { return openNumber_ != 0; }
    void Purge(std::uint8_t mask) override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    long BytesWaiting() override;
    long Read(std::uint8_t* buffer, std::size_t size) override;
    void Close() override;
    bool RequestLowLatency() override;
    void SetArrivalHandler(std::function<void()> handler) override { arrival_ = std::move(handler); }

    // What went over the line, for the tests.
    const std::vector<std::vector<std::uint8_t>>& Writes() const { return writes_; }
    const std::vector<int>& Opened() const { return opened_; }
    int OpenNumber() const { return openNumber_; }
    // Bytes the radio sends without being asked (noise on the line).
    void InjectIncoming(const std::vector<std::uint8_t>& bytes);

private:
    struct Incoming {
        std::uint8_t byte;
        std::int64_t atMs;
    };
    bool Failed();
    // Queues `bytes` to arrive at `atMs` and tells the handler then.
    void Arrive(const std::vector<std::uint8_t>& bytes, std::int64_t atMs);

    SimulatedClock& clock_;
    int replyDelayMs_;
    std::array<Line, 9> lines_{};
    int openNumber_ = 0;
    int writesOnOpenPort_ = 0;
    std::deque<Incoming> incoming_;
    std::vector<std::vector<std::uint8_t>> writes_;
    std::vector<int> opened_;
    std::function<void()> arrival_;
};

}  // namespace z62
