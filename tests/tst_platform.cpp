// The platform adapters the windows rely on: the pacing wait, timers, the
// reporting of failures and the question box.
#include "fakes/fake_services.h"
#include "os/failure.h"
#include "platform/handlers.h"
#include "platform/pacer.h"
#include "platform/prompts.h"
#include "platform/timer.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void waitOfZeroStillHandlesPendingEvents()
    {
        bool handled = false;
        QTimer::singleShot(0, this, [&] { handled = true; });
        platform::Pacer().Wait(0);
        QVERIFY(handled);
    }

    void waitLastsItsTimeAndRunsHandlersInside()
    {
        QElapsedTimer clock;
        clock.start();
        bool ranInside = false;
        QTimer::singleShot(10, this, [&] { ranInside = true; });
        platform::Pacer().Wait(60);
        QVERIFY(clock.elapsed() >= 60);
        // Nothing handles events between the wait's end and here.
        QVERIFY(ranInside);
    }

    // Setting the interval or the enabled state to the value it already has
    // leaves a running timer counting; a change restarts the count; disabled,
    // it ticks no more. Told apart by which of the timer's tick and a
    // reference timer comes first, not by the clock: timers that are overdue
    // together go off in the order they are due, so a busy machine, which
    // delays both, cannot change the verdict.
    void timerRestartsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("intervalSetTo");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("its own value again") << 1000 << false;
        QTest::newRow("a new value") << 1001 << true;
    }
    void timerRestartsOnlyOnAChange()
    {
        QFETCH(int, intervalSetTo);
        QFETCH(bool, restarted);
        platform::Timer timer(1000);
        QSignalSpy ticks(&timer, &platform::Timer::Tick);
        QTimer reference;
        reference.setSingleShot(true);
        reference.setTimerType(Qt::PreciseTimer);
        QSignalSpy referenceTicks(&reference, &QTimer::timeout);
        // The change comes at least 100 ms after the timer started, however
        // late: kept, the tick is due at most 900 ms after the change;
        // restarted, 1001 ms after it. The reference is due in between, 950 ms
        // after it. Only a stall of 900 ms between the next two lines could
        // bring the change after the first tick.
        timer.SetEnabled(true);
        qsizetype ticksBeforeTheChange = -1;
        QTimer::singleShot(100, Qt::PreciseTimer, this, [&] {
            ticksBeforeTheChange = ticks.size();
            timer.SetInterval(intervalSetTo);
            timer.SetEnabled(true);
            reference.start(950);
        });
        QVERIFY(ticks.wait(patience::Wait()));
        QCOMPARE(ticksBeforeTheChange, 0);
        QCOMPARE(referenceTicks.size(), restarted ? 1 : 0);
        // Longer than an interval: a timer still running would tick in it.
        timer.SetEnabled(false);
        QVERIFY(!ticks.wait(1200));
    }

    void failuresBecomeMessagesAndStopTheHandler()
    {
        FakePrompts prompts;
        QStringList steps;
        auto handler = platform::Guarded(prompts, [&] {
            steps.append(QStringLiteral("before"));
            throw os::Failure(QStringLiteral("Cannot open file \"x\". No such file"));
            steps.append(QStringLiteral("after"));
        });
        handler();
        QCOMPARE(steps, QStringList{QStringLiteral("before")});
        QCOMPARE(prompts.messages, QStringList{QStringLiteral("Cannot open file \"x\". No such file")});

        platform::RunReportingFailures(prompts, [] { throw std::runtime_error("out of memory"); });
        QCOMPARE(prompts.messages.last(), QStringLiteral("out of memory"));
    }

    // A window's handlers, connected through Handlers, report a failure
    // instead of letting it cross Qt's event dispatch; one assigned again
    // replaces the earlier one.
    void connectedHandlersReportFailuresAndReplaceRunsOnce()
    {
        FakePrompts prompts;
        QObject window;
        QPushButton button;
        int runs = 0;
        const platform::Handlers on(&window, prompts);
        on(&button, &QPushButton::clicked, [] { throw os::Failure(QStringLiteral("Ljudet gick inte")); });
        button.click();
        QCOMPARE(prompts.messages, QStringList{QStringLiteral("Ljudet gick inte")});

        on.Replace(&button, &QPushButton::clicked, [&runs] { ++runs; });
        on.Replace(&button, &QPushButton::clicked, [&runs] { ++runs; });
        button.click();
        QCOMPARE(runs, 1);
        QCOMPARE(prompts.messages.size(), 1);
    }

    void questionsAskInSwedishAndOnlyJaGoesOn_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("Ja") << "&Ja" << true;
        QTest::newRow("Nej") << "&Nej" << false;
        QTest::newRow("Esc") << "" << false;
    }

    void questionsAskInSwedishAndOnlyJaGoesOn()
    {
        QFETCH(QString, answer);
        QFETCH(bool, goesOn);
        QApplication::setApplicationName(QStringLiteral("Ordiluna"));
        QStringList captions;
        QString title;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                captions.append(button->text());
                if (button->text() == answer)
                    pressed = button;
            }
            if (pressed)
                QTest::mouseClick(pressed, Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });

        platform::MessageBoxPrompts prompts;
        QCOMPARE(prompts.Confirm(QStringLiteral("Vill du sluta nu?")), goesOn);
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nej")}));
        QCOMPARE(title, QStringLiteral("Ordiluna"));
    }
};

ORDILUNA_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
