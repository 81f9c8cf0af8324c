#pragma once

#include <QPointer>
#include <QPushButton>

// Qt hands the keyboard focus on when the focused button is disabled, so a
// key pressed while a command is locked would land on the next button: the
// "-" after a "+", or a text field after a sound preview. The focus rests on
// nothing while the command is locked and comes back afterwards, unless the
// user has put it somewhere else meanwhile.
class FocusDuringLock {
public:
    // Before the clicked button is disabled.
    explicit FocusDuringLock(QPushButton* clicked)
        : window_(clicked->window()), clicked_(clicked), held_(clicked->hasFocus())
    {
        if (held_)
            clicked->clearFocus();
    }

    // Back to the clicked button, or to the fallback when the click left it disabled.
    void GiveBack(QPushButton* fallback = nullptr) const
    {
        if (!held_ || window_ == nullptr || window_->focusWidget() != nullptr)
            return;
        for (QPushButton* button : {clicked_.data(), fallback}) {
            if (button != nullptr && button->isEnabled() && button->isVisible()) {
                button->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

private:
    QPointer<QWidget> window_;
    QPointer<QPushButton> clicked_;
    bool held_;
};
