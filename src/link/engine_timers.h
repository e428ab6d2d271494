// The three timers of a programming run and the blocking sleep, as the engine
// sees them: real QTimers in the programs, a simulated clock in the tests.
#pragma once

namespace z62 {

enum class EngineTimer { Tx, Rx, TimeOut };

class EngineTimers {
public:
    virtual ~EngineTimers() = default;
    // (Re)starts the periodic timer with a full new period.
    virtual void Start(EngineTimer timer, int periodMs) = 0;
    virtual void Stop(EngineTimer timer) = 0;
    // Blocks for `ms` (the engine sleeps at the start of a run and after opening a port).
    virtual void Sleep(int ms) = 0;
};

}  // namespace z62
