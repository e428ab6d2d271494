// What the system tells about its serial devices and what may keep one from a
// radio: the devices and their USB ids, a device's owner, group and mode, the
// user's groups in this login and in the system's group list, lock files, the
// services that grab USB serial adapters, and a sandbox around the program.
// One interface, so that the checks run on a fake system in the tests.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace z62 {

struct SerialDevice {
    std::string path;            // "/dev/ttyUSB0"
    bool usb = false;            // has USB vendor and product ids
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string manufacturer;    // as the adapter names its maker, may be empty
    std::string product;         // as the adapter names itself, may be empty
};

struct FileOwnership {
    bool exists = false;
    std::string owner;           // user name, or the number when the system has no name for it
    std::string group;
    unsigned mode = 0;           // permission bits, such as 0660
};

// The lock file a serial program leaves beside a device it holds.
struct DeviceLock {
    std::string file;            // empty when there is none
    int pid = 0;                 // the holder it names
    bool running = false;        // that process still exists
    std::string program;         // its name, when it runs
};

enum class Sandbox { None, Flatpak, Snap };

class SystemFacts {
public:
    virtual ~SystemFacts() = default;
    virtual std::vector<SerialDevice> SerialDevices() const = 0;
    virtual FileOwnership Ownership(const std::string& path) const = 0;
    // Who runs the program.
    virtual std::string UserName() const = 0;
    // The groups of this login (what the user may use now).
    virtual std::vector<std::string> LoginGroups() const = 0;
    // The groups the system's group list gives `user` (what a new login would have).
    virtual std::vector<std::string> ListedGroups(const std::string& user) const = 0;
    virtual DeviceLock Lock(const std::string& devicePath) const = 0;
    // The braille display service: whether it is installed, and the texts of its device rules.
    virtual bool BrailleServicePresent() const = 0;
    virtual std::vector<std::string> BrailleRules() const = 0;
    virtual bool ModemManagerRunning() const = 0;
    // The device carries ID_MM_DEVICE_IGNORE, so the modem manager leaves it alone.
    virtual bool ModemManagerIgnores(const std::string& devicePath) const = 0;
    virtual Sandbox SandboxKind() const = 0;
    // The sandboxed application's name (Flatpak id or Snap name), when there is one.
    virtual std::string SandboxApp() const = 0;
};

// A system whose answers are given as plain values, for the tests and the
// pictures, so that nothing reads the machine they run on.
class GivenSystemFacts : public SystemFacts {
public:
    std::vector<SerialDevice> devices;
    std::map<std::string, FileOwnership> owners;    // by device path; a missing one does not exist
    std::string user;
    std::vector<std::string> loginGroups;
    std::vector<std::string> listedGroups;          // whoever asks
    std::map<std::string, DeviceLock> locks;        // by device path
    bool brailleService = false;
    std::vector<std::string> brailleRules;
    bool modemManager = false;
    std::set<std::string> modemManagerIgnored;      // device paths
    Sandbox sandbox = Sandbox::None;
    std::string sandboxApp;

    std::vector<SerialDevice> SerialDevices() const override { return devices; }
    FileOwnership Ownership(const std::string& path) const override { return Find(owners, path); }
    std::string UserName() const override { return user; }
    std::vector<std::string> LoginGroups() const override { return loginGroups; }
    std::vector<std::string> ListedGroups(const std::string&) const override { return listedGroups; }
    DeviceLock Lock(const std::string& devicePath) const override { return Find(locks, devicePath); }
    bool BrailleServicePresent() const override { return brailleService; }
    std::vector<std::string> BrailleRules() const override { return brailleRules; }
    bool ModemManagerRunning() const override { return modemManager; }
    bool ModemManagerIgnores(const std::string& devicePath) const override {
        return modemManagerIgnored.count(devicePath) > 0;
    }
    Sandbox SandboxKind() const override { return sandbox; }
    std::string SandboxApp() const override { return sandboxApp; }

    // One CH340 adapter at `device`, owned by root:dialout 0660; `user` is in
    // dialout in the group list and in this login; nothing holds the device or
    // interferes. Change a field to make it less kind.
    static GivenSystemFacts OneAdapter(const std::string& device, const std::string& user) {
        GivenSystemFacts system;
        system.devices = {{device, true, 0x1a86, 0x7523, "", "USB Serial"}};
        system.owners[device] = {true, "root", "dialout", 0660};
        system.user = user;
        system.loginGroups = {user, "dialout"};
        system.listedGroups = {user, "dialout"};
        return system;
    }

private:
    template <typename Value>
    static Value Find(const std::map<std::string, Value>& values, const std::string& key) {
        const auto found = values.find(key);
        return found == values.end() ? Value{} : found->second;
    }
};

// The facts of a POSIX system whose files lie below `root` ("/" for this
// system): /sys/class/tty, /etc/passwd and /etc/group, /proc, the lock
// folders, the udev rule folders, /.flatpak-info. `environment` holds the
// variables that tell a Snap (SNAP, SNAP_NAME).
class PosixSystemFacts : public SystemFacts {
public:
    explicit PosixSystemFacts(std::string root = "/", std::map<std::string, std::string> environment = ProcessEnvironment());
    static std::map<std::string, std::string> ProcessEnvironment();

    std::vector<SerialDevice> SerialDevices() const override;
    FileOwnership Ownership(const std::string& path) const override;
    std::string UserName() const override;
    std::vector<std::string> LoginGroups() const override;
    std::vector<std::string> ListedGroups(const std::string& user) const override;
    DeviceLock Lock(const std::string& devicePath) const override;
    bool BrailleServicePresent() const override;
    std::vector<std::string> BrailleRules() const override;
    bool ModemManagerRunning() const override;
    bool ModemManagerIgnores(const std::string& devicePath) const override;
    Sandbox SandboxKind() const override;
    std::string SandboxApp() const override;

private:
    std::string Under(const std::string& path) const;  // the path below the root
    std::string UserNameOf(unsigned uid) const;
    std::string GroupNameOf(unsigned gid) const;
    std::vector<std::string> BrailleRuleFiles() const;

    std::string root_;
    bool thisSystem_;
    std::map<std::string, std::string> environment_;
};

}  // namespace z62
