// Checking the connection: the adapter chips, the facts a folder in the shape
// of a system gives, the report's lines in the three languages, and the probe
// against the simulated radio in each of its moods.
#include <gtest/gtest.h>
#ifndef _WIN32  // for the tests of POSIX alone
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "config/texts.h"
#include "link/connection_check.h"
#include "link/port_problem.h"
#include "link/system_facts.h"
#include "link_bench.h"
#include "temp_folder.h"

namespace z62 {
namespace {

namespace fs = std::filesystem;

// A known maker with an unknown product still gives the "unknown" text, and zero ids give an empty
// string. The switch to language 2 shows that this text is translated. The language is then set
// back to 0, so later tests read English.
TEST(AdapterChipTest, NamedFromTheUsbIds) {
    ApplyLanguage(0, "");
    struct Case {
        std::uint16_t vendor, product;
        const char* chip;
    };
    const Case cases[] = {
        {0x0403, 0x6001, "FTDI FT232R"},
        {0x0403, 0x6015, "FTDI FT231X"},
        {0x0403, 0x6014, "FTDI FT232H"},
        {0x1a86, 0x7523, "WCH CH340"},
        {0x1a86, 0x5523, "WCH CH341"},
        {0x067b, 0x2303, "Prolific PL2303 (HXA, HXD, TA, TB and older)"},
        {0x067b, 0x23a3, "Prolific PL2303GC"},
        {0x067b, 0x23d3, "Prolific PL2303GL"},
        {0x10c4, 0xea60, "Silicon Labs CP210x (CP2102, CP2102N, CP2104)"},
        {0x10c4, 0xea70, "Silicon Labs CP210x (CP2105)"},
        {0x0403, 0x7523, "unknown USB serial adapter"},  // a known maker's unknown product
        {0x2341, 0x0043, "unknown USB serial adapter"},
        {0x0000, 0x0000, ""},                             // no USB ids at all
    };
    for (const Case& c : cases) EXPECT_EQ(AdapterChipName(c.vendor, c.product), c.chip) << std::hex << c.vendor << ":" << c.product;
    ApplyLanguage(2, "");
    EXPECT_EQ(AdapterChipName(0x2341, 0x0043), "未知的 USB 串口轉接晶片");
    ApplyLanguage(0, "");
}

// This collects the text of each line marked not ok, in order, so that tests can compare the whole
// list of problems at once.
std::vector<std::string> ProblemLines(const std::vector<CheckLine>& lines) {
    std::vector<std::string> problems;
    for (const CheckLine& line : lines)
        if (!line.ok) problems.push_back(line.text);
    return problems;
}

#ifndef _WIN32  // the facts of a POSIX system, from fake /sys, /etc and /proc trees: POSIX only
bool HasLine(const std::vector<CheckLine>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const CheckLine& line) { return line.text == text; });
}

