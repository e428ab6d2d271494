// The facts of a POSIX system, read from its files below a root folder: the
// serial devices in /sys/class/tty, the users and groups in /etc/passwd and
// /etc/group, this process's ids and groups in /proc/self/status, the lock
// files beside the devices, the udev rules and the running services.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/port_problem.h"
#include "link/system_facts.h"

// The process environment, which ProcessEnvironment reads.
extern char** environ;

namespace z62 {
namespace fs = std::filesystem;
namespace {

// Reads only the first line and cuts trailing CR, spaces and newlines. A missing or unreadable
// file gives empty text, which callers take as no value.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\n')) line.pop_back();
    return line;
}

std::string WholeFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Unlike getline alone, a trailing separator adds a last empty field: "a:b:" gives "a", "b" and
// "". Empty text gives no fields.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// The lines of a colon-separated system list (/etc/passwd, /etc/group) split into fields.
std::vector<std::vector<std::string>> Entries(const fs::path& file) {
    std::vector<std::vector<std::string>> entries;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Skips blank lines and lines starting with '#'. In both files, field 0 of an entry is the
        // name and field 2 is the numeric id.
        if (line.empty() || line[0] == '#') continue;
        entries.push_back(Split(line, ':'));
    }
    return entries;
}

// The numbers after `key` in /proc/self/status ("Uid:", "Groups:").
std::vector<unsigned> StatusNumbers(const fs::path& status, const std::string& key) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);) {
        // Only the first line that starts with the key counts, and numbers are read from it until
        // the first non-number. A missing key gives an empty list.
        if (line.rfind(key, 0) != 0) continue;
        std::istringstream numbers(line.substr(key.size()));
        std::vector<unsigned> values;
        for (unsigned value; numbers >> value;) values.push_back(value);
        return values;
    }
    return {};
}

// USB ids are written in hex. Text that is not hex, or empty text from a missing file, gives 0
// because stoul throws.
std::uint16_t HexId(const std::string& text) {
    try {
        return static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
    } catch (...) {
        return 0;
    }
}

bool IsDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

PosixSystemFacts::PosixSystemFacts(std::string root, std::map<std::string, std::string> environment)
    : root_(std::move(root)), environment_(std::move(environment)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    thisSystem_ = root_ == "/";
}

// Each NAME=VALUE entry is split at its first '=', so a value may contain '='. Entries without '='
// are left out.
std::map<std::string, std::string> PosixSystemFacts::ProcessEnvironment() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return variables;
}

// On this system paths are used as given. Otherwise they are joined under the root: root /tmp/sys
// and /etc/passwd give /tmp/sys/etc/passwd.
std::string PosixSystemFacts::Under(const std::string& path) const {
    if (thisSystem_) return path;
    return root_ + (path.empty() || path[0] != '/' ? "/" : "") + path;
}

std::string PosixSystemFacts::UserNameOf(unsigned uid) const {
    // The passwd file's third field is compared as text with the id. With no match, and not on
    // this system, the number itself is returned, for example "1000".
    for (const auto& entry : Entries(Under("/etc/passwd")))
        if (entry.size() > 2 && entry[2] == std::to_string(uid)) return entry[0];
    // Users from a directory service are not in the file; this system's library knows them.
    if (thisSystem_)
        if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
    return std::to_string(uid);
}

std::string PosixSystemFacts::GroupNameOf(unsigned gid) const {
    // Same lookup as UserNameOf, in the group file.
    for (const auto& entry : Entries(Under("/etc/group")))
        if (entry.size() > 2 && entry[2] == std::to_string(gid)) return entry[0];
    if (thisSystem_)
        if (const group* entry = ::getgrgid(gid)) return entry->gr_name;
    return std::to_string(gid);
}

std::vector<SerialDevice> PosixSystemFacts::SerialDevices() const {
    std::vector<SerialDevice> devices;
    std::error_code ec;
    const fs::path ttys = Under("/sys/class/tty");
    // Each tty entry with a device link becomes /dev/<name>. Errors go to `ec`, so a missing
    // folder just gives no devices.
    for (const auto& entry : fs::directory_iterator(ttys, ec)) {
        const fs::path link = entry.path() / "device";
        if (!fs::exists(link, ec)) continue;  // consoles and pseudo-terminals have no device
        const fs::path device = fs::canonical(link, ec);
        if (ec) continue;
        // The legacy serial driver lists ports that may have no chip behind them.
        if (device.filename() == "serial8250") continue;
        SerialDevice found;
        found.path = "/dev/" + entry.path().filename().string();
        // The USB ids are on the USB device, a level or two above the serial port's.
        fs::path at = device;
        // Climbs from the resolved device through at most four levels and stops at the root. The
        // first level with idVendor gives the ids and names; a device where no level has them is
        // added without USB facts.
        for (int up = 0; up < 4 && !at.empty() && at != at.root_path(); ++up, at = at.parent_path()) {
            if (!fs::exists(at / "idVendor", ec)) continue;
            found.usb = true;
            found.vendorId = HexId(FirstLine(at / "idVendor"));
            found.productId = HexId(FirstLine(at / "idProduct"));
            found.manufacturer = FirstLine(at / "manufacturer");
            found.product = FirstLine(at / "product");
            break;
        }
        devices.push_back(found);
    }
    // Sorting by path puts the devices in the report in a fixed order, whatever order the folder
    // gives.
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
    return devices;
}

