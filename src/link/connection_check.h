// Checking the connection to a radio: the serial devices and their adapter
// chips, whether the user may open the chosen port, whether another program
// holds it, what interferes, and what came back from a wake-up. Each finding
// is one line that says OK or names the problem and its remedy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "link/system_facts.h"

namespace z62 {

// The adapter's chip named from its USB ids: "WCH CH340", "FTDI FT232R", ...;
// the user's language's "unknown USB serial adapter" for other ids, and empty
// for a device without USB ids.
std::string AdapterChipName(std::uint16_t vendorId, std::uint16_t productId);

// What came back from one wake-up, told apart.
enum class ProbeClass {
    NotRun,    // the port did not open, no wake-up went out
    Nothing,   // no byte at all
    Echo,      // only our own bytes came back
    NoAnswer,  // bytes that are no radio's answer
    Answered,  // a radio answered with its variant letter
};

struct ProbeFinding {
    ProbeClass kind = ProbeClass::NotRun;
    std::vector<std::uint8_t> received;  // what came back, as it came
    char variant = 0;                    // the radio's letter when it answered
};

// Tells `received` apart, after `sent` went out: our own bytes come back first
// when the line loops (a one-wire cable echoes them before the radio answers,
// so an echo followed by the answer letter is an answer).
ProbeFinding ClassifyProbe(std::span<const std::uint8_t> sent, std::span<const std::uint8_t> received);

struct CheckLine {
    bool ok = true;
    std::string text;
};

// What the check found of the chosen port beyond the system's facts.
struct CheckSubject {
    std::string portName;                         // "COM1", or the device the user named
    std::string devicePath;                       // its device, empty when there is none
    PortError openError = PortError::NotFound;    // whether it opens
    ProbeFinding probe;
    std::function<std::string(int)> locate;       // COMn -> device path, for the devices' COM names
};

// The report's lines, in the user's language: the devices, then the chosen
// port's access, whether it is held, what interferes, and the probe.
std::vector<CheckLine> ConnectionCheckLines(const SystemFacts& system, const CheckSubject& subject);

// The lines as text, each starting with "OK" or "!!".
std::string ConnectionReport(const std::vector<CheckLine>& lines);

}  // namespace z62