// A folder in the shape of a system's, written file by file.
class FakeRoot {
public:
    // path is an absolute system path. substr(1) drops the leading '/', because appending an
    // absolute path with operator/ would replace the temporary folder instead of going below it.
    void Write(const std::string& path, const std::string& text) const {
        const fs::path file = folder.path() / path.substr(1);
        fs::create_directories(file.parent_path());
        // The temporary stream writes its text and closes at the end of the statement.
        std::ofstream(file) << text;
    }
    void Link(const std::string& path, const std::string& target) const {
        const fs::path file = folder.path() / path.substr(1);
        fs::create_directories(file.parent_path());
        fs::create_directory_symlink(target, file);
    }
    // A USB serial adapter as the kernel shows it: the port's device below the
    // USB interface, below the USB device that carries the ids.
    void UsbAdapter(const std::string& name, const std::string& vendor, const std::string& product,
                    const std::string& maker, const std::string& productName, const std::string& numbers) const {
        const std::string usb = "/sys/devices/pci0000:00/usb1/1-" + name;
        Write(usb + "/idVendor", vendor + "\n");
        Write(usb + "/idProduct", product + "\n");
        if (!maker.empty()) Write(usb + "/manufacturer", maker + "\n");
        Write(usb + "/product", productName + "\n");
        // This creates the tty's own directory below the USB interface, so the class link resolves
        // to a real path whose ancestor holds idVendor and idProduct.
        fs::create_directories(folder.path() / (usb.substr(1) + "/1-" + name + ":1.0/" + name));
        // The link sits in sys/class/tty/<name>, so three "../" steps climb to sys/ before
        // descending into devices.
        Link("/sys/class/tty/" + name + "/device", "../../../devices/pci0000:00/usb1/1-" + name + "/1-" + name + ":1.0/" + name);
        // The dev file holds the major and minor numbers, for example "188:0". The udev data file
        // c188:0 used later is named after them.
        Write("/sys/class/tty/" + name + "/dev", numbers + "\n");
        // An empty regular file stands in for the device node, so stat still gives an owner and a
        // mode.
        Write("/dev/" + name, "");
        Mode("/dev/" + name, 0660);
    }
    // The users and groups: this process's own ids are given the names the case
    // needs, so that the device file below the folder belongs to them.
    void Accounts(const std::string& deviceOwner, const std::string& deviceGroup, const std::string& groupMembers,
                  bool groupInLogin) const {
        // The process's real ids are used because the files it creates belong to them. The fake
        // accounts name those ids as the case requires.
        const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
        // When the owner is "ann", ann gets the real uid. Otherwise the named owner gets it and
        // ann gets 1000. Either way, the device's owner name matches the file's real uid.
        Write("/etc/passwd", "# users\n" + (deviceOwner == "ann" ? std::string() : deviceOwner + ":x:" + uid + ":" + gid + "::/:/bin/sh\n") +
                                 "ann:x:" + (deviceOwner == "ann" ? uid : "1000") + ":1000::/home/ann:/bin/bash\n");
        // The device group gets the real gid and the listed members. ann's own group is 1000, and
        // plugdev is 46 with ann as a member.
        Write("/etc/group", "ann:x:1000:\n" + deviceGroup + ":x:" + gid + ":" + groupMembers + "\nplugdev:x:46:ann\n");
        const std::string annUid = deviceOwner == "ann" ? uid : "1000";
        // All four uid fields hold ann's uid. Groups lists 1000 and 46, plus the device group's
        // gid only when groupInLogin is set. This is the difference between being in the group
        // list and being in the current login.
        Write("/proc/self/status", "Name:\tz62ctl\nUid:\t" + annUid + "\t" + annUid + "\t" + annUid + "\t" + annUid +
                                       "\nGid:\t1000\t1000\t1000\t1000\nGroups:\t1000 46" + (groupInLogin ? " " + gid : "") + "\n");
    }
    void Mode(const std::string& path, unsigned mode) const { ::chmod((folder.path() / path.substr(1)).c_str(), mode); }
    std::string Root() const { return folder.path().string(); }

    // The folder is removed along with the FakeRoot, so each case starts from an empty tree.
    testing::TempFolder folder;
};

TEST(SystemFactsTest, TheSerialDevicesWithTheirUsbIdsFromTheTtyClass) {
    FakeRoot root;
    root.UsbAdapter("ttyUSB0", "1a86", "7523", "", "USB Serial", "188:0");
    root.UsbAdapter("ttyACM0", "2341", "0043", "Arduino (www.arduino.cc)", "Uno", "166:0");
    // A console has no device; the legacy driver's phantom ports are left out.
    root.Write("/sys/class/tty/tty0/dev", "4:0\n");
    fs::create_directories(root.folder.path() / "sys/devices/platform/serial8250/tty/ttyS3");
    root.Link("/sys/class/tty/ttyS3/device", "../../../devices/platform/serial8250");
    fs::create_directories(root.folder.path() / "sys/devices/pnp0/00:04");
    root.Link("/sys/class/tty/ttyS0/device", "../../../devices/pnp0/00:04");

    // The result comes sorted by path: ttyACM0, ttyS0, ttyUSB0. tty0 has no device link and is
    // left out. ttyS3 links to the serial8250 platform device and is also left out. ttyS0, under
    // pnp, is kept as a non-USB port.
    const auto devices = PosixSystemFacts(root.Root(), {}).SerialDevices();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].path, "/dev/ttyACM0");
    EXPECT_EQ(devices[0].vendorId, 0x2341);
    EXPECT_EQ(devices[0].manufacturer, "Arduino (www.arduino.cc)");
    EXPECT_EQ(devices[1].path, "/dev/ttyS0");
    EXPECT_FALSE(devices[1].usb);
    EXPECT_EQ(devices[2].path, "/dev/ttyUSB0");
    EXPECT_TRUE(devices[2].usb);
    EXPECT_EQ(devices[2].vendorId, 0x1a86);
    EXPECT_EQ(devices[2].productId, 0x7523);
    EXPECT_EQ(devices[2].manufacturer, "");
    EXPECT_EQ(devices[2].product, "USB Serial");
}

