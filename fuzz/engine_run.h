// One programming run for the engine target and its seed maker: the engine on
// a scripted port, driven by the simulated clock, with a view that counts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_defaults.h"
#include "config/texts.h"
#include "link/programming_engine.h"
#include "scripted_port.h"
#include "service/alignment_record.h"
#include "sim/simulated_clock.h"

namespace z62::fuzz {

// What the first byte of an engine input chooses: bits 0-1 the run (Read,
// Write, alignment read, alignment write), bit 2 the automatic port search
// over two ports instead of COM1.
struct RunChoice {
    int operation = OperationConfig;
    int direction = DirectionRead;
    bool autoSearch = false;

    static RunChoice FromByte(std::uint8_t byte) {
        RunChoice choice;
        choice.operation = (byte & 2) ? OperationAlignment : OperationConfig;
        choice.direction = (byte & 1) ? DirectionWrite : DirectionRead;
        choice.autoSearch = (byte & 4) != 0;
        return choice;
    }
    std::uint8_t ToByte() const {
        return static_cast<std::uint8_t>((direction == DirectionWrite ? 1 : 0) | (operation == OperationAlignment ? 2 : 0) |
                                         (autoSearch ? 4 : 0));
    }
};

class CountingView : public ProgramView {
public:
    void SetProgress(int percent) override { progress.push_back(percent); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void CloseView() override { ++closes; }

    std::vector<int> progress;
    std::vector<std::string> messages;
    int closes = 0;
};

struct EngineRun {
    using PortMaker = std::function<std::unique_ptr<ScriptedPort>(SimulatedClock&, int portCount)>;

    EngineRun(RunChoice runChoice, const PortMaker& makePort) : choice(runChoice) {
        ApplyLanguage(0, "");
        ResetConfig(config);
        ResetAlignment(alignment, config.curBandMin, config.curBandMax);
        config.autoSearchPort = choice.autoSearch;
        config.comPort = 1;
        port = makePort(clock, choice.autoSearch ? 2 : 1);
        engine = std::make_unique<ProgrammingEngine>(*port, clock, view, RadioRecords{config, alignment, customId});
        engine->SetDateSource([] { return LocalDateTime{2017, 5, 6, 7, 8}; });
    }

    // Starts the run and fires its timers until it ends or `limitMs` of simulated time pass.
    bool RunToEnd(std::int64_t limitMs) {
        engine->SetOperation(choice.operation, choice.direction);
        engine->ProgramStartClick();
        return clock.RunUntilFinished(*engine, limitMs);
    }

    RunChoice choice;
    SimulatedClock clock;
    std::unique_ptr<ScriptedPort> port;
    CountingView view;
    ConfigState config;
    AlignmentRecord alignment{};
    std::uint8_t customId = 0;
    std::unique_ptr<ProgrammingEngine> engine;
};

}  // namespace z62::fuzz
