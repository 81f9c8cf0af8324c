// The letter draw: the rolling animation, the drawn letter leaving the pool,
// the refill, the button states and the armed countdown.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include "widgets/colours.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
// Snapshot of four buttons' enabled states, in the order StatesOf reads them: Slumpa,
// Installningar, Poang, Avsluta. The defaulted == lets QCOMPARE check a whole snapshot at once.
struct ButtonStates {
    bool slumpa, settings, score, quit;
    bool operator==(const ButtonStates&) const = default;
};

ButtonStates StatesOf(const AppFixture& app)
{
    return {app.Slumpa()->isEnabled(), app.Installningar()->isEnabled(), app.Poang()->isEnabled(),
            app.Avsluta()->isEnabled()};
}

// Sets every box in the 28-letter alphabet below, unticking those not in `letters`, so earlier
// ticks never carry over. W is not in the walk, so its box is left as it was. Each box is found by
// its letter, passed as UTF-8 so that Å, Ä and Ö match.
void TickOnly(AppFixture& app, const QString& letters)
{
    for (QChar letter : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYZÅÄÖ"))
        app.Letter<QCheckBox>(QString(letter).toUtf8().constData())->setChecked(letters.contains(letter));
}
}  // namespace

class TestDraw : public AppSuite {
    Q_OBJECT
protected:
    // The window must be exposed before a test runs, so that heights such as TimeColumn's are real
    // sizes and not pre-layout ones.
    void Prepare() override
    {
        app_->mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_->mainform, patience::Wait()));
    }