// Whether the user may open the device, and if not the one step that helps.
TEST(SystemFactsTest, AccessFromTheGroupListsAndTheMode) {
    ApplyLanguage(0, "");
    struct Case {
        const char* what;
        const char* owner;
        const char* group;
        const char* members;
        bool inLogin;
        unsigned mode;
        bool ok;
        std::string line;
    };
    // The cases vary membership in /etc/group, whether the group is in this login, and the mode.
    // Only the rows where the user is in the group and logged in, or owns the device, may open it.
    const Case cases[] = {
        {"in the group", "root", "dialout", "ann", true, 0660, true,
         "COM1 (/dev/ttyUSB0) belongs to root:dialout with mode 0660, and you may open it."},
        {"added but not logged in again", "root", "dialout", "bob,ann", false, 0660, false,
         "You are in the group dialout, but not yet in this login: log out and in again, then COM1 (/dev/ttyUSB0) opens."},
        {"not in the group", "root", "dialout", "bob", false, 0660, false,
         "You may not open COM1 (/dev/ttyUSB0): it belongs to the group dialout. Add your user to it (sudo adduser ann "
         "dialout) and log in again."},
        {"root only", "root", "root", "", false, 0600, false,
         "COM1 (/dev/ttyUSB0) belongs to root:root with mode 0600: only its owner may open it, and joining a group does "
         "not help. Ask the administrator for access (for example a udev rule that gives it to the group dialout)."},
        {"the user's own device", "ann", "ann", "", false, 0600, true,
         "COM1 (/dev/ttyUSB0) belongs to ann:ann with mode 0600, and you may open it."},
    };
    for (const Case& c : cases) {
        FakeRoot root;
        root.UsbAdapter("ttyUSB0", "1a86", "7523", "", "USB Serial", "188:0");
        root.Accounts(c.owner, c.group, c.members, c.inLogin);
        root.Mode("/dev/ttyUSB0", c.mode);
        const PosixSystemFacts system(root.Root(), {});
        EXPECT_EQ(system.UserName(), "ann") << c.what;
        // The subject gives the port name, its path and no open error. The probe finding and the
        // path lookup keep their defaults.
        const auto lines = ConnectionCheckLines(system, {"COM1", "/dev/ttyUSB0", PortError::None, {}, {}});
        // The device's line comes first, then the access.
        ASSERT_GE(lines.size(), 2u) << c.what;
        // lines[0] is the device line and lines[1] is the access line.
        EXPECT_EQ(lines[1].ok, c.ok) << c.what;
        EXPECT_EQ(lines[1].text, c.line) << c.what;
    }
}

