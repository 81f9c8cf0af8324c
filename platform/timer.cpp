/*
 * Forwards a precise QTimer's timeouts as Tick. Both setters ignore values that are already set,
 * and each start() restarts the count, so any real change while enabled delays the next tick by a
 * full interval.
 */
#include "platform/timer.h"

namespace platform {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), interval_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::SetInterval(int intervalMs)
{
    if (intervalMs == interval_)
        return;
    interval_ = intervalMs;
    // When stopped, the new interval is only stored; SetEnabled(true) starts with it.
    if (enabled_)
        timer_.start(interval_);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        timer_.start(interval_);
    else
        timer_.stop();
}

}  // namespace platform
