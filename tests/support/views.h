#pragma once

#include "tests/support/app_fixture.h"

#include <QMetaType>

// The views a user meets, one window (or one state of the main window) each,
// set up as a teacher leaves them mid-lesson and given the keyboard.
enum class View { Drawing, Scoreboard, Settings, Letters, About };
Q_DECLARE_METATYPE(View)

namespace views {

// Adds a "view" column with one row per view.
void AddViewRows();

// Shows the view with something in every list and field, so that every
// command can be used, and makes its window the active one. Gives the window.
QWidget* Show(AppFixture& app, View view);

// Shows the window and waits until it is itself the active one.
void ActivateAndWait(QWidget* window);

// A key on the control with the keyboard focus in the window, delivered as
// the system does.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace views