// Only process 4242 has a /proc entry, so its lock counts as live. 4343 has none, so that lock is
// stale. The leading spaces in the files show that the pid is read from a padded field.
TEST(SystemFactsTest, ALiveAndAStaleLockFile) {
    ApplyLanguage(0, "");
    FakeRoot root;
    root.UsbAdapter("ttyUSB0", "1a86", "7523", "", "USB Serial", "188:0");
    root.UsbAdapter("ttyUSB1", "0403", "6001", "FTDI", "FT232R USB UART", "188:1");
    root.Accounts("root", "dialout", "ann", true);
    root.Write("/run/lock/LCK..ttyUSB0", "      4242\n");
    root.Write("/proc/4242/comm", "minicom\n");
    root.Write("/var/lock/LCK..ttyUSB1", "      4343\n");  // no such process any more
    const PosixSystemFacts system(root.Root(), {});

    const DeviceLock live = system.Lock("/dev/ttyUSB0");
    EXPECT_TRUE(live.running);
    EXPECT_EQ(live.program, "minicom");
    // A Busy error combined with a live lock gives a line that names the program, the pid and the
    // lock file.
    EXPECT_TRUE(HasLine(ConnectionCheckLines(system, {"COM1", "/dev/ttyUSB0", PortError::Busy, {}, {}}),
                        "COM1 (/dev/ttyUSB0) is in use by minicom (process 4242, lock file /run/lock/LCK..ttyUSB0): close "
                        "that program, then try again."));
    // With no open error, a stale lock yields both a warning with its removal command and the line
    // saying the port opens.
    const auto stale = ConnectionCheckLines(system, {"COM2", "/dev/ttyUSB1", PortError::None, {}, {}});
    EXPECT_TRUE(HasLine(stale, "COM2 (/dev/ttyUSB1) has a stale lock file /var/lock/LCK..ttyUSB1: process 4343 no longer "
                               "runs. Remove it: sudo rm /var/lock/LCK..ttyUSB1"));
    EXPECT_TRUE(HasLine(stale, "COM2 (/dev/ttyUSB1) opens."));
    // The port messages of a run take the live lock from the same facts.
    EXPECT_EQ(PortProblemText("COM1", "/dev/ttyUSB0", PortError::Busy, DeviceFactsOf(system, "/dev/ttyUSB0")),
              "COM1 (/dev/ttyUSB0) is in use by minicom (process 4242).");
}

