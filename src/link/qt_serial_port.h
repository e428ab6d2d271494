// The serial port on QSerialPort: COMn is resolved to a device path, opened
// exclusively at 9600 baud 8N1 without flow control, DTR and RTS asserted.
#pragma once

#include <QSerialPort>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "link/serial_port.h"

namespace z62 {

class QtSerialPort : public SerialPort {
public:
    // `locate` gives the device path of COMn, or empty when there is none.
    explicit QtSerialPort(std::function<std::string(int)> locate);
    // A run given a device rather than a COM number names the port by its device.
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Name(int number) const override { return name_.empty() ? SerialPort::Name(number) : name_; }
    std::string OpenFailureText(int number, PortError error) const override;
    ~QtSerialPort() override;

    PortError Open(int number) override;
    PortError Probe(int number) override;
    bool IsOpen() const override { return port_.isOpen(); }
    void Purge(std::uint8_t mask) override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    long BytesWaiting() override;
    long Read(std::uint8_t* buffer, std::size_t size) override;
    void Close() override;
    bool RequestLowLatency() override;
    void SetArrivalHandler(std::function<void()> handler) override { arrival_ = std::move(handler); }

    // Why `path` cannot be opened, or None when it can (opened and closed at once).
    static PortError TryOpen(const std::string& path);

private:
    bool Failed() const;

    std::function<std::string(int)> locate_;
    std::string name_;
    QSerialPort port_;
    std::function<void()> arrival_;
};

// The device path of COMn from the [ports] map, else the n-th serial device of the system.
std::function<std::string(int)> SystemPortLocator(const PortPaths& configured);

// The COM numbers 1..9 whose devices can be opened now.
std::vector<int> ProbeSystemPorts(const PortPaths& configured);

}  // namespace z62
