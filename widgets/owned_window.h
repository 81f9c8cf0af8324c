#pragma once

class QWidget;

namespace widgets {

// Makes the window `dialog` belong to the window that holds `owner`, as its
// transient parent: the window manager or compositor keeps it above that
// window, and a click there cannot raise the window over a dialog that is
// still waiting for an answer. X11 guesses this for a dialog without a
// parent; Wayland knows only what it is told. Called before each showing,
// since the owner's window may have been made anew.
void BelongTo(QWidget& dialog, const QWidget& owner);

}  // namespace widgets
