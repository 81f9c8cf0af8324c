// The platform adapters the windows rely on: the pacing wait, timers, self-sizing
// labels and their sizing once a window is built, font heights and designed
// fonts, file tests, the reporting of failures and the question box.
#include "fakes/fake_services.h"
#include "files/files.h"
#include "os/failure.h"
#include "platform/handlers.h"
#include "platform/pacer.h"
#include "platform/prompts.h"
#include "platform/timer.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"
#include "widgets/auto_size_label.h"
#include "widgets/fonts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
    // reference timer comes first, not by the clock, so that a busy machine,
    // which delays both, cannot change the verdict.
    void timerRestartsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("intervalSetTo");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("its own value again") << 300 << false;
        QTest::newRow("a new value") << 301 << true;
    }
    void timerRestartsOnlyOnAChange()
    {
        QFETCH(int, intervalSetTo);
        QFETCH(bool, restarted);
        platform::Timer timer(300);
        QSignalSpy ticks(&timer, &platform::Timer::Tick);
        QTimer reference;
        reference.setSingleShot(true);
        reference.setTimerType(Qt::PreciseTimer);
        QSignalSpy referenceTicks(&reference, &QTimer::timeout);
        // 150 ms in, before the tick that is due at 300 ms (timers that are
        // due together go off in the order they are due): kept, the tick
        // stays due 150 ms after the change; restarted, it is due 301 ms
        // after it. The reference is due in between, 225 ms after it.
        qsizetype ticksBeforeTheChange = -1;
        QTimer::singleShot(150, Qt::PreciseTimer, this, [&] {
            ticksBeforeTheChange = ticks.size();
            timer.SetInterval(intervalSetTo);
            timer.SetEnabled(true);
            reference.start(225);
        });
        timer.SetEnabled(true);
        QVERIFY(ticks.wait(patience::Wait()));
        QCOMPARE(ticksBeforeTheChange, 0);
        QCOMPARE(referenceTicks.size(), restarted ? 1 : 0);
        timer.SetEnabled(false);
        QVERIFY(!ticks.wait(400));
    }

    void labelSizesItselfWhileHidden()
    {
        QWidget parent;
        auto* label = new widgets::AutoSizeLabel(&parent);
        label->setText(QStringLiteral("A"));
        const QSize small = label->size();
        label->setText(QStringLiteral("ABCDEFGH"));
        QVERIFY(label->width() > small.width());
        widgets::SetFontHeight(label, -40);
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->height() > small.height());
        QVERIFY(!label->isVisible());
    }

    // While a window is built its labels keep their size; each one that changed
    // is sized once at the end, and from then on at once again.
    void labelsAreSizedOnceTheWindowIsBuilt()
    {
        QWidget window;
        auto* frame = new QFrame(&window);
        auto* changed = new widgets::AutoSizeLabel(frame);
        auto* untouched = new widgets::AutoSizeLabel(&window);
        changed->setGeometry(5, 6, 7, 8);
        untouched->setGeometry(10, 20, 30, 40);
        {
            const widgets::DeferredLabelSizing building(&window);
            changed->setText(QStringLiteral("ABCDEFGH"));
            widgets::SetFontHeight(changed, -40);
            QCOMPARE(changed->geometry(), QRect(5, 6, 7, 8));
        }
        QCOMPARE(changed->pos(), QPoint(5, 6));
        QCOMPARE(changed->size(), changed->sizeHint());
        QCOMPARE(untouched->geometry(), QRect(10, 20, 30, 40));

        changed->setText(QStringLiteral("A"));
        QCOMPARE(changed->size(), changed->sizeHint());
    }

    void nestedBuildsSizeLabelsAtTheOutermostEnd()
    {
        QWidget window;
        auto* frame = new QFrame(&window);
        auto* label = new widgets::AutoSizeLabel(frame);
        label->resize(3, 3);
        {
            const widgets::DeferredLabelSizing outer(&window);
            {
                const widgets::DeferredLabelSizing inner(frame);
                const widgets::DeferredLabelSizing again(&window);
                label->setText(QStringLiteral("ABCDEFGH"));
            }
            QCOMPARE(label->size(), QSize(3, 3));
        }
        QCOMPARE(label->size(), label->sizeHint());
    }

    // A design sets a control's face, then its "fontHeight": the control has its
    // designed font from that moment, in the installed face standing in for a
    // Windows face, and controls built after it inherit it.
    void designedFontsApplyAsTheDesignSetsThem_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Windows face") << "MS Sans Serif"
                                      << "Liberation Sans";
        QTest::newRow("installed face") << "Liberation Serif"
                                        << "Liberation Serif";
    }
    void designedFontsApplyAsTheDesignSetsThem()
    {
        QFETCH(QString, designed);
        QFETCH(QString, installed);
        widgets::InstallFontSubstitutions();
        QWidget window;
        QLabel* child = nullptr;
        {
            const widgets::DesignedFontWatch watch(&window);
            window.setFont(QFont(designed));
            window.setProperty("fontHeight", -11);
            QCOMPARE(window.font().family(), installed);
            QCOMPARE(window.font().pixelSize(), 11);
            child = new QLabel(&window);
            QFont bold = child->font();
            bold.setBold(true);
            child->setFont(bold);
            child->setProperty("fontHeight", -35);
            QCOMPARE(child->font().pixelSize(), 35);
            QVERIFY(child->font().bold());
            QCOMPARE(child->font().family(), installed);
        }
        QCOMPARE(widgets::FontHeight(child), -35);
        // Once built, setting the property is no longer a design step.
        window.setProperty("fontHeight", -20);
        QCOMPARE(window.font().pixelSize(), 11);
    }

    // A cell height needs the face's metrics; a window not shown yet has it
    // applied just before its first show, a shown window at once.
    void designedCellHeightsWaitForTheFirstShow()
    {
        widgets::InstallFontSubstitutions();
        QWidget window;
        auto* button = new QPushButton(&window);
        const int defaultPixels = QFontInfo(button->font()).pixelSize();
        {
            const widgets::DesignedFontWatch watch(&window);
            button->setFont(QFont(QStringLiteral("MS Sans Serif")));
            button->setProperty("fontHeight", 30);
        }
        QCOMPARE(widgets::FontHeight(button), 30);
        // Polished, as every widget is once the event loop runs, but not shown.
        window.ensurePolished();
        QCOMPARE(QFontInfo(button->font()).pixelSize(), defaultPixels);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        const QFontMetrics cell(button->font());
        QVERIFY2(cell.height() <= 31 && cell.height() >= 28, qPrintable(QString::number(cell.height())));
        QCOMPARE(button->font().family(), QStringLiteral("Liberation Sans"));

        {
            const widgets::DesignedFontWatch watch(&window);
            auto* late = new QPushButton(&window);
            late->setFont(QFont(QStringLiteral("MS Sans Serif")));
            late->setProperty("fontHeight", 30);
            QCOMPARE(late->font().pixelSize(), button->font().pixelSize());
        }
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
        widgets::SetFontHeight(&widget, height);
        QCOMPARE(widgets::FontHeight(&widget), height);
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
        widgets::SetFontHeight(&widget, 20);
        widgets::SetFontPointSize(&widget, points);
        QCOMPARE(widgets::FontHeight(&widget), height);
    }

    void fileExistsFollowsLinks()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("real.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real.wav")), folder.filePath(QStringLiteral("link.wav"))));
        QVERIFY(
            QFile::link(folder.filePath(QStringLiteral("gone.wav")), folder.filePath(QStringLiteral("dangling.wav"))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
        const QDir dir(folder.path());
        QVERIFY(files::FileExists(dir, QStringLiteral("real.wav")));
        QVERIFY(files::FileExists(dir, QStringLiteral("link.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("dangling.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("folder.wav")));
        QVERIFY(!files::FileExists(dir, QStringLiteral("missing.wav")));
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
