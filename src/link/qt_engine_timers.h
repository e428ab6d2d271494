// The engine's three timers as QTimers on the thread's event loop (precise, so
// the 3 ms and 10 ms polls keep their periods), the start's settle time as a
// timer too, and the short sleep of the port search.
#pragma once

#include <QObject>
#include <QTimer>

#include "link/engine_timers.h"

namespace z62 {

class ProgrammingEngine;

class QtEngineTimers : public QObject, public EngineTimers {
    Q_OBJECT
public:
    explicit QtEngineTimers(QObject* parent = nullptr);
    // The engine whose handlers the timers call.
    void Attach(ProgrammingEngine* engine) { engine_ = engine; }

    void Start(EngineTimer timer, int periodMs) override;
    void Stop(EngineTimer timer) override;
    bool IsRunning(EngineTimer timer) const override;
    void Sleep(int ms) override;
    void SleepThen(int ms, std::function<void()> then) override;

private:
    QTimer& TimerOf(EngineTimer timer);
    const QTimer& TimerOf(EngineTimer timer) const { return const_cast<QtEngineTimers*>(this)->TimerOf(timer); }

    ProgrammingEngine* engine_ = nullptr;
    QTimer tx_, rx_, timeOut_;
};

}  // namespace z62
