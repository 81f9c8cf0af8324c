#pragma once

#include "tests/support/app_fixture.h"

#include <QSize>
#include <QStringList>

// The scoreboard worked through the real windows, as the teacher works it.
namespace scoreboard {

// Shows the main window restored, with the given client area.
void ShowMainWindow(AppFixture& app, QSize clientArea = QSize(800, 600));

// Appends participants "Elev 1", "Elev 2", … after those already in the
// settings dialog's list.
void AddParticipants(AppFixture& app, int count);

// Closes the settings dialog once, which enables "Poäng" when there are
// participants, then presses "Poäng". Gives whether the scoreboard is shown.
bool Open(AppFixture& app);

const TParticipantSlot& Slot(int participant);

void ClickPlus(int participant, int times = 1);
void ClickMinus(int participant, int times = 1);
// Types a name into the scoreboard's name field and presses "Lägg till deltagare".
void AddOnTheSpot(AppFixture& app, const QString& name);

// The first `count` scores as shown.
QStringList Scores(int count);
// The first `count` score colours, one letter each: R for red, B for blue,
// ? for anything else.
QString Colours(int count);

}  // namespace scoreboard