FileOwnership PosixSystemFacts::Ownership(const std::string& path) const {
    FileOwnership facts;
    struct stat info{};
    // An empty path or a failed stat returns the facts with exists left unset. The mode keeps only
    // the permission bits, which ModeText and MayOpen expect.
    if (path.empty() || ::stat(Under(path).c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.owner = UserNameOf(info.st_uid);
    facts.group = GroupNameOf(info.st_gid);
    facts.mode = info.st_mode & 07777u;
    return facts;
}

std::string PosixSystemFacts::UserName() const {
    // The Uid line holds the real, effective, saved and file system ids, and index 1 is the
    // effective one. Without that line, the running system is asked through geteuid; any other
    // root gives an empty name.
    const auto uid = StatusNumbers(Under("/proc/self/status"), "Uid:");
    // The effective user decides what may be opened.
    if (uid.size() >= 2) return UserNameOf(uid[1]);
    if (thisSystem_) return UserNameOf(::geteuid());
    return {};
}

std::vector<std::string> PosixSystemFacts::LoginGroups() const {
    std::vector<std::string> names;
    // The effective group (the second Gid number) comes first, then the supplementary groups, all
    // by name.
    const auto gid = StatusNumbers(Under("/proc/self/status"), "Gid:");
    if (gid.size() >= 2) names.push_back(GroupNameOf(gid[1]));
    for (unsigned number : StatusNumbers(Under("/proc/self/status"), "Groups:")) names.push_back(GroupNameOf(number));
    return names;
}

std::vector<std::string> PosixSystemFacts::ListedGroups(const std::string& user) const {
    std::vector<std::string> names;
    std::string primary;
    // Takes the primary gid from passwd, where the last entry for the user wins. Then it keeps
    // each group whose id is that gid or whose member list has the user, so dialout:x:20:alice,bob
    // counts for bob.
    for (const auto& entry : Entries(Under("/etc/passwd")))
        if (entry.size() > 3 && entry[0] == user) primary = entry[3];
    if (primary.empty() && thisSystem_)
        if (const passwd* entry = ::getpwnam(user.c_str())) primary = std::to_string(entry->pw_gid);
    for (const auto& entry : Entries(Under("/etc/group"))) {
        if (entry.size() < 3) continue;
        const std::vector<std::string> members = entry.size() > 3 ? Split(entry[3], ',') : std::vector<std::string>{};
        if (entry[2] == primary || std::find(members.begin(), members.end(), user) != members.end())
            names.push_back(entry[0]);
    }
    const auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    // A primary group the file does not list (a directory service's) still counts.
    if (!primary.empty() && IsDigits(primary)) add(GroupNameOf(static_cast<unsigned>(std::stoul(primary))));
    // On this system the library also knows the groups of a directory service.
    if (thisSystem_ && !primary.empty() && IsDigits(primary)) {
        // getgrouplist fails when the list is too short and sets count to the number needed. The
        // list is then grown to that size and asked again, and the loop reads no further than both
        // count and the list's size.
        int count = 64;
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const auto gid = static_cast<gid_t>(std::stoul(primary));
        if (::getgrouplist(user.c_str(), gid, groups.data(), &count) < 0 && count > 0) {
            groups.resize(static_cast<std::size_t>(count));
            ::getgrouplist(user.c_str(), gid, groups.data(), &count);
        }
        for (int i = 0; i < count && i < static_cast<int>(groups.size()); ++i)
            add(GroupNameOf(groups[static_cast<std::size_t>(i)]));
    }
    return names;
}

// Serial programs lock /dev/ttyUSB0 with LCK..ttyUSB0 (the path below /dev, '/'
// as '_') in the system's lock folder; the file starts with the holder's process id.
DeviceLock PosixSystemFacts::Lock(const std::string& devicePath) const {
    DeviceLock lock;
    if (devicePath.empty()) return lock;
    // /dev/ttyUSB0 becomes ttyUSB0, and /dev/serial/x becomes serial_x.
    std::string name = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : name)
        if (c == '/') c = '_';
    // The folders are tried in order, and the first lock file that opens decides. A pid that
    // cannot be read, or is not positive, leaves the lock with only its file and running unset.
    for (const char* folder : {"/run/lock", "/var/lock", "/tmp"}) {
        const std::string file = std::string(folder) + "/LCK.." + name;
        std::ifstream in(Under(file));
        if (!in) continue;
        long pid = 0;
        in >> pid;
        lock.file = file;
        if (pid <= 0) return lock;
        lock.pid = static_cast<int>(pid);
        std::error_code ec;
        // The holder counts as running when /proc has its folder, and its name comes from comm.
        lock.running = fs::exists(Under("/proc/" + std::to_string(pid)), ec);
        if (lock.running) lock.program = FirstLine(Under("/proc/" + std::to_string(pid) + "/comm"));
        return lock;
    }
    return lock;
}

// Collects files whose names contain brltty and end in .rules from the three rule folders; a
// missing folder is skipped.
std::vector<std::string> PosixSystemFacts::BrailleRuleFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const char* folder : {"/usr/lib/udev/rules.d", "/lib/udev/rules.d", "/etc/udev/rules.d"})
        for (const auto& entry : fs::directory_iterator(Under(folder), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.find("brltty") != std::string::npos && name.size() > 6 && name.ends_with(".rules"))
                files.push_back(entry.path().string());
        }
    return files;
}