TEST(SystemFactsTest, WhatInterferesAndItsRemedy) {
    ApplyLanguage(0, "");
    const std::string braille =
        "The braille display service (brltty) claims the ids 1a86:7523 of COM1 (/dev/ttyUSB0) and takes the adapter "
        "away. Without a braille display, remove it: sudo apt remove brltty";
    const std::string modem =
        "The modem manager runs and may send modem commands to COM1 (/dev/ttyUSB0). Stop it (sudo systemctl stop "
        "ModemManager), or give the device ID_MM_DEVICE_IGNORE=1 in a udev rule.";
    const std::string nothing = "Nothing known interferes: no braille display service claims the adapter, no modem "
                                "manager probes it, no sandbox.";
    // The rule names the ids both in ENV{PRODUCT} form and in ATTRS form. The comment-only case
    // below shows that lines starting with '#' are not matched.
    const std::string brailleRule = "# serial adapters of braille displays\n"
                                    "ENV{PRODUCT}==\"1a86/7523/*\", GOTO=\"brltty_usb_run\"\n"
                                    "SUBSYSTEMS==\"usb\", ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", "
                                    "ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", GOTO=\"brltty_usb_run\"\n";
    struct Case {
        const char* what;
        std::function<void(const FakeRoot&)> setUp;
        std::map<std::string, std::string> environment;
        std::vector<std::string> problems;
    };
    // Each case sets up one interference and lists every line expected to be not ok, exactly and
    // in order. An empty list means the "nothing interferes" line must appear.
    const std::vector<Case> cases = {
        {"nothing", [](const FakeRoot&) {}, {}, {}},
        {"braille rules for the CH340",
         [&](const FakeRoot& r) { r.Write("/usr/lib/udev/rules.d/85-brltty.rules", brailleRule); }, {}, {braille}},
        {"braille rules that name the CH340 only in a comment",
         [](const FakeRoot& r) {
             r.Write("/usr/lib/udev/rules.d/85-brltty.rules", "# ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\"\n");
         },
         {}, {}},
        {"modem manager running", [](const FakeRoot& r) { r.Write("/proc/812/comm", "ModemManager\n"); }, {}, {modem}},
        {"modem manager told to leave the device alone",
         [](const FakeRoot& r) {
             r.Write("/proc/812/comm", "ModemManager\n");
             // The udev data file is named c188:0 after the adapter's dev numbers.
             // ID_MM_DEVICE_IGNORE=1 in it silences the warning even though the modem manager is
             // running.
             r.Write("/run/udev/data/c188:0", "E:ID_VENDOR=1a86\nE:ID_MM_DEVICE_IGNORE=1\n");
         },
         {}, {}},
        {"Flatpak", [](const FakeRoot& r) { r.Write("/.flatpak-info", "[Application]\nname=io.github.z62.Z62\n"); }, {},
         {"The program runs in a Flatpak sandbox, which hides serial devices unless they are allowed: flatpak override "
          "--user --device=all io.github.z62.Z62"}},
        {"Snap", [](const FakeRoot&) {}, {{"SNAP", "/snap/z62/4"}, {"SNAP_NAME", "z62"}},
         {"The program runs as a Snap, which may use USB serial devices only once connected: sudo snap connect z62:raw-usb"}},
    };
    for (const Case& c : cases) {
        FakeRoot root;
        root.UsbAdapter("ttyUSB0", "1a86", "7523", "", "USB Serial", "188:0");
        root.Accounts("root", "dialout", "ann", true);
        c.setUp(root);
        // The environment is passed in as a map, so the Snap case supplies SNAP variables without
        // changing the process's own environment.
        const PosixSystemFacts system(root.Root(), c.environment);
        // An answered probe keeps the probe line out of the problem list, so only the interference
        // under test shows up.
        ProbeFinding answered;
        answered.kind = ProbeClass::Answered;
        answered.variant = 'B';
        const auto lines = ConnectionCheckLines(system, {"COM1", "/dev/ttyUSB0", PortError::None, answered, {}});
        EXPECT_EQ(ProblemLines(lines), c.problems) << c.what;
        EXPECT_EQ(HasLine(lines, nothing), c.problems.empty()) << c.what;
    }
    // The same rules leave another chip alone.
    FakeRoot root;
    // A CP210x adapter with the same rule file shows that rules naming only the CH340's ids do not
    // apply to it.
    root.UsbAdapter("ttyUSB0", "10c4", "ea60", "Silicon Labs", "CP2102 USB to UART Bridge Controller", "188:0");
    root.Accounts("root", "dialout", "ann", true);
    root.Write("/usr/lib/udev/rules.d/85-brltty.rules", brailleRule);
    EXPECT_TRUE(HasLine(ConnectionCheckLines(PosixSystemFacts(root.Root(), {}), {"COM1", "/dev/ttyUSB0", PortError::None, {}, {}}),
                        nothing));
}

#endif

// A system given by hand, for the report's wording: the user is in dialout in
// the group list but not yet in this login.
GivenSystemFacts HandGivenSystem() {
    GivenSystemFacts system = GivenSystemFacts::OneAdapter("/dev/ttyUSB0", "ann");
    // Setting loginGroups to just "ann" is what keeps dialout out of this login.
    system.loginGroups = {"ann"};
    return system;
}

