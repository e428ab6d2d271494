// Whole-file reads and the save through a temporary file, on a POSIX system.
#include "config/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace z62 {
namespace {

using safe_file_detail::Failure;
using safe_file_detail::SizeText;
using safe_file_detail::TemporaryNameBeside;

// The file a path leads to: links followed one by one, so that a link whose
// file does not exist yet still names where that file belongs.
std::filesystem::path FollowLinks(const std::filesystem::path& path, std::error_code& ec) {
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info{};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return target;
}

// Writes every byte, then makes sure they are on the disk before the file is used.
std::string WriteAndSync(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return std::strerror(errno);
    return {};
}

// A new file of our own beside `target`, for writing: its descriptor, or -1 with the reason.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp, std::string& why) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        temp = TemporaryNameBeside(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return -1;
        }
    }
    why = std::strerror(EEXIST);
    return -1;
}

// An existing file is replaced only when the user may write it; the new file
// keeps its permissions and, where the system lets us, its owner.
std::string CheckReplaceable(const std::filesystem::path& target, struct stat& old, bool& exists) {
    exists = false;
    if (::stat(target.c_str(), &old) != 0) return errno == ENOENT ? std::string() : std::strerror(errno);
    exists = true;
    if (S_ISDIR(old.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(old.st_mode)) return kNotARegularFile;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
    return {};
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t heldSignal = 0;
extern "C" void HoldSignal(int signal) { heldSignal = signal; }

// Ctrl+C, SIGTERM or a closed terminal while a file is saved: held back until
// the temporary file is either in its place or removed, then let through as it
// would have come, ending the program. A signal the program ignores or catches
// itself is left to it.
class HeldStopSignals {
public:
    HeldStopSignals() {
        heldSignal = 0;
        struct sigaction hold{};
        hold.sa_handler = HoldSignal;
        sigemptyset(&hold.sa_mask);
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
            ::sigaction(kStopSignals[i], nullptr, &old_[i]);
            // Only a signal that would end the program is held; a program that
            // catches it itself (z62ctl during a run) decides what it means.
            held_[i] = !(old_[i].sa_flags & SA_SIGINFO) && old_[i].sa_handler == SIG_DFL &&
                       ::sigaction(kStopSignals[i], &hold, nullptr) == 0;
        }
    }
    ~HeldStopSignals() {
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
            if (held_[i]) ::sigaction(kStopSignals[i], &old_[i], nullptr);
        if (heldSignal != 0) ::raise(heldSignal);
    }
    HeldStopSignals(const HeldStopSignals&) = delete;
    HeldStopSignals& operator=(const HeldStopSignals&) = delete;
    bool Arrived() const { return heldSignal != 0; }

private:
    struct sigaction old_[std::size(kStopSignals)]{};
    bool held_[std::size(kStopSignals)]{};
};

// The last step before the new file takes the name: stopped when the user asked to stop.
std::string ReadyToReplace(const HeldStopSignals& held) {
    safe_file_detail::RunBeforeReplaceHook();
    return held.Arrived() ? kInterrupted : std::string();
}

}  // namespace

SaveResult SaveFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    const std::filesystem::path target = FollowLinks(path, ec);
    if (ec) return Failure(ec.message());
    struct stat old{};
    bool exists = false;
    if (const std::string why = CheckReplaceable(target, old, exists); !why.empty()) return Failure(why);

    const HeldStopSignals held;
    std::filesystem::path temp;
    std::string why;
    const int fd = CreateTemporaryBeside(target, temp, why);
    if (fd < 0) return Failure(why);

    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        // Only the superuser can give a file away; anyone else keeps the file their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // the group stays the user's own too
        }
    }
    why = WriteAndSync(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty()) why = ReadyToReplace(held);
    if (!why.empty()) {
        std::filesystem::remove(temp, ec);
        return Failure(why);
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Failure(ec.message());
    }
    return SaveResult{true, {}};
}

SaveResult SaveNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const HeldStopSignals held;
    std::error_code ec;
    std::filesystem::path temp;
    std::string why;
    const int fd = CreateTemporaryBeside(path, temp, why);
    if (fd < 0) return Failure(why);
    why = WriteAndSync(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty()) why = ReadyToReplace(held);
    // A hard link is made only where no name is yet: a file of the same name,
    // even one made a moment ago by another run, stays as it is.
    if (why.empty() && ::link(temp.c_str(), path.c_str()) != 0) {
        // Some file systems (a FAT memory stick, some network shares) have no hard
        // links; there a rename that refuses to replace does the same.
        const int linkError = errno;
        if (linkError == EEXIST) {
            why = std::strerror(EEXIST);
        } else if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
            why = std::strerror(errno == EINVAL || errno == ENOSYS ? linkError : errno);
        }
    }
    std::filesystem::remove(temp, ec);
    if (!why.empty()) return Failure(why);
    return SaveResult{true, {}};
}

FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, WhenLonger longer) {
    FileBytes result;
    // Without O_NONBLOCK the open of a pipe would wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
    } else {
        result.size = static_cast<std::uintmax_t>(info.st_size);
        if (S_ISDIR(info.st_mode)) {
            result.error = std::strerror(EISDIR);
        } else if (!S_ISREG(info.st_mode)) {
            result.error = kNotARegularFile;
        } else if (longer == WhenLonger::Refuse && result.size > maxBytes) {
            result.error = kLargerThan + SizeText(maxBytes);
        }
    }
    if (!result.error.empty()) {
        ::close(fd);
        return result;
    }
    // One byte more than allowed tells a file that grew while it was read; the
    // buffer starts at the file's size and grows only for such a file.
    const std::size_t limit = maxBytes + 1;
    result.bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, limit));
    std::size_t done = 0;
    while (done < limit) {
        if (done == result.bytes.size()) result.bytes.resize(std::min(limit, 2 * result.bytes.size()));
        const ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!result.error.empty()) return FileBytes{false, {}, result.error, false, result.size};
    return safe_file_detail::KeepReadBytes(std::move(result), done, maxBytes, longer);
}

}  // namespace z62
