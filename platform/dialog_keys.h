#pragma once

class QKeyEvent;
class QWidget;

namespace platform {

// Enter on a focused push button presses it, as Space does. Qt leaves this
// to auto-default buttons, but those make one button the dialog's default,
// so that Enter anywhere would press it; the dialogs here have no default.
// Gives true when the key pressed a button.
bool PressFocusedButton(QWidget* window, const QKeyEvent* event);

}  // namespace platform
