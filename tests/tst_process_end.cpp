// How the program's process ends: with its own exit code and all buffered
// output, without the exit-time teardown of the libraries, and, in a
// sanitizer build, still with the leak check that teardown would have run.
#include "tests/support/patience.h"

#include <QProcess>
#include <QTest>

class TestProcessEnd : public QObject {
    Q_OBJECT
private slots:
    void endsWithItsCodeAndOutputButNoTeardown_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("success") << 0;
        QTest::newRow("failure code") << 3;
    }

    void endsWithItsCodeAndOutputButNoTeardown()
    {
        QFETCH(int, exitCode);
        QProcess child;
        child.start(QStringLiteral(END_PROCESS_CHILD), {QString::number(exitCode)});
        QVERIFY(child.waitForFinished(patience::Wait()));

        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("written before the end"));
    }

    void leaksAreStillFoundInASanitizerBuild()
    {
#ifndef ORDILUNA_SANITIZE_BUILD
        QSKIP("Only a sanitizer build checks for leaks.");
#else
        QProcess child;
        child.start(QStringLiteral(END_PROCESS_CHILD), {QStringLiteral("0"), QStringLiteral("leak")});
        QVERIFY(child.waitForFinished(patience::Wait()));

        const bool failed = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
        QVERIFY2(failed, "a dropped block went unreported");
        QVERIFY(child.readAllStandardError().contains("LeakSanitizer"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestProcessEnd)
#include "tst_process_end.moc"
