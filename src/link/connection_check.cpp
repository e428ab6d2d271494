// The lines of a connection check, from the system's facts and the probe.
#include "link/connection_check.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "config/texts.h"
#include "link/port_problem.h"

namespace z62 {
namespace {

// Fills in the program's own text `index`, taken from the user's language table, with `arguments`.
std::string Own(int index, std::initializer_list<std::string> arguments) {
    return FormatText(GetText(SelectTextTable(TextFamily::Program), index), arguments);
}

// Four lowercase hex digits with leading zeros, so 0xabcd gives "abcd"; RulesClaim looks for ids
// in udev rules in this same form.
std::string Hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string UsbIds(std::uint16_t vendorId, std::uint16_t productId) { return Hex4(vendorId) + ":" + Hex4(productId); }

// Keeps only the permission bits and writes them as four octal digits, so a character device with
// mode 020660 is shown as "0660".
std::string ModeText(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

// Shows at most the first 16 bytes, in upper-case hex separated by spaces; a reply of 20 bytes
// shows 16 and then " …".
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    const std::size_t shown = std::min<std::size_t>(bytes.size(), 16);
    for (std::size_t i = 0; i < shown; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", bytes[i]);
        text += (i ? " " : "") + std::string(byte);
    }
    if (bytes.size() > shown) text += " …";
    return text;
}

// The variant letters a radio may answer with; ClassifyProbe looks for the first of them after the
// echo.
bool IsAnswerLetter(std::uint8_t byte) { return byte == 'C' || byte == 'B' || byte == 'S'; }

// Looks for which of COM1 to COM9 the locator maps to this device path; a device that no COM name
// reaches, or a missing locator, gives "-".
std::string ComNameOf(const std::string& path, const std::function<std::string(int)>& locate) {
    if (locate)
        for (int number = 1; number <= 9; ++number)
            if (locate(number) == path) return "COM" + std::to_string(number);
    return "-";
}

// A rule (a line that is not a comment) that names both ids claims the device.
bool RulesClaim(const std::vector<std::string>& rules, std::uint16_t vendorId, std::uint16_t productId) {
    // Each element of `rules` is a whole file's text and is split into lines here. Blank lines and
    // lines whose first non-blank is '#' are skipped. Both ids are looked for quoted and
    // lowercase, as Hex4 writes them, and each line is lowercased first, so a rule that writes
    // =="ABCD" still matches the id 0xabcd.
    const std::string vendor = "\"" + Hex4(vendorId) + "\"", product = "\"" + Hex4(productId) + "\"";
    for (const std::string& text : rules) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower.find(vendor) != std::string::npos && lower.find(product) != std::string::npos) return true;
        }
    }
    return false;
}

// Root may open any device. Anyone else needs both the read and the write bit of their class, as
// owner, group member or other: mode 0660 lets a user whose login groups include the file's group
// open it, but 0640 does not.
bool MayOpen(const DeviceFacts& facts) {
    if (facts.user == "root") return true;
    if (facts.owner == facts.user && (facts.mode & 0600u) == 0600u) return true;
    if (facts.groupInLogin && (facts.mode & 0060u) == 0060u) return true;
    if ((facts.mode & 0006u) == 0006u) return true;
    return false;
}

}  // namespace

std::string AdapterChipName(std::uint16_t vendorId, std::uint16_t productId) {
    struct Chip {
        std::uint16_t vendor, product;
        const char* name;
    };
    static constexpr Chip kChips[] = {
        {0x0403, 0x6001, "FTDI FT232R"},
        {0x0403, 0x6015, "FTDI FT231X"},
        {0x0403, 0x6014, "FTDI FT232H"},
        {0x1a86, 0x7523, "WCH CH340"},
        {0x1a86, 0x7522, "WCH CH340"},
        {0x1a86, 0x5523, "WCH CH341"},
        {0x067b, 0x2303, "Prolific PL2303 (HXA, HXD, TA, TB and older)"},
        {0x067b, 0x23a3, "Prolific PL2303GC"},
        {0x067b, 0x23b3, "Prolific PL2303GB"},
        {0x067b, 0x23c3, "Prolific PL2303GT"},
        {0x067b, 0x23d3, "Prolific PL2303GL"},
        {0x067b, 0x23e3, "Prolific PL2303GE"},
        {0x067b, 0x23f3, "Prolific PL2303GS"},
        {0x10c4, 0xea60, "Silicon Labs CP210x (CP2102, CP2102N, CP2104)"},
        {0x10c4, 0xea70, "Silicon Labs CP210x (CP2105)"},
        {0x10c4, 0xea71, "Silicon Labs CP210x (CP2108)"},
    };
    // Ids that are both zero give no chip name. Non-zero ids that are not in the table give the
    // program's text for an unknown chip.
    if (vendorId == 0 && productId == 0) return {};
    for (const Chip& chip : kChips)
        if (chip.vendor == vendorId && chip.product == productId) return chip.name;
    return GetText(SelectTextTable(TextFamily::Program), own_text::CheckUnknownChip);
}

