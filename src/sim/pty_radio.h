// A simulated radio served on a pseudo-terminal: the programs open its device
// like a serial port. The owner calls Pump() when the terminal has bytes.
#pragma once

#include <string>

#include "sim/sim_radio.h"

namespace z62 {

class PtyRadio {
public:
    explicit PtyRadio(char variant = 'B') : radio_(variant) {}
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // Opens the pseudo-terminal in raw mode; false when the system has none to give.
    bool Open();
    std::string DevicePath() const { return path_; }
    // The file descriptor to watch for bytes from the programming software.
    int MasterFd() const { return master_; }
    // Reads what has arrived and sends the radio's answers; returns at once when nothing waits.
    void Pump();

    SimRadio& Radio() { return radio_; }

private:
    SimRadio radio_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace z62
