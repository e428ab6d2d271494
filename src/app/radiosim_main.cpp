// z62-radiosim: a simulated radio on a pseudo-terminal, so the programming
// software can be tried without a radio. Prints the device path on its first line.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/safe_file.h"
#include "sim/demo_memory.h"
#include "sim/factory_memory.h"
#include "sim/sim_radio.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

struct Options {
    char variant = 'B';
    std::string password;
    bool passwordGiven = false;
    std::string memoryFile;
    std::string link;
    int identity = -1;
    int turnaroundMs = 0;
    bool paced = false;  // every byte costs 1.0417 ms, as at 9600 baud
    bool demo = false;   // channels, options and a calibration to read, instead of the factory memory
    int corruptWrite = 0;
    // How the line behaves instead of a radio that answers (at most one).
    bool silent = false;  // takes bytes, never answers
    bool echo = false;    // sends every byte back, as a cable that loops its send line to its receive line
    bool noise = false;   // answers with bytes that are no reply
};

constexpr const char* kUsage =
    "usage: z62-radiosim [--variant B|S|C] [--password TEXT] [--memory FILE] [--id N]\n"
    "                    [--link PATH] [--paced] [--turnaround MS] [--demo] [--corrupt-write K]\n"
    "                    [--silent | --echo | --noise]\n"
    "Serves a simulated radio on a pseudo-terminal and prints its device path.\n"
    "  --memory FILE   radio memory (32768 bytes, 0x4000..0xBFFF): loaded when it exists,\n"
    "                  saved after every programming session and at exit; without it\n"
    "                  the radio starts as it leaves the factory. A file of another size\n"
    "                  is refused and left as it is\n"
    "  --id N          the radio's custom identity, 0 to 255\n"
    "  --link PATH     also make PATH a symbolic link to the device; PATH must not exist,\n"
    "                  or be a link to a pseudo-terminal that an earlier run left behind\n"
    "  --paced         send and take bytes at the pace of a 9600-baud line\n"
    "  --turnaround MS wait this long before each reply, 0 to 60000\n"
    "  --demo          start with ten channels, a few options and a calibration to read\n"
    "                  (a --memory FILE that exists wins)\n"
    "  --corrupt-write K  store the K-th write request (from 1) with one wrong byte,\n"
    "                  and acknowledge it as if all were well\n"
    "  --silent        take every byte and never answer, as a radio that is off\n"
    "  --echo          send every byte back and nothing else, as a cable whose plug is\n"
    "                  not in the radio\n"
    "  --noise         answer whatever comes with bytes that are no reply, as a line\n"
    "                  at the wrong speed\n"
    "Every option that takes a value also takes it as --option=VALUE.\n"
    "  --help          this text;  --version  the program's version\n";

int UsageError(const std::string& problem) { return z62::SayUsageError("z62-radiosim", problem); }

