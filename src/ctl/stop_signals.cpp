// The signal handlers write the signal's number to a pipe; nothing else runs
// inside a handler.
#include "ctl/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <iterator>

namespace z62 {
namespace {

// The three caught signals; previous[i] saves the action kSignals[i] had before, so the destructor
// can restore each one.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Read end [0] and write end [1]; -1 means there is no pipe, which the destructor and Take check
// before they use an end.
int pipeEnds[2] = {-1, -1};
struct sigaction previous[std::size(kSignals)];

extern "C" void NoteSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    const ssize_t ignored = ::write(pipeEnds[1], &number, 1);
    (void)ignored;
}

}  // namespace

StopSignals::StopSignals() {
    // Non-blocking ends let the handler drop a byte instead of waiting when the pipe is full, and
    // let Take's loop stop once the pipe is empty; if the pipe cannot be made, no handler is
    // installed.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction note{};
    note.sa_handler = NoteSignal;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &note, &previous[i]);
}

StopSignals::~StopSignals() {
    if (pipeEnds[0] < 0) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

int StopSignals::Descriptor() const { return pipeEnds[0]; }

std::vector<int> StopSignals::Take() {
    std::vector<int> signals;
    unsigned char number = 0;
    while (pipeEnds[0] >= 0 && ::read(pipeEnds[0], &number, 1) == 1) signals.push_back(number);
    return signals;
}

}  // namespace z62
