/*
 * Helpers that work the scoreboard through the fixture's real widgets: they show the main window,
 * add participants, open the board, click a slot's buttons and read back its scores and colours.
 * Slot reads the global ParticipantSlots array, so every per-slot helper works on those live
 * widgets.
 */
#include "tests/support/scoreboard_driver.h"

#include "tests/support/patience.h"
#include "widgets/colours.h"

#include <QLineEdit>
#include <QPushButton>

namespace scoreboard {

void ShowMainWindow(AppFixture& app, QSize clientArea)
{
    TMainform1& window = *app.mainform;
    // The window is restored first, so that a maximised state does not stand in the way of the
    // resize below.
    window.setWindowState(Qt::WindowNoState);
    window.show();
    // If the window is not exposed within the patience wait, the whole test run stops here.
    if (!QTest::qWaitForWindowExposed(&window, patience::Wait()))
        qFatal("the main window was not shown");
    window.resize(clientArea);
}

void AddParticipants(AppFixture& app, int count)
{
    // Numbering goes on from the current count: with 3 participants and count 2, this appends
    // "Elev 4" and "Elev 5".
    const int first = app.settings->ParticipantCount() + 1;
    for (int number = first; number < first + count; ++number)
        app.settings->AppendParticipant(QStringLiteral("Elev %1").arg(number));
}

bool Open(AppFixture& app)
{
    // Visits the settings dialog without changing anything, because only leaving it enables
    // "Poäng".
    app.VisitSettings([] {});
    AppFixture::Click(app.Poang());
    return app.Scoreboard()->isVisible();
}

const TParticipantSlot& Slot(int participant)
{
    // Nothing checks the bounds, so participant must index a slot in ParticipantSlots.
    return ParticipantSlots[participant];
}

void ClickPlus(int participant, int times)
{
    for (int i = 0; i < times; ++i)
        AppFixture::Click(Slot(participant).PlusButton);
}

void ClickMinus(int participant, int times)
{
    for (int i = 0; i < times; ++i)
        AppFixture::Click(Slot(participant).MinusButton);
}

void AddOnTheSpot(AppFixture& app, const QString& name)
{
    QTest::keyClicks(app.ScoreboardNameField(), name);
    AppFixture::Click(app.LaggTillDeltagare());
}

QStringList Scores(int count)
{
    QStringList scores;
    for (int participant = 0; participant < count; ++participant)
        scores.append(Slot(participant).ScoreLabel->text());
    return scores;
}

QString Colours(int count)
{
    QString colours;
    for (int participant = 0; participant < count; ++participant) {
        const QRgb colour = widgets::TextColour(Slot(participant).ScoreLabel);
        // Red, blue and grey scores, in that order, give "RB?".
        colours.append(colour == widgets::colour::Red ? u'R' : colour == widgets::colour::Blue ? u'B' : u'?');
    }
    return colours;
}

}  // namespace scoreboard
