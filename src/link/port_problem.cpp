// The sentences of a port that did not open, from the facts of its device.
#include "link/port_problem.h"

#include <algorithm>
#include <cstdio>

#include "config/texts.h"

namespace z62 {
namespace {

std::string Own(int index, std::initializer_list<std::string> arguments) {
    return FormatText(GetText(SelectTextTable(TextFamily::Program), index), arguments);
}

// Keeps the low 12 bits as four octal digits, e.g. mode 020660 gives "0660". The 8-byte buffer
// holds those digits plus the terminator.
std::string ModeText(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

std::string AccessText(const std::string& port, const DeviceFacts& facts) {
    // A system that keeps no owner, group or mode of a device (Windows) has no
    // group remedy to offer.
    if (facts.accessUnknown) return Own(own_text::PortRefusedBySystem, {port});
    // 0060 is group read plus group write; both bits are needed.
    const bool groupMayWrite = (facts.mode & 0060u) == 0060u;
    // When the group cannot write, is unnamed, or is root, joining a group is not offered. The
    // text names owner:group and the mode instead.
    if (!groupMayWrite || facts.group.empty() || facts.group == "root")
        return Own(own_text::PortOwnerOnly, {port, facts.owner + ":" + facts.group, ModeText(facts.mode)});
    // Used when the group list names the user but the current login does not carry that group.
    if (facts.groupListed && !facts.groupInLogin) return Own(own_text::PortGroupNotInLogin, {port, facts.group});
    // Falls back to the literal "$USER" when the user name is unknown.
    return Own(own_text::PortGroupAccess, {port, facts.group, facts.user.empty() ? "$USER" : facts.user});
}

}  // namespace

// The user name is filled in before any early return, so facts for an empty path or a missing
// device still name the user, with `exists` false.
DeviceFacts DeviceFactsOf(const SystemFacts& system, const std::string& devicePath) {
    DeviceFacts facts;
    facts.user = system.UserName();
    if (devicePath.empty()) return facts;
    const FileOwnership owner = system.Ownership(devicePath);
    if (!owner.exists) return facts;
    facts.exists = true;
    facts.owner = owner.owner;
    facts.group = owner.group;
    facts.mode = owner.mode;
    const auto login = system.LoginGroups();
    const auto listed = system.ListedGroups(facts.user);
    facts.groupInLogin = std::find(login.begin(), login.end(), owner.group) != login.end();
    facts.groupListed = std::find(listed.begin(), listed.end(), owner.group) != listed.end();
    // The lock is looked up only for a device that exists.
    const DeviceLock lock = system.Lock(devicePath);
    facts.lockPid = lock.pid;
    facts.lockProgram = lock.program;
    return facts;
}

// Example: ("COM3", "/dev/ttyUSB0") gives "COM3 (/dev/ttyUSB0)". On Windows the path "COM3" equals
// the name, so the result is just "COM3".
std::string PortAndDevice(const std::string& portName, const std::string& devicePath) {
    if (devicePath.empty() || devicePath == portName) return portName;
    return portName + " (" + devicePath + ")";
}

std::string PortProblemText(const std::string& portName, const std::string& devicePath, PortError error,
                            const DeviceFacts& facts) {
    const std::string port = PortAndDevice(portName, devicePath);
    switch (error) {
        case PortError::None: return {};
        case PortError::NotFound: return Own(own_text::PortNotConnected, {port});
        case PortError::PermissionDenied: return AccessText(port, facts);
        case PortError::Busy:
            // The lock holder is named only when both its pid and its program name are known;
            // otherwise the plain in-use text is used.
            if (facts.lockPid > 0 && !facts.lockProgram.empty())
                return Own(own_text::PortInUseBy, {port, facts.lockProgram, std::to_string(facts.lockPid)});
            return Own(own_text::PortInUse, {port});
        case PortError::SettingsRefused: return Own(own_text::PortSettingsRefused, {port});
    }
    return {};
}

// Passes an empty device path and default facts, so the text names the port alone and the access
// texts get no owner, group or mode details.
std::string SerialPort::OpenFailureText(int number, PortError error) const {
    return PortProblemText(Name(number), {}, error, {});
}

}  // namespace z62
