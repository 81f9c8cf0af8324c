// The platform adapters the windows rely on: the pacing wait, timers, self-sizing
// labels, font heights, file tests and the reporting of failures.
#include "platform/auto_size_label.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/pacer.h"
#include "platform/timer.h"
#include "tests/support/fakes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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
        qint64 nestedAt = -1;
        QTimer::singleShot(10, this, [&] { nestedAt = clock.elapsed(); });
        platform::Pacer().Wait(60);
        QVERIFY(clock.elapsed() >= 60);
        QVERIFY(nestedAt >= 0 && nestedAt < 60);
    }

    void timerSetToItsOwnValueKeepsCounting()
    {
        platform::Timer timer(300);
        QSignalSpy ticks(&timer, &platform::Timer::Tick);
        QElapsedTimer clock;
        timer.SetEnabled(true);
        clock.start();
        QTest::qWait(150);
        timer.SetInterval(300);
        timer.SetEnabled(true);
        QVERIFY(ticks.wait(1000));
        // A restart at 150 ms would have put the tick at 450 ms.
        QVERIFY2(clock.elapsed() < 420, qPrintable(QString::number(clock.elapsed())));
    }

    void timerChangeRestartsTheCount()
    {
        platform::Timer timer(300);
        QSignalSpy ticks(&timer, &platform::Timer::Tick);
        QElapsedTimer clock;
        timer.SetEnabled(true);
        clock.start();
        QTest::qWait(150);
        timer.SetInterval(301);
        QVERIFY(ticks.wait(1000));
        QVERIFY2(clock.elapsed() >= 440, qPrintable(QString::number(clock.elapsed())));
        timer.SetEnabled(false);
        QVERIFY(!ticks.wait(400));
    }

    void labelSizesItselfWhileHidden()
    {
        QWidget parent;
        auto* label = new platform::AutoSizeLabel(&parent);
        label->setText(QStringLiteral("A"));
        const QSize small = label->size();
        label->setText(QStringLiteral("ABCDEFGH"));
        QVERIFY(label->width() > small.width());
        platform::SetFontHeight(label, -40);
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->height() > small.height());
        QVERIFY(!label->isVisible());
    }

    void fontHeights_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("cell 50") << 50;
        QTest::newRow("cell 13") << 13;
        QTest::newRow("cell 1") << 1;
        QTest::newRow("character 11") << -11;
    }
    void fontHeights()
    {
        QFETCH(int, height);
        QWidget widget;
        widget.setFont(QFont(QStringLiteral("Arial")));
        platform::SetFontHeight(&widget, height);
        QCOMPARE(platform::FontHeight(&widget), height);
        if (height < 0) {
            QCOMPARE(widget.font().pixelSize(), -height);
        } else {
            const int cell = QFontMetrics(widget.font()).height();
            QVERIFY2(cell <= height + 1 && (height == 1 || cell >= height - 2),
                     qPrintable(QStringLiteral("cell %1 for %2").arg(cell).arg(height)));
        }
    }

    void fontHeightOfAPointSizeIsNegativePixels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("14 pt") << 14 << -19;
        QTest::newRow("24 pt") << 24 << -32;
    }
    void fontHeightOfAPointSizeIsNegativePixels()
    {
        QFETCH(int, points);
        QFETCH(int, height);
        QWidget widget;
        QCOMPARE(widget.logicalDpiY(), 96);
        platform::SetFontHeight(&widget, 20);
        platform::SetFontPointSize(&widget, points);
        QCOMPARE(platform::FontHeight(&widget), height);
    }

    void fileExistsFollowsLinks()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("real.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real.wav")), folder.filePath(QStringLiteral("link.wav"))));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.wav")), folder.filePath(QStringLiteral("dangling.wav"))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
        const QDir dir(folder.path());
        QVERIFY(platform::FileExists(dir, QStringLiteral("real.wav")));
        QVERIFY(platform::FileExists(dir, QStringLiteral("link.wav")));
        QVERIFY(!platform::FileExists(dir, QStringLiteral("dangling.wav")));
        QVERIFY(!platform::FileExists(dir, QStringLiteral("folder.wav")));
        QVERIFY(!platform::FileExists(dir, QStringLiteral("missing.wav")));
    }

    void failuresBecomeMessagesAndStopTheHandler()
    {
        FakePrompts prompts;
        QStringList steps;
        auto handler = platform::Guarded(prompts, [&] {
            steps.append(QStringLiteral("before"));
            throw platform::PlatformError(QStringLiteral("Cannot open file \"x\". No such file"));
            steps.append(QStringLiteral("after"));
        });
        handler();
        QCOMPARE(steps, QStringList{QStringLiteral("before")});
        QCOMPARE(prompts.messages, QStringList{QStringLiteral("Cannot open file \"x\". No such file")});

        platform::RunReportingFailures(prompts, [] { throw std::runtime_error("out of memory"); });
        QCOMPARE(prompts.messages.last(), QStringLiteral("out of memory"));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
