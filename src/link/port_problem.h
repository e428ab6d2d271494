// Why a port did not open, told so that the user knows what to do: which port
// and device were tried, and whether the device is missing, held by another
// program, or closed to this user (and whether a group would help).
#pragma once

#include <string>

#include "link/serial_port.h"
#include "link/system_facts.h"

namespace z62 {

// What the system tells of a serial device.
struct DeviceFacts {
    bool exists = false;
    std::string owner;            // user name (or number) owning the device
    std::string group;            // its group
    unsigned mode = 0;            // permission bits, such as 0660
    bool groupInLogin = false;    // this login belongs to the device's group
    bool groupListed = false;     // the system's group list names the user in it
    std::string user;             // who runs the program
    int lockPid = 0;              // the process named by the device's lock file, 0 when none
    std::string lockProgram;      // its name, when it still runs
    bool accessUnknown = false;   // the system tells nothing of who may open the device (Windows)
};

// The facts of `devicePath` as `system` tells them (empty facts for an empty path).
DeviceFacts DeviceFactsOf(const SystemFacts& system, const std::string& devicePath);
// The same, of this system.
DeviceFacts ReadDeviceFacts(const std::string& devicePath);

// "COM3 (/dev/ttyUSB0)", or the port's name alone when it has no device or is the device.
std::string PortAndDevice(const std::string& portName, const std::string& devicePath);

// One or two sentences in the user's language: what is wrong with the port and the remedy.
std::string PortProblemText(const std::string& portName, const std::string& devicePath, PortError error,
                            const DeviceFacts& facts);

}  // namespace z62
