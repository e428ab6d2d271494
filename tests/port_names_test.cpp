// COM1..COM9 and the devices behind them: the order of the system's devices
// and the [ports] entries of the settings file.
#include <gtest/gtest.h>

#include "link/port_names.h"

namespace z62 {
namespace {

std::vector<std::string> AllNames(const PortPaths& configured, const std::vector<std::string>& devices) {
    std::vector<std::string> names;
    for (int number = 1; number <= 9; ++number) names.push_back(ResolvePortPath(number, configured, devices));
    return names;
}

TEST(PortNamesTest, UsbAdaptersComeFirstInNaturalOrder) {
    EXPECT_EQ(OrderSerialDevices({"/dev/ttyS1", "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB2"}),
              (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyS1"}));
}

// A device named in [ports] has that number only; the others fill the free numbers in order.
TEST(PortNamesTest, ADeviceNamedInPortsIsNotNumberedAgain) {
    const std::vector<std::string> devices = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"};
    struct Case {
        const char* what;
        PortPaths configured;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing named", {}, {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "", "", "", "", "", ""}},
        {"COM3=/dev/ttyS0", {"", "", "/dev/ttyS0"}, {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "", "", "", "", "", ""}},
        {"COM1=/dev/ttyS0", {"/dev/ttyS0"}, {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "", "", "", "", "", ""}},
        {"COM5=/dev/ttyUSB0", {"", "", "", "", "/dev/ttyUSB0"},
         {"/dev/ttyUSB1", "/dev/ttyS0", "", "", "/dev/ttyUSB0", "", "", "", ""}},
        {"a device the system does not list", {"/dev/pts/7"},
         {"/dev/pts/7", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "", "", "", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(AllNames(c.configured, devices), c.expected) << c.what;
    EXPECT_EQ(ResolvePortPath(0, {}, devices), "");
    EXPECT_EQ(ResolvePortPath(10, {}, devices), "");
}

TEST(PortNamesTest, ComNumbers) {
    EXPECT_EQ(ComNumberOf("COM3"), 3);
    EXPECT_EQ(ComNumberOf("com9"), 9);
    for (const char* other : {"COM0", "COM10", "COMX", "/dev/ttyUSB0", ""}) EXPECT_EQ(ComNumberOf(other), 0) << other;
}

}  // namespace
}  // namespace z62
