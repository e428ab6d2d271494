// The serial devices of a POSIX system take the COM numbers in order.
#include "link/port_names.h"

namespace z62 {

std::string SystemPortPath(int number, const PortPaths& configured, const std::vector<std::string>& systemDevices) {
    return ResolvePortPath(number, configured, OrderSerialDevices(systemDevices));
}

}  // namespace z62
