// The program's windows on a Wayland desktop without X. CTest runs this suite
// on a headless Weston of its own (tools/with_weston.sh).
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include <QGuiApplication>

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
};

ORDILUNA_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
