// z62-radiosim: a simulated radio on a pseudo-terminal, so the programming
// software can be tried without a radio. Prints the device path on its first line.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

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
};

void PrintUsage(std::ostream& out) {
    out << "usage: z62-radiosim [--variant B|S|C] [--password TEXT] [--memory FILE] [--id N]\n"
                 "                    [--link PATH] [--paced] [--turnaround MS] [--demo] [--corrupt-write K]\n"
                 "Serves a simulated radio on a pseudo-terminal and prints its device path.\n"
                 "  --memory FILE   radio memory (32768 bytes, 0x4000..0xBFFF): loaded when it exists,\n"
                 "                  saved after every programming session and at exit; without it\n"
                 "                  the radio starts as it leaves the factory\n"
                 "  --link PATH     also make PATH a symbolic link to the device\n"
                 "  --paced         send and take bytes at the pace of a 9600-baud line\n"
                 "  --turnaround MS wait this long before each reply\n"
                 "  --demo          start with ten channels, a few options and a calibration to read\n"
                 "                  (a --memory FILE that exists wins)\n"
                 "  --corrupt-write K  store the K-th write request (from 1) with one wrong byte,\n"
                 "                  and acknowledge it as if all were well\n"
                 "  --help          this text;  --version  the program's version\n";
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--variant") {
            const char* v = value();
            if (!v || std::strlen(v) != 1 || std::strchr("BSC", v[0]) == nullptr) return false;
            options.variant = v[0];
        } else if (arg == "--password") {
            const char* v = value();
            if (!v) return false;
            options.password = v;
            options.passwordGiven = true;
        } else if (arg == "--memory") {
            const char* v = value();
            if (!v) return false;
            options.memoryFile = v;
        } else if (arg == "--link") {
            const char* v = value();
            if (!v) return false;
            options.link = v;
        } else if (arg == "--id") {
            const char* v = value();
            if (!v) return false;
            options.identity = std::atoi(v) & 0xFF;
        } else if (arg == "--turnaround") {
            const char* v = value();
            if (!v) return false;
            options.turnaroundMs = std::atoi(v);
        } else if (arg == "--corrupt-write") {
            const char* v = value();
            if (!v || std::atoi(v) < 1) return false;
            options.corruptWrite = std::atoi(v);
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--paced") {
            options.paced = true;
        } else {
            return false;
        }
    }
    return true;
}

bool LoadMemory(const std::string& file, z62::SimRadio& radio) {
    const auto read = z62::ReadRegularFile(file, z62::SimRadio::kMemorySize, z62::WhenLonger::ReadStart);
    if (!read) return false;
    std::copy(read.bytes.begin(), read.bytes.end(), radio.MemoryImage().begin());
    return true;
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
            PrintUsage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "z62-radiosim " << Z62_VERSION << "\n";
            return 0;
        }
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage(std::cerr);
        return 2;
    }

    z62::SimRadio radio(options.variant);
    if (!options.memoryFile.empty() && std::filesystem::exists(options.memoryFile)) {
        if (!LoadMemory(options.memoryFile, radio)) {
            std::cerr << "z62-radiosim: cannot read " << options.memoryFile << "\n";
            return 2;
        }
    } else if (options.demo) {
        z62::LoadDemoMemory(radio);
    } else {
        z62::LoadFactoryMemory(radio);
    }
    if (options.passwordGiven) radio.SetPassword(options.password);
    radio.faults().corruptWrite = options.corruptWrite;
    if (options.identity >= 0) *radio.Memory(0x4050) = static_cast<std::uint8_t>(options.identity);

    int master = -1, slave = -1;
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::perror("z62-radiosim: openpty");
        return 1;
    }
    // The radio keeps its own end of the device open, so the line stays up between sessions.
    if (!options.link.empty()) {
        std::error_code ec;
        std::filesystem::remove(options.link, ec);
        std::filesystem::create_symlink(name, options.link, ec);
        if (ec) std::cerr << "z62-radiosim: cannot create " << options.link << ": " << ec.message() << "\n";
    }
    std::printf("%s\n", name);
    std::fflush(stdout);

    // Wake-ups as close to their deadlines as the system allows: the pacing is the line's, not the timer's.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGHUP, RequestStop);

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
    if (!options.link.empty()) {
        std::error_code ec;
        std::filesystem::remove(options.link, ec);
    }
    ::close(slave);
    ::close(master);
    return 0;
}
