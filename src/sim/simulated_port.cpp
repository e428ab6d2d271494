// Simulated serial ports.
#include "sim/simulated_port.h"

#include <algorithm>

namespace z62 {

// A null radio gives a present line that takes writes and never answers. The returned line lets a
// test set its faults.
SimulatedPort::Line& SimulatedPort::Connect(int number, SimRadio* radio) {
    Line& line = LineOf(number);
    line.radio = radio;
    line.exists = true;
    return line;
}

PortError SimulatedPort::Open(int number) {
    // A number outside 1..9, or any Open while a port is already open, reports Busy rather than
    // NotFound.
    if (number < 1 || number > 9 || IsOpen()) return PortError::Busy;
    const Line& line = LineOf(number);
    // The checks run in this order, so a line that is both denied and busy reports
    // PermissionDenied.
    if (!line.exists) return PortError::NotFound;
    if (line.permissionDenied) return PortError::PermissionDenied;
    if (line.busy) return PortError::Busy;
    if (line.refusesSettings) return PortError::SettingsRefused;
    openNumber_ = number;
    writesOnOpenPort_ = 0;
    // Bytes from an earlier session are dropped, and the write count restarts, so failAfterWrites
    // counts per opening.
    incoming_.clear();
    opened_.push_back(number);
    return PortError::None;
}

bool SimulatedPort::RequestLowLatency() {
    if (!IsOpen()) return false;
    Line& line = LineOf(openNumber_);
    ++line.lowLatencyRequests;
    // The request is counted even when the line refuses it.
    return !line.refusesLowLatency;
}

PortError SimulatedPort::Probe(int number) {
    if (number < 1 || number > 9) return PortError::NotFound;
    const Line& line = LineOf(number);
    if (!line.exists) return PortError::NotFound;
    if (line.permissionDenied) return PortError::PermissionDenied;
    // An open port reports Busy here. Unlike Open, Probe does not fail just because another port
    // is open.
    if (line.busy || openNumber_ == number) return PortError::Busy;
    return PortError::None;
}

bool SimulatedPort::Failed() {
    if (!IsOpen()) return true;
    const Line& line = LineOf(openNumber_);
    // failAfterWrites 0 fails the port right after opening. With 2, two writes succeed, and then
    // every read and write fails.
    return line.failAfterWrites >= 0 && writesOnOpenPort_ >= line.failAfterWrites;
}

void SimulatedPort::Purge(std::uint8_t mask) {
    // A purge without a receive bit does nothing.
    if (!(mask & (kPurgeRxClear | kPurgeRxAbort))) return;
    // Bytes still on their way are not in the driver's queue yet and survive.
    while (!incoming_.empty() && incoming_.front().atMs <= clock_.NowMs()) incoming_.pop_front();
}

bool SimulatedPort::Write(std::span<const std::uint8_t> bytes) {
    if (Failed()) return false;
    ++writesOnOpenPort_;
    writes_.emplace_back(bytes.begin(), bytes.end());
    const Line& line = LineOf(openNumber_);
    if (!line.radio) return true;
    // The radio answers at once, but its bytes become readable only at their scheduled times.
    const std::vector<std::uint8_t> reply = line.radio->Receive(bytes);
    // A 10-byte reply in pieces of 4 arrives as 4, 4 and 2 bytes at delay, delay+1 and delay+2 ms.
    // An empty reply schedules nothing.
    const std::size_t piece = line.bytesPerArrival > 0 ? static_cast<std::size_t>(line.bytesPerArrival) : reply.size();
    std::int64_t at = clock_.NowMs() + replyDelayMs_;
    for (std::size_t start = 0; start < reply.size(); start += piece, ++at)
        Arrive({reply.begin() + static_cast<long>(start), reply.begin() + static_cast<long>(std::min(reply.size(), start + piece))}, at);
    return true;
}

void SimulatedPort::Arrive(const std::vector<std::uint8_t>& bytes, std::int64_t atMs) {
    for (std::uint8_t byte : bytes) incoming_.push_back({byte, atMs});
    // Each arrival adds one clock event. The check runs when the event fires, so an arrival after
    // Close makes no callback.
    clock_.At(atMs, [this] {
        if (arrival_ && IsOpen()) arrival_();
    });
}

void SimulatedPort::InjectIncoming(const std::vector<std::uint8_t>& bytes) { Arrive(bytes, clock_.NowMs()); }

long SimulatedPort::BytesWaiting() {
    if (Failed()) return -1;
    long count = 0;
    for (const Incoming& in : incoming_) {
        // Counting stops at the first byte not yet due, as Read does, so bytes are handed out
        // strictly in queue order.
        if (in.atMs > clock_.NowMs()) break;
        ++count;
    }
    return count;
}

long SimulatedPort::Read(std::uint8_t* buffer, std::size_t size) {
    if (Failed()) return -1;
    long count = 0;
    while (static_cast<std::size_t>(count) < size && !incoming_.empty() && incoming_.front().atMs <= clock_.NowMs()) {
        buffer[count++] = incoming_.front().byte;
        incoming_.pop_front();
    }
    return count;
}

void SimulatedPort::Close() {
    // Only the open number and the queue are forgotten. Events already on the clock stay and find
    // the port closed.
    openNumber_ = 0;
    incoming_.clear();
}

}  // namespace z62
