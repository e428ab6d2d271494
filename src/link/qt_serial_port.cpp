// QSerialPort behind the engine's port.
#include "link/qt_serial_port.h"

#include <QSerialPortInfo>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#include "config/settings.h"
#include "link/port_names.h"
#include "link/port_problem.h"

namespace z62 {
namespace {

// Tells a device the user may not open apart from one that is missing or busy.
PortError AccessProblem(const std::string& path) {
    // The error_code overload keeps this from throwing: a path that cannot be inspected counts as
    // NotFound.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return PortError::NotFound;
    // Only EACCES is reported here; any other access failure returns None, and the real open then
    // reports it.
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return PortError::PermissionDenied;
    return PortError::None;
}

// The device itself behind links: the lock that keeps a second program off the
// radio is named after it, so a link and the device are locked as one.
std::string DeviceOf(const std::string& path) {
    std::error_code ec;
    // canonical follows every link; if that fails (for example a dangling link), the path is used
    // as given.
    const std::filesystem::path device = std::filesystem::canonical(path, ec);
    return ec ? path : device.string();
}

// Every error except DeviceNotFoundError is reported as Busy.
PortError OpenError(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError: return PortError::NotFound;
        default: return PortError::Busy;  // access was checked before: it is held by someone else
    }
}

bool ApplyLineSettings(QSerialPort& port) {
    // The && chain stops at the first refused setting and leaves the later ones unset; Open then
    // closes the port.
    const bool ok = port.setBaudRate(QSerialPort::Baud9600) && port.setDataBits(QSerialPort::Data8) &&
                    port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop) &&
                    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) return false;
    // Pseudo-terminals have no modem lines; a refusal there is harmless.
    port.setDataTerminalReady(true);
    port.setRequestToSend(true);
    // Clears any error left by a refused modem line, so it does not linger in port_.error() for
    // later calls.
    port.clearError();
    return true;
}

}  // namespace

// Linux only: reads the driver's serial flags and sets the low-latency flag. Returns true when the
// flag was already on or was set now, and false when the port is closed or either ioctl fails.
bool QtSerialPort::RequestLowLatency() {
#ifdef __linux__
    if (!port_.isOpen()) return false;
    const int fd = static_cast<int>(port_.handle());
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;  // pseudo-terminals and some drivers
    if (serial.flags & ASYNC_LOW_LATENCY) return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
#else
    return false;
#endif
}

QtSerialPort::QtSerialPort(std::function<std::string(int)> locate) : locate_(std::move(locate)) {
    // The connection's context is port_, so it ends with the port; arrival_ may still be empty,
    // which is checked on each signal.
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        if (arrival_) arrival_();
    });
}

QtSerialPort::~QtSerialPort() { Close(); }

// Static, and opens its own QSerialPort, closing it at once, so an engine's open port_ is never
// touched.
PortError QtSerialPort::TryOpen(const std::string& path) {
    if (path.empty()) return PortError::NotFound;
    if (const PortError problem = AccessProblem(path); problem != PortError::None) return problem;
    QSerialPort probe;
    probe.setPortName(QString::fromStdString(DeviceOf(path)));
    if (!probe.open(QIODevice::ReadWrite)) return OpenError(probe.error());
    probe.close();
    return PortError::None;
}

PortError QtSerialPort::Open(int number) {
    // Closes first, so a reopen, or a failed open, never leaves the previous device held.
    Close();
    const std::string path = locate_(number);
    if (path.empty()) return PortError::NotFound;
    if (const PortError problem = AccessProblem(path); problem != PortError::None) return problem;
    port_.setPortName(QString::fromStdString(DeviceOf(path)));
    if (!port_.open(QIODevice::ReadWrite)) return OpenError(port_.error());
    // A port whose line settings are refused is closed, so IsOpen reports false afterwards.
    if (!ApplyLineSettings(port_)) {
        port_.close();
        return PortError::SettingsRefused;
    }
    return PortError::None;
}

PortError QtSerialPort::Probe(int number) { return TryOpen(locate_(number)); }

// Resolves the path again through locate_, so the text describes the device as it is now.
std::string QtSerialPort::OpenFailureText(int number, PortError error) const {
    const std::string path = locate_(number);
    return PortProblemText(Name(number), path, error, ReadDeviceFacts(DeviceOf(path)));
}

// A closed port counts as failed; of an open port's errors only ResourceError does, so other
// errors leave reads and writes going.
bool QtSerialPort::Failed() const {
    return !port_.isOpen() || port_.error() == QSerialPort::ResourceError;
}

// Clear and abort bits are treated alike: either Tx bit drops pending output, either Rx bit drops
// buffered input.
void QtSerialPort::Purge(std::uint8_t mask) {
    if (!port_.isOpen()) return;
    if (mask & (kPurgeTxClear | kPurgeTxAbort)) port_.clear(QSerialPort::Output);
    if (mask & (kPurgeRxClear | kPurgeRxAbort)) port_.clear(QSerialPort::Input);
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (Failed()) return false;
    const auto size = static_cast<qint64>(bytes.size());
    // A short or failed write returns false; flush then pushes buffered bytes towards the device,
    // and the port is checked once more after it.
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) return false;
    port_.flush();
    return !Failed();
}

// -1 marks a failed or closed port, distinct from 0 bytes waiting.
long QtSerialPort::BytesWaiting() {
    if (Failed()) return -1;
    return static_cast<long>(port_.bytesAvailable());
}

// Returns what QSerialPort::read returns, which can be fewer than size bytes.
long QtSerialPort::Read(std::uint8_t* buffer, std::size_t size) {
    if (Failed()) return -1;
    return static_cast<long>(port_.read(reinterpret_cast<char*>(buffer), static_cast<qint64>(size)));
}

void QtSerialPort::Close() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

// configured is copied into the locator. The system's device list is read again on every call, so
// a device plugged in later changes what a COM number resolves to.
std::function<std::string(int)> SystemPortLocator(const PortPaths& configured) {
    return [configured](int number) {
        std::vector<std::string> devices;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            devices.push_back(info.systemLocation().toStdString());
        return SystemPortPath(number, configured, devices);
    };
}

// Each COM number is resolved and opened, then closed; a number with no device gets an empty path
// and so NotFound.
std::vector<int> ProbeSystemPorts(const PortPaths& configured) {
    const auto locate = SystemPortLocator(configured);
    std::vector<int> found;
    for (int number = 1; number <= 9; ++number)
        if (QtSerialPort::TryOpen(locate(number)) == PortError::None) found.push_back(number);
    return found;
}

}  // namespace z62
