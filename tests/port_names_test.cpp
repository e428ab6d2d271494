// COM1..COM9 and the devices behind them: the order of the system's devices
// and the [ports] entries of the settings file.
#include <gtest/gtest.h>

#include "config/texts.h"
#include "link/port_names.h"
#include "link/port_problem.h"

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

// Windows names its ports itself: COMn is the system's COMn, in either of the
// forms the system lists it; a path from [ports] still wins.
TEST(PortNamesTest, WindowsPortsAreTheSystemsOwnComNames) {
    const std::vector<std::string> listed = {"COM1", "\\\\.\\COM3", "com7", "COM12", "COM30X", "\\\\.\\COM0"};
    const struct {
        const char* what;
        PortPaths configured;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing named: the numbers the system gives", {}, {"COM1", "", "COM3", "", "", "", "COM7", "", ""}},
        {"COM2 named in [ports]", {"", "COM12"}, {"COM1", "COM12", "COM3", "", "", "", "COM7", "", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (int number = 1; number <= 9; ++number) names.push_back(ResolveWindowsPortPath(number, c.configured, listed));
        EXPECT_EQ(names, c.expected) << c.what;
    }
    EXPECT_EQ(ResolveWindowsPortPath(0, {}, listed), "");
    EXPECT_EQ(ResolveWindowsPortPath(10, {}, {"COM10"}), "");  // the program names COM1..COM9
    EXPECT_EQ(ResolveWindowsPortPath(3, {}, {}), "") << "no such port";
}

// This system's rule: numbered in order on POSIX, the system's own names on Windows.
TEST(PortNamesTest, TheDevicesOfThisSystem) {
#ifdef _WIN32
    EXPECT_EQ(SystemPortPath(4, {}, {"COM1", "COM4"}), "COM4");
    EXPECT_EQ(SystemPortPath(2, {}, {"COM1", "COM4"}), "");
#else
    EXPECT_EQ(SystemPortPath(1, {}, {"/dev/ttyS0", "/dev/ttyUSB0"}), "/dev/ttyUSB0");
    EXPECT_EQ(SystemPortPath(2, {}, {"/dev/ttyS0", "/dev/ttyUSB0"}), "/dev/ttyS0");
#endif
}

// A port that did not open names the port and its device and says what to do;
// the group remedy is offered only where a group can help.
TEST(PortProblemTest, TheCauseAndItsRemedy) {
    ApplyLanguage(0, "");
    const auto device = [](const char* group, unsigned mode) {
        DeviceFacts facts;
        facts.exists = true;
        facts.owner = "root";
        facts.group = group;
        facts.mode = mode;
        return facts;
    };
    const DeviceFacts rootOnly = device("root", 0600);
    DeviceFacts dialout = device("dialout", 0660);
    dialout.user = "ann";
    DeviceFacts notInLogin = dialout;
    notInLogin.groupListed = true;
    DeviceFacts held = device("dialout", 0660);
    held.lockPid = 4242;
    held.lockProgram = "minicom";
    DeviceFacts windows;
    windows.accessUnknown = true;
    struct Case {
        PortError error;
        std::string device;
        DeviceFacts facts;
        std::string text;
    };
    const Case cases[] = {
        {PortError::NotFound, "/dev/ttyUSB0", {}, "COM3 (/dev/ttyUSB0) is not connected."},
        {PortError::NotFound, "", {}, "COM3 is not connected."},
        {PortError::Busy, "/dev/ttyUSB0", device("dialout", 0660), "COM3 (/dev/ttyUSB0) is in use by another program."},
        {PortError::Busy, "/dev/ttyUSB0", held, "COM3 (/dev/ttyUSB0) is in use by minicom (process 4242)."},
        {PortError::PermissionDenied, "/dev/ttyS0", rootOnly,
         "COM3 (/dev/ttyS0) belongs to root:root with mode 0600: only its owner may open it, and joining a group does "
         "not help. Ask the administrator for access (for example a udev rule that gives it to the group dialout)."},
        {PortError::PermissionDenied, "/dev/ttyUSB0", dialout,
         "You may not open COM3 (/dev/ttyUSB0): it belongs to the group dialout. Add your user to it (sudo adduser ann "
         "dialout) and log in again."},
        {PortError::PermissionDenied, "/dev/ttyUSB0", notInLogin,
         "You are in the group dialout, but not yet in this login: log out and in again, then COM3 (/dev/ttyUSB0) opens."},
        // Windows tells nothing of who may open a device: no owner or group to blame.
        {PortError::PermissionDenied, "COM3", windows,
         "The system refused to open COM3 and gives no reason: another program may hold it, or the adapter's driver is "
         "not ready. Close other programs that use serial ports, or unplug the adapter and plug it in again."},
    };
    for (const Case& c : cases) EXPECT_EQ(PortProblemText("COM3", c.device, c.error, c.facts), c.text);
    // A run given a device names it once.
    EXPECT_EQ(PortProblemText("/dev/ttyUSB0", "/dev/ttyUSB0", PortError::NotFound, {}), "/dev/ttyUSB0 is not connected.");
    ApplyLanguage(2, "");
    EXPECT_EQ(PortProblemText("COM3", "/dev/ttyUSB0", PortError::NotFound, {}), "COM3 (/dev/ttyUSB0) 未連接。");
    ApplyLanguage(0, "");
}

}  // namespace
}  // namespace z62
