// Ctrl+C, SIGTERM and a closed terminal (SIGHUP) while z62ctl talks to radios:
// caught, so that no block is cut in half and the runs decide how to stop.
#pragma once

#include <vector>

namespace z62 {

// Catches the three signals until the object goes; each one that arrives is
// written to a pipe whose read end `Descriptor` gives (for an event loop to watch).
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Descriptor() const;
    // The signals that arrived since the last call, in order.
    std::vector<int> Take();
};

}  // namespace z62
