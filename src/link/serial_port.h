// What the programming engine needs of a serial port: open a numbered port
// (COM1..COM9) at 9600 baud 8N1, purge, write, count and read waiting bytes, close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace z62 {

// Purge masks of the programming protocol.
inline constexpr std::uint8_t kPurgeTxAbort = 0x01;
inline constexpr std::uint8_t kPurgeRxAbort = 0x02;
inline constexpr std::uint8_t kPurgeTxClear = 0x04;
inline constexpr std::uint8_t kPurgeRxClear = 0x08;
inline constexpr std::uint8_t kPurgeAll = 0x0F;

// Why a port did not open.
enum class PortError {
    None,
    NotFound,          // no such device, or no device for that COM number
    Busy,              // held by another program
    PermissionDenied,  // the user may not open the device
    SettingsRefused,   // opened, but the line settings could not be applied
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens port `number` (1..9) exclusively and applies 9600 baud, 8 data
    // bits, no parity, 1 stop bit, no flow control, DTR and RTS asserted.
    virtual PortError Open(int number) = 0;
    // Whether port `number` can be opened now (opened and closed at once): None, or why not.
    virtual PortError Probe(int number) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Purge(std::uint8_t mask) = 0;
    // False when the port failed (device gone).
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Bytes waiting in the input queue; negative when the port failed.
    virtual long BytesWaiting() = 0;
    // Reads up to `size` waiting bytes; returns how many, negative on failure.
    virtual long Read(std::uint8_t* buffer, std::size_t size) = 0;
    virtual void Close() = 0;
    // Asks the open port's driver to hand over each byte at once (USB-serial
    // adapters otherwise hold them up to 16 ms); false when it refuses, which
    // changes nothing else.
    virtual bool RequestLowLatency() { return false; }
    // `handler` runs whenever bytes have arrived in the input queue (empty: no
    // one to tell); a port that cannot tell leaves the engine to its polls.
    virtual void SetArrivalHandler(std::function<void()> handler) { (void)handler; }
    // Port `number` as the user names it: "COM3", or the device a run was given.
    virtual std::string Name(int number) const { return "COM" + std::to_string(number); }
    // Why port `number` did not open (`error`), for the user: the port, its
    // device, the cause and the remedy, in the user's language.
    virtual std::string OpenFailureText(int number, PortError error) const;
};

}  // namespace z62