TEST(ConnectionReportTest, InTheThreeLanguages) {
    GivenSystemFacts system = HandGivenSystem();
    ProbeFinding echo;
    echo.kind = ProbeClass::Echo;
    // The last member maps a COM number to its device path: 1 gives /dev/ttyUSB0, and any other
    // number gives an empty string.
    const CheckSubject subject{"COM1", "/dev/ttyUSB0", PortError::PermissionDenied, echo,
                               [](int n) { return n == 1 ? std::string("/dev/ttyUSB0") : std::string(); }};
    struct Case {
        int language;
        std::vector<std::string> lines;
    };
    // Each listed line must appear somewhere in the report, followed by a newline. Lines not
    // listed are not checked, so the cases need not repeat every line in each language.
    const Case cases[] = {
        {0,
         {"OK  COM1 (/dev/ttyUSB0): WCH CH340, USB 1a86:7523, maker \"\", product \"USB Serial\".",
          "!!  You are in the group dialout, but not yet in this login: log out and in again, then COM1 (/dev/ttyUSB0) opens.",
          "!!  COM1 (/dev/ttyUSB0) sent our own wake-up back and nothing else: the cable loops its send line to its "
          "receive line, as it does when the plug is not in the radio. Push the plug fully into the radio and switch the "
          "radio on."}},
        {1,
         {"!!  您已在 dialout 组中，但本次登录尚未生效：请注销后重新登录，COM1 (/dev/ttyUSB0) 即可打开。",
          "!!  COM1 (/dev/ttyUSB0) 只把我们发出的唤醒原样送回：写频线把发送线接到了接收线上，插头没有插入对讲机时就会这样。"
          "请把插头完全插入对讲机并打开对讲机。"}},
        {2,
         {"OK  COM1（/dev/ttyUSB0）：WCH CH340，USB 1a86:7523，廠商「」，產品「USB Serial」。",
          "!!  您已在 dialout 組中，但本次登錄尚未生效：請登出後重新登錄，COM1 (/dev/ttyUSB0) 即可打開。"}},
    };
    for (const Case& c : cases) {
        ApplyLanguage(c.language, "");
        const std::string report = ConnectionReport(ConnectionCheckLines(system, subject));
        for (const std::string& line : c.lines) EXPECT_NE(report.find(line + "\n"), std::string::npos) << report;
    }
    ApplyLanguage(0, "");
    // The port that did not open is said once, as the access line says it.
    const std::string report = ConnectionReport(ConnectionCheckLines(system, subject));
    // find equals rfind when the phrase occurs at most once, because both return npos when it is
    // absent.
    EXPECT_EQ(report.find("log out and in again"), report.rfind("log out and in again")) << report;
}

TEST(ConnectionReportTest, NoDeviceAtAll) {
    ApplyLanguage(0, "");
    GivenSystemFacts system = HandGivenSystem();
    system.devices.clear();
    // There are no devices, the path is empty and the error is NotFound. The three problems come
    // in order: the system has none, the port does not exist, and no wake-up was sent.
    const auto lines = ConnectionCheckLines(system, {"COM1", "", PortError::NotFound, {}, {}});
    EXPECT_EQ(ProblemLines(lines),
              (std::vector<std::string>{
                  "The system has no serial device: plug the cable in; if it is in, unplug it, plug it in again and look "
                  "at the end of 'sudo dmesg' for its driver.",
                  "COM1 does not exist: plug the cable in, or choose the port it is on.",
                  "No wake-up was sent: COM1 did not open."}));
}

// One-wire cables send our bytes back before the radio's answer; what the radio
// sends decides.
TEST(ProbeClassTest, WhatCameBackToldApart) {
    const std::vector<std::uint8_t> wakeup = {0xFF, 0xFF, 0xFF, 'P', 'R', 'O', 'G', 'R', 'A', 'M'};
    struct Case {
        std::vector<std::uint8_t> received;
        ProbeClass kind;
        char variant;
    };
    std::vector<std::uint8_t> echoThenAnswer = wakeup;
    echoThenAnswer.push_back('S');
    // An empty reply is Nothing. The wake-up itself, or a prefix of it, is Echo. Any bytes after a
    // full echo decide, and a lone letter becomes the variant. A reply that starts like the
    // wake-up but then differs, such as FF FF 00, is NoAnswer rather than Echo.
    const Case cases[] = {
        {{}, ProbeClass::Nothing, 0},
        {wakeup, ProbeClass::Echo, 0},
        {{0xFF, 0xFF, 0xFF, 'P', 'R'}, ProbeClass::Echo, 0},
        {echoThenAnswer, ProbeClass::Answered, 'S'},
        {{'C'}, ProbeClass::Answered, 'C'},
        {{0x11, 0x12, 'B'}, ProbeClass::Answered, 'B'},
        {{0xE0, 0x00, 0x7F}, ProbeClass::NoAnswer, 0},
        {{'Y'}, ProbeClass::NoAnswer, 0},  // a radio that is not in programming mode
        {{0xFF, 0xFF, 0x00}, ProbeClass::NoAnswer, 0},
    };
    for (const Case& c : cases) {
        const ProbeFinding finding = ClassifyProbe(wakeup, c.received);
        // The reply's size labels the failure, since a byte vector cannot be streamed.
        EXPECT_EQ(finding.kind, c.kind) << c.received.size();
        EXPECT_EQ(finding.variant, c.variant) << c.received.size();
    }
}

