#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace widgets {

// Tells a screen reader about something that appeared on the window without
// moving the keyboard focus: the drawn letter, the warning at the end of the
// thinking time. Orca reads a label that changes only while it has the focus,
// and a changed description of the focused control never reaches it from
// this toolkit version intact; what it always speaks is a notification that
// shows up. So the window holds an empty notification of no size, which each
// announcement names and shows anew.
class Announcer {
public:
    // The notification becomes a child of the window, which owns it.
    explicit Announcer(QWidget& window);

    void Announce(const QString& text);

private:
    QPointer<QWidget> sign_;
};

}  // namespace widgets
