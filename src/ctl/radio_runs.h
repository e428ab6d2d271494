// Programming runs from the terminal: one run per radio, all side by side in
// one event loop, each with its own port, timers, records and image.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_state.h"
#include "link/programming_engine.h"
#include "service/alignment_record.h"

namespace z62 {

// Where a run finds its radio.
struct RadioTarget {
    std::string label;                          // "COM3" or the device path
    std::function<std::string(int)> locate;     // COMn -> device path
    int comPort = 1;
    bool autoSearch = false;
    bool devicePath = false;                    // given as a device: backups are named after it
};

// The records of one run: filled before it starts, read after it ends.
struct RunRecords {
    ConfigState config;
    AlignmentRecord alignment{};
    std::uint8_t customId = 0;
};

struct RunResult {
    RunOutcome outcome;
    PortError portError;
    std::filesystem::path backupFile;  // empty when the run saved none
    int stoppedBySignal = 0;           // the signal that stopped the run (outcome Cancelled)
};

// Runs the operation on every target at once and returns when all have ended.
// Ctrl+C, SIGTERM or SIGHUP stop a run at once while it has written nothing.
// Once writing has begun, the first Ctrl+C and SIGHUP let the write finish (it
// is said on the terminal); a second Ctrl+C or a SIGTERM stops it at the next
// block, the radio's session ended.
std::vector<RunResult> RunSideBySide(const std::vector<RadioTarget>& targets, std::vector<RunRecords>& records,
                                     int operation, int direction);

// Sends `target` one wake-up as a Read sends it and tells what came back within
// 3 s; a radio that answers is sent the end of the session. Nothing is read or
// written. `openError` tells why the port did not open (the probe did not run).
ProbeFinding ProbeRadio(const RadioTarget& target, PortError& openError);

// The line that follows a failed run on the terminal: where to find out why.
std::string CheckHint();

}  // namespace z62
