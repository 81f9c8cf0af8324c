#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>

// Qt hands the keyboard focus on when the focused control is disabled, so a
// key pressed while a command is locked would land on the next control:
// "Avsluta" after "Slumpa", the "-" after a "+", a text field after a sound
// preview. While the command is locked the focus rests on its window, where a
// key does nothing, and goes back to the command once it is enabled again,
// unless the user has moved the focus meanwhile (Tab, a click).
//
// The focus rests on the window rather than on nothing: a window that becomes
// active again without a focused control would give the focus to its first
// enabled control, "Avsluta" during a draw.
class FocusDuringLock {
public:
    FocusDuringLock() = default;
    // Call before the controls are disabled: holds the focus if one of them has it.
    explicit FocusDuringLock(std::initializer_list<QWidget*> locked);

    // Gives the focus back to the control that had it, if that is enabled
    // again, or else to the fallback, if that is enabled. The lock ends when
    // the focus went back or the user moved it; otherwise it is still held.
    void GiveBack(QWidget* fallback = nullptr);

    // Ends the lock: gives the focus back as above, and when no control can
    // take it the window lets go of it, so that it comes to the first control
    // as on any window.
    void Release(QWidget* fallback = nullptr);

    bool Holding() const { return held_ != nullptr; }

private:
    bool Resting() const;

    QPointer<QWidget> window_;
    QPointer<QWidget> held_;
};
