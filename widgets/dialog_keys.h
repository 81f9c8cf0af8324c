#pragma once

#include <QList>

class QKeyEvent;
class QRadioButton;
class QWidget;

namespace widgets {

// Return or the keypad's Enter.
bool IsEnterKey(int key);

// Enter on a focused push button presses it, as Space does. Qt leaves this
// to auto-default buttons, but those make one button the dialog's default,
// so that Enter anywhere would press it; the windows here have no default.
// A key held down presses once, as Space does. Gives true when the key was
// Enter on an enabled focused button.
bool PressFocusedButton(QWidget* window, const QKeyEvent* event);

// One set of radio buttons is one tab stop, on its ticked button: Tab enters
// the set there, and the arrow keys move within it. The stop follows the tick.
void TabStopOnTickedRadio(const QList<QRadioButton*>& radios);

}  // namespace widgets
