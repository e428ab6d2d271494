// The simulated radio on a pseudo-terminal.
#include "sim/pty_radio.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace z62 {

// Both descriptors start at -1, so a radio that was never opened closes nothing.
PtyRadio::~PtyRadio() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyRadio::Open() {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    // The radio keeps its own end open, so the line stays up between sessions.
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) return false;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // openpty wrote the slave's device path into `name`, and the programming software opens that
    // path.
    path_ = name;
    return true;
}

// Reads from the non-blocking master until read returns 0 or an error. Each chunk goes to the
// radio, and its whole reply is written back before the next read.
void PtyRadio::Pump() {
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        const std::vector<std::uint8_t> reply = radio_.Receive({buffer, static_cast<std::size_t>(n)});
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const ssize_t written = ::write(master_, reply.data() + sent, reply.size() - sent);
            if (written < 0) {
                // On EAGAIN the write is retried at once until the terminal takes the bytes. Any
                // other error drops the rest of this reply and ends the pump.
                if (errno == EINTR || errno == EAGAIN) continue;
                return;
            }
            sent += static_cast<std::size_t>(written);
        }
    }
}

}  // namespace z62
