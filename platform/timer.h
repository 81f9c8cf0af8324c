#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A window's timer: an interval and an enabled state. Setting either to the
// value it already has changes nothing; changing either restarts the count,
// so the next tick comes one full interval later. Precise, so that 100 ticks
// last 100 intervals.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void SetInterval(int intervalMs);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

signals:
    void Tick();

private:
    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};

}  // namespace platform
