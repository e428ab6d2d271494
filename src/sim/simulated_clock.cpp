// The simulated clock.
#include "sim/simulated_clock.h"

#include "link/programming_engine.h"

namespace z62 {

// The due time counts from the current simulated time. Restarting a running timer moves its due
// time and keeps its fired count.
Z62_CLOCK_NO_COVERAGE void SimulatedClock::Start(EngineTimer timer, int periodMs) {
    Timer& t = timers_[Index(timer)];
    t.running = true;
    t.periodMs = periodMs;
    t.dueMs = nowMs_ + periodMs;
}

Z62_CLOCK_NO_COVERAGE void SimulatedClock::Stop(EngineTimer timer) { timers_[Index(timer)].running = false; }

Z62_CLOCK_NO_COVERAGE bool SimulatedClock::FireNext(ProgrammingEngine& engine, std::int64_t untilMs) {
    // Earliest due first. At the same moment a reply that has arrived is still
    // taken, but the time-out goes before another send.
    const EngineTimer order[] = {EngineTimer::Rx, EngineTimer::TimeOut, EngineTimer::Tx};
    const EngineTimer* next = nullptr;
    for (const EngineTimer& timer : order) {
        const Timer& t = timers_[Index(timer)];
        // The strict < keeps the earlier entry of `order` on a tie, so at equal due times Rx fires
        // before TimeOut, and TimeOut before Tx.
        if (t.running && (!next || t.dueMs < timers_[Index(*next)].dueMs)) next = &timer;
    }
    // An event runs before a timer due at the same moment, and only when it is due no later than
    // `untilMs`.
    if (!events_.empty() && events_.begin()->first <= untilMs &&
        (!next || events_.begin()->first <= timers_[Index(*next)].dueMs)) {
        // Time never goes back: an event scheduled in the past runs at the current time.
        if (events_.begin()->first > nowMs_) nowMs_ = events_.begin()->first;
        const auto event = std::move(events_.begin()->second);
        events_.erase(events_.begin());
        event();
        return true;
    }
    if (!next) return false;
    Timer& t = timers_[Index(*next)];
    if (t.dueMs > untilMs) return false;
    if (t.dueMs > nowMs_) nowMs_ = t.dueMs;
    // The next due time counts from the firing time, not from the old due time, so a timer made
    // late by Sleep does not fire again to catch up.
    t.dueMs = nowMs_ + t.periodMs;
    ++t.fired;
    switch (*next) {
        case EngineTimer::Tx: engine.Timer_TxTimer(); break;
        case EngineTimer::Rx: engine.Timer_RxTimer(); break;
        case EngineTimer::TimeOut: engine.Timer_TimeOutTimer(); break;
    }
    return true;
}

Z62_CLOCK_NO_COVERAGE bool SimulatedClock::RunUntilFinished(ProgrammingEngine& engine, std::int64_t limitMs) {
    const std::int64_t until = nowMs_ + limitMs;
    // Stops when the engine finishes, or when nothing more is due within the limit; the result is
    // then false.
    while (!engine.Finished() && FireNext(engine, until)) {
    }
    return engine.Finished();
}

void SimulatedClock::RunUntil(ProgrammingEngine& engine, std::int64_t untilMs) {
    while (FireNext(engine, untilMs)) {
    }
    // Time advances to `untilMs` even when nothing fired, so later At and Start calls count from
    // there.
    if (nowMs_ < untilMs) nowMs_ = untilMs;
}

}  // namespace z62
