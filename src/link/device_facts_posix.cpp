// The facts of a serial device on a POSIX system: owner, group and mode, the
// user's groups in this login and in the system's list, and the lock file that
// serial programs leave beside a device they hold.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "link/port_problem.h"

namespace z62 {
namespace {

std::string UserName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    if (const group* entry = ::getgrgid(gid)) return entry->gr_name;
    return std::to_string(gid);
}

bool InLogin(gid_t gid) {
    if (::getegid() == gid) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

bool Listed(const std::string& user, gid_t gid) {
    const passwd* entry = ::getpwnam(user.c_str());
    if (!entry) return false;
    if (entry->pw_gid == gid) return true;
    if (const group* g = ::getgrgid(gid))
        for (char** member = g->gr_mem; member && *member; ++member)
            if (user == *member) return true;
    return false;
}

// Serial programs lock /dev/ttyUSB0 with LCK..ttyUSB0 (the path below /dev, '/'
// as '_') in the system's lock folder; the file starts with the holder's process id.
void ReadLockFile(const std::string& devicePath, DeviceFacts& facts) {
    std::string name = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : name)
        if (c == '/') c = '_';
    for (const char* folder : {"/run/lock", "/var/lock", "/tmp"}) {
        std::ifstream lock(std::string(folder) + "/LCK.." + name);
        long pid = 0;
        if (!(lock >> pid) || pid <= 0) continue;
        facts.lockPid = static_cast<int>(pid);
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::getline(comm, facts.lockProgram);
        return;
    }
}

}  // namespace

DeviceFacts ReadDeviceFacts(const std::string& devicePath) {
    DeviceFacts facts;
    facts.user = UserName(::geteuid());
    if (devicePath.empty()) return facts;
    struct stat info{};
    if (::stat(devicePath.c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.owner = UserName(info.st_uid);
    facts.group = GroupName(info.st_gid);
    facts.mode = info.st_mode & 07777u;
    facts.groupInLogin = InLogin(info.st_gid);
    facts.groupListed = Listed(facts.user, info.st_gid);
    ReadLockFile(devicePath, facts);
    return facts;
}

}  // namespace z62