ProbeFinding ClassifyProbe(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> received) {
    ProbeFinding finding;
    finding.received.assign(received.begin(), received.end());
    // Our own bytes, as often as they came back whole, and a last part of them.
    std::size_t echoed = 0;
    // Compares the received bytes with whole copies of `sent`, one after another; the last copy
    // may be cut short. For a sent X Y Z: X Y Z X Y gives echoed 5 and no rest, so the result is
    // Echo; X Y Z X Y C fails on the second copy, so echoed is 3 and the rest X Y C holds an
    // answer letter. An empty `sent` skips the loop.
    while (!sent.empty() && echoed < received.size()) {
        const std::size_t length = std::min(sent.size(), received.size() - echoed);
        if (!std::equal(sent.begin(), sent.begin() + static_cast<long>(length), received.begin() + static_cast<long>(echoed)))
            break;
        echoed += length;
    }
    // Only what follows the echo decides. An answer letter anywhere in it is an answer. Other
    // bytes are noise. Nothing after an echo is Echo, and no bytes at all is Nothing.
    const auto rest = received.subspan(echoed);
    const auto letter = std::find_if(rest.begin(), rest.end(), IsAnswerLetter);
    if (letter != rest.end()) {
        finding.kind = ProbeClass::Answered;
        finding.variant = static_cast<char>(*letter);
    } else if (!rest.empty()) {
        finding.kind = ProbeClass::NoAnswer;
    } else {
        finding.kind = echoed > 0 ? ProbeClass::Echo : ProbeClass::Nothing;
    }
    return finding;
}

