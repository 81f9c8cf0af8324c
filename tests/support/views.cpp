#include "tests/support/views.h"

#include "tests/support/patience.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"

#include <QApplication>
#include <QListWidget>

namespace views {

void AddViewRows()
{
    QTest::addColumn<View>("view");
    QTest::newRow("main window, drawing") << View::Drawing;
    QTest::newRow("main window, scoreboard") << View::Scoreboard;
    QTest::newRow("settings") << View::Settings;
    QTest::newRow("letter selection") << View::Letters;
    QTest::newRow("About box") << View::About;
}

QWidget* Show(AppFixture& app, View view)
{
    switch (view) {
    case View::Drawing:
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 1);
        app.VisitSettings([] {});  // enables "Poäng"
        ActivateAndWait(app.mainform);
        return app.mainform;
    case View::Scoreboard:
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 3);
        if (!scoreboard::Open(app))
            qFatal("the scoreboard did not open");
        scoreboard::AddOnTheSpot(app, QStringLiteral("Dan"));
        // Something to type, so that "Lägg till deltagare" is enabled too.
        QTest::keyClicks(app.ScoreboardNameField(), QStringLiteral("Eva"));
        scoreboard::ClickPlus(0);
        ActivateAndWait(app.mainform);
        return app.mainform;
    case View::Settings:
        settings::Show(app);
        settings::AddParticipant(app, QStringLiteral("Anna"));
        settings::AddCategory(app, QStringLiteral("Djur"));
        settings::ClickRow(app.Setting<QListWidget>("ListBox1"), 0);
        settings::ClickRow(app.Setting<QListWidget>("ListBox2"), 0);
        settings::Type(app.Setting("Edit1"), QStringLiteral("Växter"));
        settings::Type(app.Setting("Edit2"), QStringLiteral("Bo"));
        return app.settings;
    case View::Letters: ActivateAndWait(app.letters); return app.letters;
    case View::About: ActivateAndWait(app.about); return app.about;
    }
    return nullptr;
}

void ActivateAndWait(QWidget* window)
{
    window->show();
    window->activateWindow();
    // The window itself, not only its family: Qt counts a window active while
    // a dialog that belongs to it has the focus, even a dialog just closed,
    // since the offscreen platform gives no window the focus back.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, patience::Wait()))
        qFatal("%s did not become active", qPrintable(window->objectName()));
}

void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

}  // namespace views
