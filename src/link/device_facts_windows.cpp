// Windows keeps no owner, group, mode or lock file of a serial port that a
// program could read: the facts of a device there are only who runs the
// program, and a port that does not open is told without a cause the system
// cannot give. The connection check's facts of the system (SystemFacts) are
// POSIX's; a Windows build of the window brings its own.
#include <windows.h>

#include "link/port_problem.h"

namespace z62 {

DeviceFacts ReadDeviceFacts(const std::string&) {
    DeviceFacts facts;  // `exists` stays false: nothing here is known of the device
    facts.accessUnknown = true;
    char name[256] = {};
    DWORD size = sizeof name;
    if (::GetUserNameA(name, &size)) facts.user = name;
    return facts;
}

}  // namespace z62
