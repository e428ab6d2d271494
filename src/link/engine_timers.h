// The three timers of a programming run and the blocking sleep, as the engine
// sees them: real QTimers in the programs, a simulated clock in the tests.
#pragma once

#include <functional>

namespace z62 {

enum class EngineTimer { Tx, Rx, TimeOut };

class EngineTimers {
public:
    virtual ~EngineTimers() = default;
    // (Re)starts the periodic timer with a full new period.
    virtual void Start(EngineTimer timer, int periodMs) = 0;
    virtual void Stop(EngineTimer timer) = 0;
    virtual bool IsRunning(EngineTimer timer) const = 0;
    // Blocks for `ms` (the engine sleeps after opening a port during the search).
    virtual void Sleep(int ms) = 0;
    // Waits `ms`, then calls `then` (the settle time at the start of a run), without
    // blocking the thread where the host has an event loop.
    virtual void SleepThen(int ms, std::function<void()> then) {
        Sleep(ms);
        then();
    }
};

}  // namespace z62
