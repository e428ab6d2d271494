// QTimers driving the programming engine.
#include "link/qt_engine_timers.h"

#include <QThread>

#include "link/programming_engine.h"

namespace z62 {

// Each timeout lambda checks engine_ on every firing, so a timer that fires before Attach, or
// after Attach(nullptr), does nothing.
QtEngineTimers::QtEngineTimers(QObject* parent) : QObject(parent) {
    for (QTimer* timer : {&tx_, &rx_, &timeOut_}) timer->setTimerType(Qt::PreciseTimer);
    connect(&tx_, &QTimer::timeout, this, [this] {
        if (engine_) engine_->Timer_TxTimer();
    });
    connect(&rx_, &QTimer::timeout, this, [this] {
        if (engine_) engine_->Timer_RxTimer();
    });
    connect(&timeOut_, &QTimer::timeout, this, [this] {
        if (engine_) engine_->Timer_TimeOutTimer();
    });
}

// TimeOut breaks out to the final return, so every path returns a timer; a value outside the three
// named ones also gets timeOut_.
QTimer& QtEngineTimers::TimerOf(EngineTimer timer) {
    switch (timer) {
        case EngineTimer::Tx: return tx_;
        case EngineTimer::Rx: return rx_;
        case EngineTimer::TimeOut: break;
    }
    return timeOut_;
}

// QTimer::start on a running timer restarts it, so the next tick comes a full periodMs after this
// call.
void QtEngineTimers::Start(EngineTimer timer, int periodMs) { TimerOf(timer).start(periodMs); }

void QtEngineTimers::Stop(EngineTimer timer) { TimerOf(timer).stop(); }

bool QtEngineTimers::IsRunning(EngineTimer timer) const { return TimerOf(timer).isActive(); }

// Blocks the calling thread, so no timer fires and no port arrival is handled until it returns,
// unlike SleepThen.
void QtEngineTimers::Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// With this as context, the pending call is dropped if this object is destroyed before the delay
// ends.
void QtEngineTimers::SleepThen(int ms, std::function<void()> then) {
    // The event loop goes on meanwhile: the window keeps painting and other
    // radios' runs keep their pace.
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(then));
}

}  // namespace z62
