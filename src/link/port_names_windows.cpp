// Windows numbers its serial ports itself: COMn is the system's own COMn.
#include "link/port_names.h"

namespace z62 {

std::string SystemPortPath(int number, const PortPaths& configured, const std::vector<std::string>& systemDevices) {
    return ResolveWindowsPortPath(number, configured, systemDevices);
}

}  // namespace z62
