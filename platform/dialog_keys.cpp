/*
 * Turns Return or keypad Enter into a click on the focused, enabled push button; other keys and
 * focus are left alone.
 */
#include "platform/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform {

bool PressFocusedButton(QWidget* window, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (button == nullptr || !button->isEnabled())
        return false;
    button->click();
    return true;
}

}  // namespace platform
