// The names users see, COM1..COM9, and the devices behind them: a path from
// the settings file's [ports] section wins, otherwise the n-th serial device
// the system reports, USB adapters first.
#pragma once

#include <string>
#include <vector>

#include "config/settings.h"

namespace z62 {

// USB adapters (ttyUSB*, ttyACM*) first, then the others; numbers in natural order.
std::vector<std::string> OrderSerialDevices(std::vector<std::string> devices);

// The device path of COMn (1..9), or empty when there is none. A device named
// in [ports] has that number only; the other devices take the numbers that
// [ports] leaves free, in order.
std::string ResolvePortPath(int number, const PortPaths& configured, const std::vector<std::string>& orderedDevices);

// "COM3" -> 3, "com3" -> 3; 0 for anything else.
int ComNumberOf(const std::string& name);

// On Windows a port is known by the system's own name: COMn is the device
// COMn, when the system lists it ("COM3" or "\\.\COM3"); a path from [ports]
// still wins. Gives "COMn", or empty when the system has no such port.
std::string ResolveWindowsPortPath(int number, const PortPaths& configured, const std::vector<std::string>& systemPorts);

// The device behind COMn among the serial devices this system lists:
// ResolvePortPath over OrderSerialDevices on a POSIX system, ResolveWindowsPortPath on Windows.
std::string SystemPortPath(int number, const PortPaths& configured, const std::vector<std::string>& systemDevices);

}  // namespace z62
