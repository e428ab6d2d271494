// One programming run for the engine target and its seed maker: the engine on
// a scripted port, driven by the simulated clock, with a view that counts.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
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
// over two ports instead of COM1, bit 3 a write without a backup, bit 4 a
// write without the read-back, bit 5 the slow start.
struct RunChoice {
    int operation = OperationConfig;
    int direction = DirectionRead;
    bool autoSearch = false;
    bool noBackup = false;
    bool noVerify = false;
    bool slowStart = false;

    static RunChoice FromByte(std::uint8_t byte) {
        RunChoice choice;
        choice.operation = (byte & 2) ? OperationAlignment : OperationConfig;
        choice.direction = (byte & 1) ? DirectionWrite : DirectionRead;
        choice.autoSearch = (byte & 4) != 0;
        choice.noBackup = (byte & 8) != 0;
        choice.noVerify = (byte & 16) != 0;
        choice.slowStart = (byte & 32) != 0;
        return choice;
    }
    std::uint8_t ToByte() const {
        return static_cast<std::uint8_t>((direction == DirectionWrite ? 1 : 0) | (operation == OperationAlignment ? 2 : 0) |
                                         (autoSearch ? 4 : 0) | (noBackup ? 8 : 0) | (noVerify ? 16 : 0) |
                                         (slowStart ? 32 : 0));
    }
};

// When the user stops the run: `delayMs` after the radio was sent request
// `afterRequest` (from 1; 0: never).
struct StopPlan {
    int afterRequest = 0;
    int delayMs = 0;
};

// A whole engine input: [run byte][stop request][stop delay][fault kind][fault request][script...].
// The stop delay is in milliseconds up to 127, then in steps of 50 ms up to 6.4 s
// (beyond the time-out); the fault kind is 0 none, 1 the radio falls silent, 2 the
// cable is pulled, at the fault request.
struct EngineInput {
    static constexpr std::size_t kHeaderSize = 5;

    RunChoice choice;
    StopPlan stop;
    LinkFault fault;
    std::span<const std::uint8_t> script;

    static bool Parse(std::span<const std::uint8_t> data, EngineInput& input) {
        if (data.size() < kHeaderSize) return false;
        input.choice = RunChoice::FromByte(data[0]);
        input.stop.afterRequest = data[1];
        input.stop.delayMs = data[2] < 128 ? data[2] : (data[2] - 127) * 50;
        const int faultKind = data[3] % 3;
        if (faultKind == 1) input.fault.silentFrom = data[4];
        if (faultKind == 2) input.fault.pulledAt = data[4];
        input.script = data.subspan(kHeaderSize);
        return true;
    }
    // The header of an input with this plan (the delay rounded to what the header can hold).
    static std::vector<std::uint8_t> Header(RunChoice choice, StopPlan stop, LinkFault fault) {
        const int delay = stop.delayMs < 128 ? stop.delayMs : 127 + std::min(stop.delayMs / 50, 128);
        std::uint8_t kind = 0, at = 0;
        if (fault.silentFrom != 0) kind = 1, at = static_cast<std::uint8_t>(fault.silentFrom);
        if (fault.pulledAt != 0) kind = 2, at = static_cast<std::uint8_t>(fault.pulledAt);
        return {choice.ToByte(), static_cast<std::uint8_t>(stop.afterRequest), static_cast<std::uint8_t>(delay), kind, at};
    }
};

class CountingView : public ProgramView {
public:
    void SetProgress(int percent) override { progress.push_back(percent); }
    // As z62ctl answers: the warning is told and the write goes on.
    bool ConfirmWrite(const std::string& warning) override {
        messages.push_back(warning);
        return true;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void CloseView() override { ++closes; }

    std::vector<int> progress;
    std::vector<std::string> messages;
    int closes = 0;
};

// The folder the runs keep their radio backups in: one per process in the
// temporary folder (memory-backed under scripts/fuzz.sh), never the user's.
// Each run removes its backup, so that every run finds the same free name.
class BackupFolder {
public:
    static const std::filesystem::path& Path() {
        static BackupFolder folder;
        return folder.path_;
    }

private:
    BackupFolder() {
        std::error_code ec;
        path_ = std::filesystem::temp_directory_path(ec) / ("z62-engine-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_, ec);
    }
    ~BackupFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

struct EngineRun {
    using PortMaker = std::function<std::unique_ptr<ScriptedPort>(SimulatedClock&, int portCount, LinkFault fault)>;

    EngineRun(RunChoice runChoice, const PortMaker& makePort, StopPlan stopPlan = {}, LinkFault fault = {})
        : choice(runChoice), stop(stopPlan) {
        ApplyLanguage(0, "");
        ResetConfig(config);
        ResetAlignment(alignment, config.curBandMin, config.curBandMax);
        config.autoSearchPort = choice.autoSearch;
        config.comPort = 1;
        config.backupBeforeWrite = !choice.noBackup;
        config.verifyAfterWrite = !choice.noVerify;
        config.slowStart = choice.slowStart;
        config.backupFolder = BackupFolder::Path().string();
        port = makePort(clock, choice.autoSearch ? 2 : 1, fault);
        engine = std::make_unique<ProgrammingEngine>(*port, clock, view, RadioRecords{config, alignment, customId});
        engine->SetDateSource([] { return LocalDateTime{2017, 5, 6, 7, 8}; });
        if (stop.afterRequest != 0) {
            port->OnRequest([this](int number) {
                if (number == stop.afterRequest) clock.At(clock.NowMs() + stop.delayMs, [this] { Stop(); });
            });
        }
    }
    ~EngineRun() {
        if (engine && !engine->BackupFile().empty()) {
            std::error_code ec;
            std::filesystem::remove(engine->BackupFile(), ec);
        }
    }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    // Starts the run and fires its timers until it ends or `limitMs` of simulated time pass.
    bool RunToEnd(std::int64_t limitMs) {
        engine->SetOperation(choice.operation, choice.direction);
        engine->ProgramStartClick();
        return clock.RunUntilFinished(*engine, limitMs);
    }

    // The user's stop, as the dialog or a signal gives it.
    void Stop() {
        if (engine->Finished()) return;
        stopped = true;
        writeBegunAtStop = engine->WriteBegun();
        writeRequestsAtStop = port->WriteRequests();
        addressChangesAtStop = port->WriteAddressChanges();
        engine->RequestStop();
        if (afterStop) afterStop();
    }

    RunChoice choice;
    StopPlan stop;
    SimulatedClock clock;
    std::unique_ptr<ScriptedPort> port;
    CountingView view;
    ConfigState config;
    AlignmentRecord alignment{};
    std::uint8_t customId = 0;
    std::unique_ptr<ProgrammingEngine> engine;

    // Set when the stop came while the run was going, with what had been sent by then.
    bool stopped = false;
    bool writeBegunAtStop = false;
    int writeRequestsAtStop = 0;
    int addressChangesAtStop = 0;
    // Runs right after the stop was requested (the target checks what must hold at once).
    std::function<void()> afterStop;
};

}  // namespace z62::fuzz
