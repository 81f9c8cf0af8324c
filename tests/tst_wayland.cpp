// The program's windows on a Wayland desktop without X. CTest runs this suite
// on a headless Weston of its own (tools/with_weston.sh).
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {
// The window that `widget`'s window belongs to, if any.
QWindow* OwnerOf(const QWidget* widget)
{
    return widget && widget->windowHandle() ? widget->windowHandle()->transientParent() : nullptr;
}

// Asks a question in a real message box and answers "Nej" at once; returns
// the window the box belonged to.
QWindow* OwnerOfAQuestion()
{
    QWindow* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        owner = OwnerOf(box);
        if (box)
            box->reject();
    });
    platform::MessageBoxPrompts().Confirm(QStringLiteral("Vill du sluta nu?"));
    return owner;
}
}  // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void runsOnWayland() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    // The main window maps maximised; the settings dialog maps over it.
    void windowsMap()
    {
        AppFixture app;
        app.mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainform, patience::Wait()));
        QTRY_VERIFY_WITH_TIMEOUT(app.mainform->isMaximized(), patience::Wait());
        bool settingsShown = false;
        app.VisitSettings([&] { settingsShown = QTest::qWaitForWindowExposed(app.settings, patience::Wait()); });
        QVERIFY(settingsShown);
    }

    // Every dialog and message box belongs to the window it came from, so
    // that the compositor keeps it above that window: a click on the main
    // window cannot bury a dialog that still waits for an answer. X11 has a
    // fallback for this; Wayland has none.
    void dialogsAndBoxesBelongToTheirWindows()
    {
        AppFixture app;
        app.mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainform, patience::Wait()));
        QWindow* const main = app.mainform->windowHandle();

        emit app.mainform->BlinkTimerComponent().Tick();
        QVERIFY(QTest::qWaitForWindowExposed(app.about, patience::Wait()));
        QCOMPARE(OwnerOf(app.about), main);
        app.about->close();

        QCOMPARE(OwnerOfAQuestion(), main);

        QWindow* settingsOwner = nullptr;
        QWindow* lettersOwner = nullptr;
        QWindow* questionOwner = nullptr;
        app.VisitSettings([&] {
            settingsOwner = OwnerOf(app.settings);
            questionOwner = OwnerOfAQuestion();
            QTimer::singleShot(0, app.letters, [&] {
                lettersOwner = OwnerOf(app.letters);
                AppFixture::Click(app.Letter("Button5"));
            });
            AppFixture::Click(app.Setting("Button7"));
        });
        QCOMPARE(settingsOwner, main);
        QCOMPARE(questionOwner, app.settings->windowHandle());
        QCOMPARE(lettersOwner, app.settings->windowHandle());
    }
};

ORDILUNA_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
