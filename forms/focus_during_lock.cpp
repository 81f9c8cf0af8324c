/*
 * Moves the keyboard focus from a control about to be disabled onto its window, and later hands it
 * back. The constructor records the first focused control and its window. Resting tells whether
 * the focus is still parked on the window, GiveBack restores it, and Release also unparks the
 * window. Both QPointer fields turn null if their widget is destroyed.
 */
#include "forms/focus_during_lock.h"

FocusDuringLock::FocusDuringLock(std::initializer_list<QWidget*> locked)
{
    for (QWidget* control : locked) {
        // With no focused control both pointers stay null, so GiveBack and Release do nothing.
        if (control != nullptr && control->hasFocus()) {
            window_ = control->window();
            held_ = control;
            window_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool FocusDuringLock::Resting() const
{
    if (window_ == nullptr)
        return false;
    const QWidget* focused = window_->focusWidget();
    return focused == nullptr || focused == window_;
}

void FocusDuringLock::GiveBack(QWidget* fallback)
{
    if (!Holding())
        return;
    if (!Resting()) {
        held_ = nullptr;
        return;
    }
    // A control of a hidden window takes the focus when the window is shown again.
    for (QWidget* control : {held_.data(), fallback}) {
        // If neither the held control nor the fallback can take the focus, the lock stays held for
        // a later call.
        if (control != nullptr && control->isEnabled() && control->isVisibleTo(control->window())) {
            control->setFocus(Qt::OtherFocusReason);
            held_ = nullptr;
            return;
        }
    }
}

void FocusDuringLock::Release(QWidget* fallback)
{
    GiveBack(fallback);
    if (!Holding())
        return;
    if (window_ != nullptr && window_->focusWidget() == window_)
        window_->clearFocus();
    held_ = nullptr;
}