bool PosixSystemFacts::BrailleServicePresent() const {
    std::error_code ec;
    // The program in one of three places, or any of its rule files, is enough.
    for (const char* program : {"/usr/bin/brltty", "/bin/brltty", "/usr/sbin/brltty"})
        if (fs::exists(Under(program), ec)) return true;
    return !BrailleRuleFiles().empty();
}

std::vector<std::string> PosixSystemFacts::BrailleRules() const {
    std::vector<std::string> texts;
    for (const std::string& file : BrailleRuleFiles()) {
        std::error_code ec;
        // A rule file masked by a link to /dev/null is switched off.
        if (fs::is_symlink(file, ec) && fs::read_symlink(file, ec) == "/dev/null") continue;
        // Each remaining file's whole text, for RulesClaim to scan line by line.
        texts.push_back(WholeFile(file));
    }
    return texts;
}

bool PosixSystemFacts::ModemManagerRunning() const {
    std::error_code ec;
    // Scans the numbered process folders for one whose comm reads ModemManager; the first match
    // ends the scan.
    for (const auto& entry : fs::directory_iterator(Under("/proc"), ec)) {
        if (!IsDigits(entry.path().filename().string())) continue;
        if (FirstLine(entry.path() / "comm") == "ModemManager") return true;
    }
    return false;
}

bool PosixSystemFacts::ModemManagerIgnores(const std::string& devicePath) const {
    // udev keeps a device's properties in /run/udev/data/c<major>:<minor>.
    const std::string name = fs::path(devicePath).filename().string();
    // The tty's dev file holds major:minor, so 5:3 leads to /run/udev/data/c5:3. Without that
    // file, the device counts as not ignored.
    const std::string numbers = FirstLine(Under("/sys/class/tty/" + name + "/dev"));
    if (numbers.empty()) return false;
    std::ifstream in(Under("/run/udev/data/c" + numbers));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("E:ID_MM_DEVICE_IGNORE=", 0) == 0) {
            // 22 is the length of the key prefix. Only 1, true or yes count as ignoring, and the
            // first such line decides.
            const std::string value = line.substr(22);
            return value == "1" || value == "true" || value == "yes";
        }
    return false;
}

Sandbox PosixSystemFacts::SandboxKind() const {
    std::error_code ec;
    // The Flatpak marker file wins over the Snap variables when both are present.
    if (fs::exists(Under("/.flatpak-info"), ec)) return Sandbox::Flatpak;
    if (environment_.count("SNAP") || environment_.count("SNAP_NAME")) return Sandbox::Snap;
    return Sandbox::None;
}

std::string PosixSystemFacts::SandboxApp() const {
    switch (SandboxKind()) {
        case Sandbox::Flatpak: {
            // The first name= line of the Flatpak info file gives the name; no such line gives an
            // empty name.
            std::ifstream in(Under("/.flatpak-info"));
            for (std::string line; std::getline(in, line);)
                if (line.rfind("name=", 0) == 0) return line.substr(5);
            return {};
        }
        case Sandbox::Snap: {
            const auto name = environment_.find("SNAP_NAME");
            return name != environment_.end() ? name->second : std::string();
        }
        case Sandbox::None: break;
    }
    return {};
}

// Reads the facts through a default-constructed PosixSystemFacts, for callers that have no facts
// object of their own.
DeviceFacts ReadDeviceFacts(const std::string& devicePath) { return DeviceFactsOf(PosixSystemFacts(), devicePath); }

}  // namespace z62
