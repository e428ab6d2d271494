// COM names and device paths.
#include "link/port_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace z62 {
namespace {

// Takes the text after the last '/'. With no '/', npos + 1 wraps to 0 and the whole string is
// used. rfind(prefix, 0) == 0 tests whether the name starts with that prefix, e.g. "/dev/ttyACM0"
// gives "ttyACM0", which counts.
bool IsUsbAdapter(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0;
}

// Compares "ttyUSB2" and "ttyUSB10" by their text, then by the number at the end.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Splits off the trailing digits: "ttyUSB10" becomes ("ttyUSB", 10) and "ttyUSB2" becomes
    // ("ttyUSB", 2), so ttyUSB2 sorts first. A name with no trailing digits gets -1 and so comes
    // before numbered names with the same text. Only the first 9 digits are parsed, so stol stays
    // within a long.
    const auto split = [](const std::string& s) {
        std::size_t digits = s.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(s[digits - 1]))) --digits;
        const std::string number = s.substr(digits);
        return std::make_pair(s.substr(0, digits), number.empty() ? -1L : std::stol(number.substr(0, 9)));
    };
    return split(a) < split(b);
}

// The same path, or two paths of one device (a link such as /dev/serial/by-id/...).
bool SameDevice(const std::string& configured, const std::string& device) {
    // An empty configured slot matches no device. The error_code form of equivalent() returns
    // false instead of throwing when a path is missing.
    if (configured.empty()) return false;
    if (configured == device) return true;
    std::error_code ec;
    return std::filesystem::equivalent(configured, device, ec) && !ec;
}

// The number of a Windows port name, "COM12" or "\\.\COM12"; 0 for anything else.
int WindowsComNumber(std::string name) {
    // Strips the device prefix; what is left must be 4 to 6 characters long. Examples: "com12"
    // gives 12, "COM012" gives 0 because of the leading zero, "COMX" gives 0.
    if (name.rfind("\\\\.\\", 0) == 0) name = name.substr(4);
    if (name.size() < 4 || name.size() > 6) return 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
    if (name[3] == '0') return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

// Sorts USB adapters before other devices and uses natural order within each group. For example,
// ttyS0, ttyUSB10, ttyUSB2 becomes ttyUSB2, ttyUSB10, ttyS0.
std::vector<std::string> OrderSerialDevices(std::vector<std::string> devices) {
    std::sort(devices.begin(), devices.end(), [](const std::string& a, const std::string& b) {
        const bool usbA = IsUsbAdapter(a), usbB = IsUsbAdapter(b);
        if (usbA != usbB) return usbA;
        return NaturalLess(a, b);
    });
    return devices;
}

// Example: with configured {"", "/dev/ttyS0", "", …} and devices ttyUSB0, ttyS0, ttyUSB1, the
// unnamed list is ttyUSB0, ttyUSB1. COM1 gets ttyUSB0, COM2 gets its own ttyS0, and COM3 gets
// ttyUSB1.
std::string ResolvePortPath(int number, const PortPaths& configured, const std::vector<std::string>& orderedDevices) {
    if (number < 1 || number > static_cast<int>(configured.size())) return {};
    const std::string& own = configured[static_cast<std::size_t>(number - 1)];
    if (!own.empty()) return own;
    // The devices [ports] does not name, in order, go to the numbers it leaves free.
    std::vector<std::string> unnamed;
    for (const std::string& device : orderedDevices)
        if (std::none_of(configured.begin(), configured.end(), [&](const std::string& path) { return SameDevice(path, device); }))
            unnamed.push_back(device);
    std::size_t index = 0;
    // Counts the free numbers below `number`; that count is its position among the free numbers.
    for (int free = 1; free < number; ++free)
        if (configured[static_cast<std::size_t>(free - 1)].empty()) ++index;
    return index < unnamed.size() ? unnamed[index] : std::string();
}

// Accepts exactly four characters, "COM" in any case followed by a single digit 1..9. "COM10" and
// "COM0" give 0.
int ComNumberOf(const std::string& name) {
    if (name.size() != 4) return 0;
    if (std::toupper(static_cast<unsigned char>(name[0])) != 'C' || std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M')
        return 0;
    return name[3] >= '1' && name[3] <= '9' ? name[3] - '0' : 0;
}

// Does not assign devices by order: COMn resolves only when the system lists a port with that
// number. For example, if only "\\.\COM3" is listed, COM3 gives "COM3" and COM1 gives an empty
// string.
std::string ResolveWindowsPortPath(int number, const PortPaths& configured, const std::vector<std::string>& systemPorts) {
    if (number < 1 || number > static_cast<int>(configured.size())) return {};
    const std::string& own = configured[static_cast<std::size_t>(number - 1)];
    if (!own.empty()) return own;
    const bool listed = std::any_of(systemPorts.begin(), systemPorts.end(),
                                    [number](const std::string& port) { return WindowsComNumber(port) == number; });
    return listed ? "COM" + std::to_string(number) : std::string();
}

}  // namespace z62