// Reads the command line; on a mistake says what it was and returns false.
bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
    const std::vector<std::string> withValue = {"--variant", "--password", "--memory", "--link",
                                                "--id",      "--turnaround", "--corrupt-write"};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> value;
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        const bool takesValue = std::find(withValue.begin(), withValue.end(), arg) != withValue.end();
        if (takesValue && !value) {
            if (i + 1 >= argc) {
                problem = "option " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (!takesValue && value &&
            (arg == "--demo" || arg == "--paced" || arg == "--silent" || arg == "--echo" || arg == "--noise")) {
            problem = "option " + arg + " takes no value";
            return false;
        }
        const auto badNumber = [&](long low, long high) {
            problem = "option " + arg + " takes a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not '" + *value + "'";
            return false;
        };
        if (arg == "--variant") {
            if (value->size() != 1 || std::strchr("BSC", (*value)[0]) == nullptr) {
                problem = "option --variant takes B, S or C, not '" + *value + "'";
                return false;
            }
            options.variant = (*value)[0];
        } else if (arg == "--password") {
            options.password = *value;
            options.passwordGiven = true;
        } else if (arg == "--memory") {
            if (value->empty()) {
                problem = "option --memory needs a file name";
                return false;
            }
            options.memoryFile = *value;
        } else if (arg == "--link") {
            if (value->empty()) {
                problem = "option --link needs a path";
                return false;
            }
            options.link = *value;
        } else if (arg == "--id") {
            const auto number = z62::WholeNumberIn(*value, 0, 255);
            if (!number) return badNumber(0, 255);
            options.identity = static_cast<int>(*number);
        } else if (arg == "--turnaround") {
            const auto number = z62::WholeNumberIn(*value, 0, 60000);
            if (!number) return badNumber(0, 60000);
            options.turnaroundMs = static_cast<int>(*number);
        } else if (arg == "--corrupt-write") {
            const auto number = z62::WholeNumberIn(*value, 1, 100000000);
            if (!number) return badNumber(1, 100000000);
            options.corruptWrite = static_cast<int>(*number);
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--paced") {
            options.paced = true;
        } else if (arg == "--silent" || arg == "--echo" || arg == "--noise") {
            if (options.silent || options.echo || options.noise) {
                problem = "only one of --silent, --echo and --noise may be given";
                return false;
            }
            (arg == "--silent" ? options.silent : arg == "--echo" ? options.echo : options.noise) = true;
        } else {
            problem = (arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + std::string(argv[i]) + "'";
            return false;
        }
    }
    return true;
}

// Loads the memory file, which must hold exactly one memory image: a file of
// another size (a configuration, a half-copied image) is no radio's memory, and
// saving over it at exit would destroy it.
bool LoadMemory(const std::string& file, z62::SimRadio& radio) {
    const auto read = z62::ReadRegularFile(file, z62::SimRadio::kMemorySize + 1, z62::WhenLonger::ReadStart);
    if (!read) {
        std::cerr << "z62-radiosim: cannot read " << file << ": " << read.error << "\n";
        return false;
    }
    if (read.bytes.size() != z62::SimRadio::kMemorySize) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        std::cerr << "z62-radiosim: " << file << " is not a radio memory: it holds "
                  << (ec ? read.bytes.size() : size) << " bytes, a memory holds " << z62::SimRadio::kMemorySize
                  << " bytes; the file is left as it is\n";
        return false;
    }
    std::copy(read.bytes.begin(), read.bytes.end(), radio.MemoryImage().begin());
    return true;
}

// Whether `path` is a symbolic link to a pseudo-terminal: what --link makes. One
// that an earlier run left behind (it was killed before it could remove it) may be
// replaced; anything else at the path is the user's.
bool IsPseudoTerminalLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return false;
    const std::string target = std::filesystem::read_symlink(path, ec).string();
    if (ec || target.rfind("/dev/pts/", 0) != 0) return false;
    const std::string number = target.substr(9);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

// Makes `link` a symbolic link to `device`; never replaces a file, a folder or a
// link of someone else's.
bool MakeLink(const std::string& link, const std::string& device) {
    std::error_code ec;
    std::filesystem::create_symlink(device, link, ec);
    if (ec == std::errc::file_exists && IsPseudoTerminalLink(link)) {
        std::filesystem::remove(link, ec);
        if (!ec) std::filesystem::create_symlink(device, link, ec);
    }
    if (!ec) return true;
    if (ec == std::errc::file_exists)
        std::cerr << "z62-radiosim: " << link
                  << " already exists and is not a link this program made; it is left as it is\n";
    else
        std::cerr << "z62-radiosim: cannot create " << link << ": " << ec.message() << "\n";
    return false;
}

// Removes the link at exit, when it still leads to this radio's device.
void RemoveLink(const std::string& link, const std::string& device) {
    std::error_code ec;
    if (IsPseudoTerminalLink(link) && std::filesystem::read_symlink(link, ec) == device && !ec)
        std::filesystem::remove(link, ec);
}