std::vector<CheckLine> ConnectionCheckLines(const SystemFacts& system, const CheckSubject& subject) {
    std::vector<CheckLine> lines;
    // The devices.
    const std::vector<SerialDevice> devices = system.SerialDevices();
    // With no device listed the check still goes on, and the chosen port's lines follow.
    if (devices.empty()) lines.push_back({false, Own(own_text::CheckNoDevices, {})});
    for (const SerialDevice& device : devices) {
        const std::string name = ComNameOf(device.path, subject.locate);
        if (device.usb)
            lines.push_back({true, Own(own_text::CheckDevice, {name, device.path, AdapterChipName(device.vendorId, device.productId),
                                                               UsbIds(device.vendorId, device.productId),
                                                               device.manufacturer, device.product})});
        else
            lines.push_back({true, Own(own_text::CheckDeviceWithoutUsb, {name, device.path})});
    }

    const std::string port = PortAndDevice(subject.portName, subject.devicePath);
    // These facts are read once and serve the access, the busy and the open parts; MayOpen and
    // PortProblemText judge from them.
    const DeviceFacts facts = DeviceFactsOf(system, subject.devicePath);
    // Access.
    bool accessProblem = false;
    // A missing device or refused access counts as an access problem; that later keeps the same
    // open error from being reported a second time.
    if (!facts.exists) {
        lines.push_back({false, Own(own_text::CheckDeviceMissing, {port})});
        accessProblem = true;
    } else if (MayOpen(facts)) {
        lines.push_back({true, Own(own_text::CheckAccessAllowed, {port, facts.owner + ":" + facts.group, ModeText(facts.mode)})});
    } else {
        lines.push_back({false, PortProblemText(subject.portName, subject.devicePath, PortError::PermissionDenied, facts)});
        accessProblem = true;
    }

    // Busy: the lock file, then whether the port opens.
    if (facts.exists) {
        // The lock file is looked for only when the device exists. No file is OK. A file whose
        // process still runs names that program ("?" when unknown). A file whose process is gone,
        // or whose id could not be read, is reported as stale.
        const DeviceLock lock = system.Lock(subject.devicePath);
        if (lock.file.empty())
            lines.push_back({true, Own(own_text::CheckNoLock, {port})});
        else if (lock.running)
            lines.push_back({false, Own(own_text::CheckLockHeld, {port, lock.program.empty() ? "?" : lock.program,
                                                                  std::to_string(lock.pid), lock.file})});
        else
            lines.push_back({false, Own(own_text::CheckLockStale, {port, lock.file, lock.pid > 0 ? std::to_string(lock.pid) : "?"})});
    }
    // A trial open that succeeded is OK. Otherwise its error is described, except PermissionDenied
    // or NotFound when the access part has already reported the problem.
    if (subject.openError == PortError::None)
        lines.push_back({true, Own(own_text::CheckOpens, {port})});
    else if (!(accessProblem && (subject.openError == PortError::PermissionDenied || subject.openError == PortError::NotFound)))
        lines.push_back({false, PortProblemText(subject.portName, subject.devicePath, subject.openError, facts)});

    // Interference.
    bool interference = false;
    // The braille check needs the chosen device's USB ids. So it applies only when the chosen path
    // is among the listed devices and is USB, the braille service is present, and one of its
    // active rules names both ids.
    const auto chosen = std::find_if(devices.begin(), devices.end(),
                                     [&](const SerialDevice& d) { return d.path == subject.devicePath; });
    if (chosen != devices.end() && chosen->usb && system.BrailleServicePresent() &&
        RulesClaim(system.BrailleRules(), chosen->vendorId, chosen->productId)) {
        lines.push_back({false, Own(own_text::CheckBraille, {port, UsbIds(chosen->vendorId, chosen->productId)})});
        interference = true;
    }
    // Without a device path there is no device for ModemManager to take. A device that udev marks
    // for ModemManager to ignore is not reported.
    if (!subject.devicePath.empty() && system.ModemManagerRunning() && !system.ModemManagerIgnores(subject.devicePath)) {
        lines.push_back({false, Own(own_text::CheckModemManager, {port})});
        interference = true;
    }
    // Running inside Flatpak or Snap is reported as interference for any port, with the sandboxed
    // application's name.
    switch (system.SandboxKind()) {
        case Sandbox::Flatpak:
            lines.push_back({false, Own(own_text::CheckFlatpak, {system.SandboxApp().empty() ? "APP" : system.SandboxApp()})});
            interference = true;
            break;
        case Sandbox::Snap:
            lines.push_back({false, Own(own_text::CheckSnap, {system.SandboxApp().empty() ? "SNAP" : system.SandboxApp()})});
            interference = true;
            break;
        case Sandbox::None: break;
    }
    // One OK line stands for all three interference checks when none of them fired.
    if (!interference) lines.push_back({true, Own(own_text::CheckNoInterference, {})});

    // The probe.
    switch (subject.probe.kind) {
        // Only an answer with its variant letter gives an OK line; every other probe outcome gives
        // a problem line.
        case ProbeClass::NotRun: lines.push_back({false, Own(own_text::CheckProbeNotRun, {port})}); break;
        case ProbeClass::Nothing: lines.push_back({false, Own(own_text::CheckProbeNothing, {port})}); break;
        case ProbeClass::Echo: lines.push_back({false, Own(own_text::CheckProbeEcho, {port})}); break;
        case ProbeClass::NoAnswer:
            // Noise is shown as its bytes, at most 16 of them, so the report tells what came back.
            lines.push_back({false, Own(own_text::CheckProbeNoise, {port, HexBytes(subject.probe.received)})});
            break;
        case ProbeClass::Answered:
            lines.push_back({true, Own(own_text::CheckProbeAnswered, {port, std::string(1, subject.probe.variant)})});
            break;
    }
    return lines;
}

std::string ConnectionReport(const std::vector<CheckLine>& lines) {
    std::string text;
    // The marks "OK  " and "!!  " have the same width, so the texts start in one column; every
    // line ends in a newline, and no lines give empty text.
    for (const CheckLine& line : lines) text += (line.ok ? "OK  " : "!!  ") + line.text + "\n";
    return text;
}

}  // namespace z62
