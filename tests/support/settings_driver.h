#pragma once

#include "tests/support/app_fixture.h"

#include <QStringList>

class QListWidget;

// The settings dialog worked through its own widgets, as the teacher works it.
namespace settings {

// Shows the settings dialog modelessly and waits until it is active, so that
// keyboard focus behaves as on screen.
void Show(AppFixture& app);

// Types the text key by key; unlike QTest::keyClicks, letters beyond ASCII work.
void Type(QWidget* widget, const QString& text);

// Types the text into the categories' (participants') field and clicks its "Lägg till".
void AddCategory(AppFixture& app, const QString& text);
void AddParticipant(AppFixture& app, const QString& name);

// Clicks a check box or radio button on its mark: Qt takes only clicks on
// the mark and the caption, which may not reach the middle of the control.
void ClickMark(QWidget* button);

// Clicks the row of the list with the mouse.
void ClickRow(QListWidget* list, int row);

QStringList Items(const QListWidget* list);
QStringList Categories(const AppFixture& app);
QStringList Participants(const AppFixture& app);

// "Spara lista" and "Hämta lista" clicked, the file dialog answered with the path.
void SaveTo(AppFixture& app, const QString& path);
void LoadFrom(AppFixture& app, const QString& path);

}  // namespace settings