void SaveMemory(const std::string& file, const z62::SimRadio& radio) {
    if (file.empty()) return;
    const auto result = z62::SaveFileSafely(file, radio.MemoryImage());
    if (!result) std::cerr << "z62-radiosim: cannot save " << file << ": " << result.error << "\n";
}

// 10 bits a byte at 9600 baud.
constexpr std::chrono::nanoseconds kByteTime{1041667};

// Sleeps until `deadline`. Waking up against a deadline, not for a length,
// keeps the small lateness of every wake-up from adding up over a reply.
void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    const auto since = deadline.time_since_epoch();
    timespec at{};
    at.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    at.tv_nsec = static_cast<long>((since - std::chrono::seconds(at.tv_sec)).count());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// Writes the reply, paced like a 9600-baud line when asked: byte i leaves when
// the line has carried the i bytes before it.
void SendReply(int fd, const std::vector<std::uint8_t>& reply, const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    while (sent < reply.size()) {
        const std::size_t chunk = options.paced ? 1 : reply.size() - sent;
        const ssize_t n = ::write(fd, reply.data() + sent, chunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        sent += static_cast<std::size_t>(n);
        if (options.paced) SleepUntil(start + kByteTime * static_cast<long>(sent));
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "z62-radiosim " << Z62_VERSION << "\n";
            return 0;
        }
    }
    Options options;
    if (std::string problem; !ParseOptions(argc, argv, options, problem)) return UsageError(problem);

    z62::SimRadio radio(options.variant);
    if (!options.memoryFile.empty() && std::filesystem::exists(options.memoryFile)) {
        if (!LoadMemory(options.memoryFile, radio)) return 2;
    } else if (options.demo) {
        z62::LoadDemoMemory(radio);
    } else {
        z62::LoadFactoryMemory(radio);
    }
    if (options.passwordGiven) radio.SetPassword(options.password);
    radio.faults().corruptWrite = options.corruptWrite;
    radio.faults().silent = options.silent;
    radio.faults().echo = options.echo;
    radio.faults().noise = options.noise;
    if (options.identity >= 0) *radio.Memory(0x4050) = static_cast<std::uint8_t>(options.identity);

    // A stop asked for the moment the device path is out still saves the memory and removes the link.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGHUP, RequestStop);

    int master = -1, slave = -1;
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::perror("z62-radiosim: openpty");
        return 1;
    }
    // The radio keeps its own end of the device open, so the line stays up between sessions.
    if (!options.link.empty() && !MakeLink(options.link, name)) {
        ::close(slave);
        ::close(master);
        return 2;
    }
    std::printf("%s\n", name);
    std::fflush(stdout);

    // Wake-ups as close to their deadlines as the system allows: the pacing is the line's, not the timer's.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    int endings = radio.Endings();
    std::uint8_t buffer[512];
    while (!stopRequested) {
        pollfd fds{master, POLLIN, 0};
        const int ready = ::poll(&fds, 1, 200);
        if (ready <= 0) continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EIO) break;
            continue;
        }
        // The request took its time on the line, then the radio takes its turnaround.
        auto due = std::chrono::steady_clock::now();
        if (options.paced) due += kByteTime * n;
        const std::vector<std::uint8_t> reply = radio.Receive({buffer, static_cast<std::size_t>(n)});
        if (!reply.empty()) {
            SleepUntil(due + std::chrono::milliseconds(options.turnaroundMs));
            SendReply(master, reply, options);
        } else {
            SleepUntil(due);
        }
        if (radio.Endings() != endings) {
            endings = radio.Endings();
            SaveMemory(options.memoryFile, radio);
        }
    }
    SaveMemory(options.memoryFile, radio);
    if (!options.link.empty()) RemoveLink(options.link, name);
    ::close(slave);
    ::close(master);
    return 0;
}