private slots:
    // Eight seeds give draws of different lengths, so the step arithmetic below is tried on
    // several step counts.
    void drawRollsThirtyToFortyNineLetters_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void drawRollsThirtyToFortyNineLetters()
    {
        QFETCH(unsigned, seed);
        AppFixture& app = *app_;
        app.random.SetSeed(seed);
        const QString before = AppFixture::PoolLetters();
        QStringList shown;
        QList<int> blockTops;
        // Read before the click, because the column height is the basis for the block's step.
        const int column = app.TimeColumn()->height();
        // Called once per animation wait, so `shown` and `blockTops` get one entry per step, in
        // the same order as pacer.waits.
        app.pacer.duringWait = [&] {
            shown.append(app.DrawnLetter()->text());
            blockTops.append(app.TimeBar()->y());
        };
        AppFixture::Click(app.Slumpa());

        const int steps = app.pacer.waits.size();
        QVERIFY2(steps >= 30 && steps <= 49, qPrintable(QString::number(steps)));
        QVERIFY(std::all_of(app.pacer.waits.begin(), app.pacer.waits.end(), [](int ms) { return ms == 100; }));
        for (const QString& letter : shown)
            QVERIFY(before.contains(letter));
        // The green block moves by the same step each time and stays in the column.
        const int step = (column - 17) / steps;
        for (int i = 0; i < steps; ++i)
            QCOMPARE(blockTops[i], (i + 1) * step);
        QVERIFY(blockTops.last() <= column - 17);

        // The letter left on screen is the one that left the pool.
        const QString drawn = app.DrawnLetter()->text();
        // The last letter shown during the roll is the one that stays on screen.
        QCOMPARE(drawn, shown.last());
        QString expected = before;
        expected.remove(drawn);
        QCOMPARE(AppFixture::PoolLetters(), expected);
    }

    void buttonsDuringAndAfterADraw()
    {
        AppFixture& app = *app_;
        // A participant, plus Poang enabled beforehand, means that Poang being off during the draw
        // shows that the draw disabled it.
        app.settings->AppendParticipant("Ada");
        app.Poang()->setEnabled(true);
        QList<ButtonStates> during;
        QList<QRgb> columnColours;
        app.pacer.duringWait = [&] {
            during.append(StatesOf(app));
            columnColours.append(widgets::PanelColour(app.TimeColumn()));
        };
        AppFixture::Click(app.Slumpa());
        // At every wait only Avsluta is enabled, so nothing else can start while the letter rolls.
        for (const ButtonStates& states : during)
            QCOMPARE(states, (ButtonStates{false, false, false, true}));
        QCOMPARE(columnColours.first(), widgets::colour::White);

        // Armed countdown: "Döda tiden", the red bar at the top, the light green column.
        QCOMPARE(app.Slumpa()->text(), QStringLiteral("Döda tiden"));
        // Once armed, Slumpa is enabled again, now captioned "Döda tiden"; Installningar and Poang
        // stay off until the countdown ends.
        QCOMPARE(StatesOf(app), (ButtonStates{true, false, false, true}));
        QVERIFY(CountdownRunning);
        QCOMPARE(CountdownTicks, 0);
        QVERIFY(app.mainform->Timer1Component().Enabled());
        QWidget* bar = app.TimeBar();
        QVERIFY(bar->isVisible());
        // The bar starts at the top of the column with zero height.
        QCOMPARE(bar->geometry().topLeft().y(), 0);
        QCOMPARE(bar->height(), 0);
        QCOMPARE(widgets::PanelColour(bar), widgets::colour::Red);
        QCOMPARE(widgets::PanelColour(app.TimeColumn()), widgets::colour::LightGreen);
    }

    void intervalFollowsTheThinkingTime_data()
    {
        // Each expected interval is a hundredth of the named time: 30 s gives 300 ms and 2 min 30
        // s gives 1500 ms. Choice 0 and the out-of-range 9 fall back to the same 1500 as choice 5.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("interval");
        QTest::newRow("never confirmed") << 0 << 1500;
        QTest::newRow("30 seconds") << 1 << 300;
        QTest::newRow("2 min 30 s") << 5 << 1500;
        QTest::newRow("out of range") << 9 << 1500;
    }
    void intervalFollowsTheThinkingTime()
    {
        QFETCH(int, choice);
        QFETCH(int, interval);
        // TimeChoice is set directly, without going through the settings dialog, before the click
        // arms the timer.
        TimeChoice = choice;
        AppFixture::Click(app_->Slumpa());
        QCOMPARE(app_->mainform->Timer1Component().Interval(), interval);
    }

    void refillWhenFewerThanThreeRemain_data()
    {
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("lettersAfter");
        // One letter is drawn from each pool. With ABCD, 3 remain, and 3 is not fewer than three.
        // With ABC, 2 remain, so the pool is refilled from the seven ticks. With Ö alone, 0
        // remain, so it is refilled from the two ticks A and Ö.
        QTest::newRow("4 letters: 3 remain, no refill") << "ABCD"
                                                        << "ABCDEFG" << 3;
        QTest::newRow("3 letters: refilled from the ticks") << "ABC"
                                                            << "ABCDEFG" << 7;
        QTest::newRow("1 letter: shown every step, then refilled") << "Ö"
                                                                   << "AÖ" << 2;
    }
    void refillWhenFewerThanThreeRemain()
    {
        QFETCH(QString, pool);
        QFETCH(QString, ticked);
        QFETCH(int, lettersAfter);
        AppFixture& app = *app_;
        // The pool is filled from the first ticks. The ticks are then changed, so that a refill
        // during the draw shows as the count of the new ticks.
        TickOnly(app, pool);
        app.letters->RefillPool();
        TickOnly(app, ticked);
        QStringList shown;
        app.pacer.duringWait = [&] { shown.append(app.DrawnLetter()->text()); };
        AppFixture::Click(app.Slumpa());
        QCOMPARE(LetterPool.CountPoolLetters(), lettersAfter);
        // With one letter in the pool, every step of the roll can only show that letter.
        if (pool.size() == 1)
            QVERIFY(std::all_of(shown.begin(), shown.end(), [&](const QString& s) { return s == pool; }));
    }

    void emptyPoolGivesAMessageAndNoDraw()
    {
        AppFixture& app = *app_;
        // "Avmarkera alla" then "Stäng": the pool is emptied, the dialog stays open
        // and is then closed through its frame.
        AppFixture::Click(app.Letter("Button2"));
        AppFixture::Click(app.Letter("Button5"));
        QCOMPARE(LetterPool.CountPoolLetters(), 0);
        // Cleared so that only the message from the draw attempt is compared.
        app.prompts.messages.clear();
        const ButtonStates before = StatesOf(app);
        AppFixture::Click(app.Slumpa());
        QCOMPARE(
            app.prompts.messages,
            QStringList{"Det finns inga bokstäver att slumpa. Välj bokstäver under Inställningar, Bokstavsurval."});
        // A refused draw leaves every button as it was, does not arm the countdown and never
        // waits.
        QCOMPARE(StatesOf(app), before);
        QCOMPARE(app.Slumpa()->text(), QStringLiteral("Slumpa"));
        QVERIFY(!CountdownRunning);
        QVERIFY(!app.mainform->Timer1Component().Enabled());
        QVERIFY(app.pacer.waits.isEmpty());
    }

    void emptyPoolIsRefilledFromTheTicksFirst()
    {
        AppFixture& app = *app_;
        // Empty ticks make the refill empty the pool. The later ticks XYZ can only reach the pool
        // through the refill at the start of the draw, before the empty check would refuse it.
        TickOnly(app, QString());
        app.letters->RefillPool();
        TickOnly(app, "XYZ");
        AppFixture::Click(app.Slumpa());
        QVERIFY(app.prompts.messages.isEmpty());
        QVERIFY(QStringLiteral("XYZ").contains(app.DrawnLetter()->text()));
        QVERIFY(CountdownRunning);
    }

    void resizeDuringTheDrawKeepsTheStep()
    {
        AppFixture& app = *app_;
        // Resizing only takes effect on a window that is not maximised or full screen.
        app.mainform->setWindowState(Qt::WindowNoState);
        app.mainform->resize(700, 500);
        QList<int> tops;
        app.pacer.duringWait = [&] {
            tops.append(app.TimeBar()->y());
            // The window grows by 10 pixels at each wait. Equal steps afterwards show that the
            // step was computed once, at the start of the draw.
            app.mainform->resize(700, 500 + 10 * tops.size());
        };
        AppFixture::Click(app.Slumpa());
        const int step = tops.first();
        for (int i = 0; i < tops.size(); ++i)
            QCOMPARE(tops[i], (i + 1) * step);
    }

    void dodaTidenCutsTheCountdownShort()
    {
        AppFixture& app = *app_;
        // The second click is "Döda tiden". The countdown is not stopped: it is left to run out in
        // 100 ticks of 10 ms.
        AppFixture::Click(app.Slumpa());
        AppFixture::Click(app.Slumpa());
        QCOMPARE(CountdownTicks, 100);
        QCOMPARE(app.mainform->Timer1Component().Interval(), 10);
        QVERIFY(app.mainform->Timer1Component().Enabled());
        QVERIFY(CountdownRunning);
    }

    void quitAsksFirst()
    {
        AppFixture& app = *app_;
        AppFixture::Click(app.Slumpa());  // a countdown runs
        // Answers are used in order, one per question. No keeps the window and the running
        // countdown; Yes hides the window.
        app.prompts.answers = {false};
        AppFixture::Click(app.Avsluta());
        QCOMPARE(app.prompts.questions, QStringList{"Vill du sluta nu?"});
        QVERIFY(app.mainform->isVisible());
        QVERIFY(CountdownRunning);
        QVERIFY(app.mainform->Timer1Component().Enabled());

        app.prompts.answers = {true};
        AppFixture::Click(app.Avsluta());
        QVERIFY(!app.mainform->isVisible());
    }

    void quitDuringADrawWaitsForTheAnswer()
    {
        AppFixture& app = *app_;
        int waitsWhileAsked = -1;
        app.pacer.duringWait = [&] {
            // At the fifth wait, Avsluta is clicked and answered No. whileShown records the wait
            // count while the question is open: 5 means that the roll did not advance behind the
            // question.
            if (app.pacer.waits.size() == 5) {
                app.prompts.answers = {false};
                app.prompts.whileShown = [&] { waitsWhileAsked = app.pacer.waits.size(); };
                AppFixture::Click(app.Avsluta());
                // Reset so that later prompts do not overwrite the recorded count.
                app.prompts.whileShown = nullptr;
            }
        };
        AppFixture::Click(app.Slumpa());
        QCOMPARE(waitsWhileAsked, 5);
        // After the No, the draw goes on to its full length and arms the countdown.
        QVERIFY(app.pacer.waits.size() >= 30);
        QVERIFY(CountdownRunning);
    }
};

ORDILUNA_TEST_MAIN(TestDraw)
#include "tst_draw.moc"
