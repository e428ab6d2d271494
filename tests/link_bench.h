// A programming run on the bench: the engine wired to simulated radios on
// simulated ports, driven by the simulated clock, with a view that records.
#pragma once

#include <string>
#include <vector>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "link/programming_engine.h"
#include "service/alignment_record.h"
#include "sim/sim_radio.h"
#include "sim/simulated_clock.h"
#include "sim/simulated_port.h"

namespace z62::testing {

class RecordingView : public ProgramView {
public:
    void SetProgress(int percent) override { progress.push_back(percent); }
    bool ConfirmWrite(const std::string& warning) override {
        questions.push_back(warning);
        return writeWhenAsked;
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        if (onMessage) onMessage();
    }
    void CloseView() override { ++closes; }

    std::vector<int> progress;
    std::vector<std::string> questions;  // the warnings asked before a write
    bool writeWhenAsked = true;          // the answer to them
    std::vector<std::string> messages;
    int closes = 0;
    std::function<void()> onMessage;  // runs while the message is shown
};

struct LinkBench {
    explicit LinkBench(char variant = 'B') : radio(variant) {
        ApplyLanguage(0, "");
        ResetConfig(config);
        ResetAlignment(alignment, config.curBandMin, config.curBandMax);
        config.autoSearchPort = false;
        config.comPort = 1;
        // The exchanges of the operations alone; the tests of the backup and the
        // read-back switch them on.
        config.backupBeforeWrite = false;
        config.verifyAfterWrite = false;
        port.Connect(1, &radio);
        engine.SetDateSource([] { return LocalDateTime{2017, 5, 6, 7, 8}; });
    }

    RunOutcome Run(int operation, int direction) {
        radio.ClearLog();
        engine.SetOperation(operation, direction);
        engine.ProgramStartClick();
        clock.RunUntilFinished(engine);
        return engine.Outcome();
    }

    // The requests the radio saw, as "R8080" / "W4040".
    std::vector<std::string> RequestLog() const {
        std::vector<std::string> log;
        char text[8];
        for (const auto& r : radio.Requests()) {
            std::snprintf(text, sizeof text, "%c%04X", r.command, r.address);
            log.push_back(text);
        }
        return log;
    }

    SimulatedClock clock;
    SimulatedPort port{clock};
    SimRadio radio;
    RecordingView view;
    ConfigState config;
    AlignmentRecord alignment{};
    std::uint8_t customId = 0;
    ProgrammingEngine engine{port, clock, view, RadioRecords{config, alignment, customId}};
};

// The blocks of the handshake: the password block and the identity block.
inline const std::vector<std::string> kHandshake = {"R4040", "R4050"};

// Channel n in use at `hz`, with a new channel's defaults and the decode tone given.
inline void PutChannel(ConfigState& state, int n, std::uint32_t hz, std::uint8_t rxType = 0, std::uint16_t rxTone = 0) {
    ChInfor& row = state.record.chInfor[n];
    row.rxFreq = hz;
    StringGridAutoFullRow(state.record, n);
    row.rxToneType = rxType;
    row.rxTone = rxTone;
    SetChannelUsed(state.record, n, true);
}

// "R4000", "R4010", ... for `count` blocks of 16 bytes from `address`.
inline std::vector<std::string> Blocks(char command, unsigned address, int count) {
    std::vector<std::string> log;
    char text[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%c%04X", command, address + 16u * static_cast<unsigned>(i));
        log.push_back(text);
    }
    return log;
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace z62::testing
