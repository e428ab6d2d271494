// A clock for running the programming engine without waiting: the engine's
// timers fire in time order as fast as the machine goes, and sleeps only move
// the clock on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "link/engine_timers.h"

// The clock's own steps are no part of what a fuzzer explores: a fuzzing build
// leaves them without coverage hooks, which would run at every timer tick.
#if defined(__clang__)
#define Z62_CLOCK_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define Z62_CLOCK_NO_COVERAGE
#endif

namespace z62 {

class ProgrammingEngine;

class SimulatedClock : public EngineTimers {
public:
    Z62_CLOCK_NO_COVERAGE void Start(EngineTimer timer, int periodMs) override;
    Z62_CLOCK_NO_COVERAGE void Stop(EngineTimer timer) override;
    Z62_CLOCK_NO_COVERAGE bool IsRunning(EngineTimer timer) const override { return Running(timer); }
    void Sleep(int ms) override { nowMs_ += ms; }
    // Runs `event` once when the simulated time reaches `atMs` (a port's bytes
    // arriving), before the timers due at the same moment.
    void At(std::int64_t atMs, std::function<void()> event) { events_.emplace(atMs, std::move(event)); }

    std::int64_t NowMs() const { return nowMs_; }
    Z62_CLOCK_NO_COVERAGE bool Running(EngineTimer timer) const { return timers_[Index(timer)].running; }
    int Period(EngineTimer timer) const { return timers_[Index(timer)].periodMs; }

    // Fires the engine's timers in order until the run ends or `limitMs` of
    // simulated time have passed; returns whether the run ended.
    Z62_CLOCK_NO_COVERAGE bool RunUntilFinished(ProgrammingEngine& engine, std::int64_t limitMs = 120000);
    // Fires timers until the simulated time reaches `untilMs`.
    void RunUntil(ProgrammingEngine& engine, std::int64_t untilMs);

    // How many times each timer fired.
    int Fired(EngineTimer timer) const { return timers_[Index(timer)].fired; }

private:
    struct Timer {
        bool running = false;
        int periodMs = 0;
        std::int64_t dueMs = 0;
        int fired = 0;
    };
    static std::size_t Index(EngineTimer timer) { return static_cast<std::size_t>(timer); }
    // Fires the earliest due timer; false when none runs or it is due after `untilMs`.
    Z62_CLOCK_NO_COVERAGE bool FireNext(ProgrammingEngine& engine, std::int64_t untilMs);

    std::int64_t nowMs_ = 0;
    std::array<Timer, 3> timers_{};
    std::multimap<std::int64_t, std::function<void()>> events_;
};

}  // namespace z62
