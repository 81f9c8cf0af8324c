#include "platform/pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void Pacer::Wait(int msecs)
{
    // QElapsedTimer is monotonic, so neither a clock change nor a wrap of a
    // tick counter can stretch the wait.
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (qint64 remaining = msecs - clock.elapsed(); remaining > 0; remaining = msecs - clock.elapsed()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(static_cast<int>(remaining));
        // A non-zero result means the application is quitting: stop waiting.
        if (loop.exec() != 0)
            return;
    }
}

}  // namespace platform