// The probe as the engine runs it, against the simulated radio on the simulated clock.
TEST(LinkProbeTest, TheFourClassesAgainstTheSimulatedRadio) {
    struct Case {
        const char* mood;
        std::function<void(SimRadio&)> set;
        ProbeClass kind;
        RunOutcome outcome;
        // endsByMs is an upper bound, and the run must also end no more than 600 ms before it. An
        // answer comes by 600 ms; the other moods take between 3000 and 3600 ms.
        std::int64_t endsByMs;  // from the start: the settle time, then the wait for the answer
    };
    const Case cases[] = {
        {"normal", [](SimRadio&) {}, ProbeClass::Answered, RunOutcome::Success, 600},
        {"silent", [](SimRadio& r) { r.faults().silent = true; }, ProbeClass::Nothing, RunOutcome::CommunicationFailed, 3600},
        {"echo", [](SimRadio& r) { r.faults().echo = true; }, ProbeClass::Echo, RunOutcome::CommunicationFailed, 3600},
        {"noise", [](SimRadio& r) { r.faults().noise = true; }, ProbeClass::NoAnswer, RunOutcome::CommunicationFailed, 3600},
    };
    for (const Case& c : cases) {
        testing::LinkBench bench('S');
        // A frequency is set first, so that it staying the same at the end shows the probe wrote
        // nothing into the records.
        bench.config.record.chInfor[0].rxFreq = 446006250;
        c.set(bench.radio);
        bench.engine.SetProbe(true);
        EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), c.outcome) << c.mood;
        EXPECT_EQ(bench.engine.ProbeResult().kind, c.kind) << c.mood;
        EXPECT_LE(bench.clock.NowMs(), c.endsByMs) << c.mood;
        EXPECT_GE(bench.clock.NowMs(), c.endsByMs - 600) << c.mood;
        // One wake-up; a radio that answered is sent the end of the session; nothing else.
        std::vector<std::vector<std::uint8_t>> expected = {{0xFF, 0xFF, 0xFF}, {'P', 'R', 'O', 'G', 'R', 'A', 'M'}};
        if (c.kind == ProbeClass::Answered) expected.push_back({'E'});
        EXPECT_EQ(bench.port.Writes(), expected) << c.mood;
        EXPECT_TRUE(bench.radio.Requests().empty()) << c.mood;
        EXPECT_FALSE(bench.port.IsOpen()) << c.mood;
        EXPECT_TRUE(bench.view.messages.empty()) << c.mood;
        EXPECT_EQ(bench.config.record.chInfor[0].rxFreq, 446006250u) << c.mood;  // the records stay as they were
        if (c.kind == ProbeClass::Answered) {
            // 'S' is the letter the bench was built with, which the simulated radio reports when
            // it answers.
            EXPECT_EQ(bench.engine.ProbeResult().variant, 'S');
        }
    }
}

TEST(LinkProbeTest, APortThatDoesNotOpenSendsNothing) {
    testing::LinkBench bench;
    bench.port.LineOf(1).busy = true;
    bench.engine.SetProbe(true);
    EXPECT_EQ(bench.Run(OperationConfig, DirectionRead), RunOutcome::CommunicationFailed);
    EXPECT_EQ(bench.engine.ProbeResult().kind, ProbeClass::NotRun);
    EXPECT_EQ(bench.engine.LastPortError(), PortError::Busy);
    EXPECT_TRUE(bench.port.Writes().empty());
}

}  // namespace
}  // namespace z62
