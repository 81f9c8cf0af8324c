// The thinking time: the bar's growth, the states from a draw to the end,
// the end sound, the blinking warning and the one-time About box.
#include "tests/support/app_fixture.h"

#include "tests/support/patience.h"
#include "tests/support/test_main.h"
#include "tests/support/wav.h"
#include "widgets/colours.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

namespace {

// A fixed column height for the tests that set one; at 300 pixels, tick 99 fills the column
// exactly, so heights of 303 and 306 mark a bar that has run past it.
constexpr int Column = 300;

// What the countdown's states are told apart by.
// What is not named in a row is off, disabled, hidden or 0.
struct Observed {
    // Copied from the global CountdownRunning at the moment of the snapshot.
    bool running = false;
    bool timerOn = false;
    int interval = 0;  // 0 while the timer is off
    QString caption;
    bool slumpa = false, settings = false, score = false, quit = false;  // enabled
    bool barShown = false;
    QRgb barColour = 0;  // 0 while the bar is hidden
    int barHeight = 0;   // 0 while the bar is hidden
    // Memberwise equality lets QCOMPARE check a whole snapshot in one step, and toString below
    // prints both sides when they differ.
    bool operator==(const Observed&) const = default;
};

// QTest finds this overload through argument-dependent lookup because it shares Observed's
// namespace; QTest::toString hands back a new[] buffer that the test framework deletes after
// printing.
char* toString(const Observed& o)
{
    return QTest::toString(QStringLiteral("running %1, timer %2 (%3 ms), \"%4\", enabled %5%6%7%8, bar %9 #%10 %11 px")
                               .arg(o.running)
                               .arg(o.timerOn)
                               .arg(o.interval)
                               .arg(o.caption)
                               .arg(o.slumpa)
                               .arg(o.settings)
                               .arg(o.score)
                               .arg(o.quit)
                               .arg(o.barShown)
                               .arg(o.barColour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                               .arg(o.barHeight));
}

// Takes a snapshot of everything a countdown state is told apart by; the interval is read only
// while the timer runs, and the colour and height only while the bar is shown, so leftovers of a
// stopped timer or a hidden bar never make two equal states compare unequal.
Observed Observe(const AppFixture& app)
{
    const platform::Timer& timer = app.mainform->Timer1Component();
    const QWidget* bar = app.TimeBar();
    // isHidden reads the bar's own hidden flag, whatever the state of its ancestors on screen.
    const bool shown = !bar->isHidden();
    return {.running = CountdownRunning,
            .timerOn = timer.Enabled(),
            .interval = timer.Enabled() ? timer.Interval() : 0,
            .caption = app.Slumpa()->text(),
            .slumpa = app.Slumpa()->isEnabled(),
            .settings = app.Installningar()->isEnabled(),
            .score = app.Poang()->isEnabled(),
            .quit = app.Avsluta()->isEnabled(),
            .barShown = shown,
            .barColour = shown ? widgets::PanelColour(bar) : 0,
            .barHeight = shown ? bar->height() : 0};
}

// Only the height changes; the tests later check that the countdown leaves the column at this
// height even when the bar grows past it.
void SetColumnHeight(AppFixture& app, int height)
{
    QWidget* column = app.TimeColumn();
    column->resize(column->width(), height);
}

// Emits the timer's signal directly, so each call is one countdown step with no real waiting,
// whatever interval the timer holds.
void Tick(AppFixture& app, int ticks = 1)
{
    for (int i = 0; i < ticks; ++i)
        emit app.mainform->Timer1Component().Tick();
}

// Works like Tick for the blink timer: each call is one step of the warning.
void BlinkTick(AppFixture& app)
{
    emit app.mainform->BlinkTimerComponent().Tick();
}

// "Slumpa", or "Döda tiden" while a countdown runs.
void ClickSlumpa(AppFixture& app)
{
    AppFixture::Click(app.Slumpa());
}

// A draw, "Döda tiden" at once, and the tick that ends the countdown.
void RunToEnd(AppFixture& app)
{
    ClickSlumpa(app);
    ClickSlumpa(app);
    // A cut leaves the tick count at 100, as twoClicksOnDodaTidenGiveASingleEnd shows, so this one
    // tick takes it to 101 and ends the countdown.
    Tick(app);
}

// Check boxes and radio buttons take a click on their indicator, wherever
// their caption ends.
void ClickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void ChooseEndSound(AppFixture& app, const char* radio, bool wanted = true)
{
    app.VisitSettings([&] {
        auto* choice = app.Setting<QAbstractButton>(radio);
        ClickIndicator(choice);
        QVERIFY(choice->isChecked());
        auto* box = app.Setting<QAbstractButton>("CheckBox3");
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (box->isChecked() != wanted)
            ClickIndicator(box);
        QCOMPARE(box->isChecked(), wanted);
    });
}

// How far statesFromIdleToEnded drives the program before it compares a snapshot.
enum class Stage { Idle, Drawing, Counting, CutShort, Ended, EndedCutShort };

}  // namespace

// Registering both types lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(Observed)
Q_DECLARE_METATYPE(Stage)

class TestCountdown : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row and destroys the program, so the next
    // Start begins from scratch.
    void cleanup() { app_.reset(); }

    // The heights match CountdownBarHeight for a 300-pixel column: tick 100 is the first past the
    // bottom and ends the countdown, and a cut at tick 50 followed by one tick gives 306, the
    // height for tick 101.
    void barGrowsDownTheColumn_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<bool>("ended");
        QTest::newRow("tick 1") << 1 << false << 3 << false;
        QTest::newRow("tick 50") << 50 << false << 151 << false;
        QTest::newRow("tick 99: full") << 99 << false << 300 << false;
        QTest::newRow("tick 100: past the bottom") << 100 << false << 303 << true;
        QTest::newRow("Döda tiden at tick 50") << 50 << true << 306 << true;
    }
    void barGrowsDownTheColumn()
    {
        QFETCH(int, ticks);
        QFETCH(bool, cutShort);
        QFETCH(int, barHeight);
        QFETCH(bool, ended);
        AppFixture& app = Start();
        ClickSlumpa(app);
        SetColumnHeight(app, Column);
        Tick(app, ticks);
        if (cutShort) {
            ClickSlumpa(app);
            Tick(app);
        }
        const QWidget* bar = app.TimeBar();
        // The bar hangs from the top of the column and grows downward.
        QCOMPARE(bar->y(), 0);
        QCOMPARE(bar->height(), barHeight);
        QCOMPARE(widgets::PanelColour(bar), widgets::colour::Red);
        QCOMPARE(widgets::PanelColour(app.TimeColumn()), widgets::colour::LightGreen);
        QCOMPARE(CountdownRunning, !ended);
        // The column keeps its height even when the bar is taller than the column.
        QCOMPARE(app.TimeColumn()->height(), Column);
    }

    void barFollowsTheWindowsSize()
    {
        AppFixture& app = Start();
        // Leaving any maximised state first lets resize change the window's size.
        app.mainform->setWindowState(Qt::WindowNoState);
        app.mainform->resize(800, 560);
        ClickSlumpa(app);
        Tick(app, 98);
        const int before = app.TimeColumn()->height();
        app.mainform->resize(800, 660);
        const int after = app.TimeColumn()->height();
        // Adding 100 pixels to the window adds exactly 100 pixels to the column.
        QCOMPARE(after, before + 100);
        Tick(app);
        // The bar's height comes from the column's height at the moment of the tick, so tick 99
        // fills the column as it is after the resize, not as it was at the draw.
        QCOMPARE(app.TimeBar()->height(), after);
    }

    // Each row gives the stage, whether a participant is on the list, and the expected snapshot;
    // score is enabled only once a countdown has ended with someone on the list.
    void statesFromIdleToEnded_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("participant");
        QTest::addColumn<Observed>("expected");
        const QRgb red = widgets::colour::Red;
        QTest::newRow("idle after start-up")
            << Stage::Idle << false << Observed{.caption = "Slumpa", .slumpa = true, .settings = true, .quit = true};
        QTest::newRow("drawing") << Stage::Drawing << true
                                 << Observed{.caption = "Slumpa",
                                             .quit = true,
                                             .barShown = true,
                                             .barColour = widgets::colour::Green,
                                             .barHeight = 17};
        // After 30 ticks at the default interval of 1500 ms, the bar is 300 × 30 / 99 = 90.9
        // pixels, truncated to 90, and only Slumpa, now reading Döda tiden, and quit stay enabled.
        QTest::newRow("counting, tick 30") << Stage::Counting << true
                                           << Observed{.running = true,
                                                       .timerOn = true,
                                                       .interval = 1500,
                                                       .caption = "Döda tiden",
                                                       .slumpa = true,
                                                       .quit = true,
                                                       .barShown = true,
                                                       .barColour = red,
                                                       .barHeight = 90};
        // A cut keeps the bar where it was and only shortens the interval to 10 ms, which leaves
        // the end to the next tick.
        QTest::newRow("cut short at tick 30") << Stage::CutShort << true
                                              << Observed{.running = true,
                                                          .timerOn = true,
                                                          .interval = 10,
                                                          .caption = "Döda tiden",
                                                          .slumpa = true,
                                                          .quit = true,
                                                          .barShown = true,
                                                          .barColour = red,
                                                          .barHeight = 90};
        QTest::newRow("ended, nobody on the list") << Stage::Ended << false
                                                   << Observed{.caption = "Slumpa",
                                                               .slumpa = true,
                                                               .settings = true,
                                                               .quit = true,
                                                               .barShown = true,
                                                               .barColour = red,
                                                               .barHeight = 303};
        QTest::newRow("ended, one participant") << Stage::Ended << true
                                                << Observed{.caption = "Slumpa",
                                                            .slumpa = true,
                                                            .settings = true,
                                                            .score = true,
                                                            .quit = true,
                                                            .barShown = true,
                                                            .barColour = red,
                                                            .barHeight = 303};
        QTest::newRow("ended after a cut, one participant") << Stage::EndedCutShort << true
                                                            << Observed{.caption = "Slumpa",
                                                                        .slumpa = true,
                                                                        .settings = true,
                                                                        .score = true,
                                                                        .quit = true,
                                                                        .barShown = true,
                                                                        .barColour = red,
                                                                        .barHeight = 306};
    }
    void statesFromIdleToEnded()
    {
        QFETCH(Stage, stage);
        QFETCH(bool, participant);
        QFETCH(Observed, expected);
        AppFixture& app = Start();
        if (participant)
            app.settings->AppendParticipant(QStringLiteral("Ada"));
        SetColumnHeight(app, Column);

        std::optional<Observed> drawing;
        // The first call of the pacer's wait hook records the state while the draw is under way;
        // the drawing row is compared with this snapshot, not with the state after the click
        // returns.
        app.pacer.duringWait = [&] {
            if (!drawing)
                drawing = Observe(app);
        };
        if (stage != Stage::Idle)
            ClickSlumpa(app);
        if (stage == Stage::Counting || stage == Stage::CutShort || stage == Stage::EndedCutShort)
            Tick(app, 30);
        if (stage == Stage::CutShort || stage == Stage::EndedCutShort)
            ClickSlumpa(app);
        // Tick 100 ends a countdown that was not cut short.
        if (stage == Stage::Ended)
            Tick(app, 100);
        // After the cut, one more tick ends the countdown with the bar at 306.
        if (stage == Stage::EndedCutShort)
            Tick(app);

        QCOMPARE(stage == Stage::Drawing ? drawing.value() : Observe(app), expected);
        QCOMPARE(app.TimeColumn()->height(), Column);
    }

    void twoClicksOnDodaTidenGiveASingleEnd()
    {
        AppFixture& app = Start();
        ClickSlumpa(app);
        Tick(app, 10);
        ClickSlumpa(app);
        ClickSlumpa(app);
        // After both clicks the count stands at 100, the same value a single cut leaves.
        QCOMPARE(CountdownTicks, 100);
        // The timer itself brings the end, 10 ms on, and no tick after it.
        QTRY_VERIFY_WITH_TIMEOUT(!CountdownRunning, patience::Wait());
        // Sixty milliseconds span six intervals of 10 ms, so a timer that was still running would
        // have added ticks by now.
        QTest::qWait(60);
        QCOMPARE(CountdownTicks, 101);
        QVERIFY(!app.mainform->Timer1Component().Enabled());
        QCOMPARE(app.Slumpa()->text(), QStringLiteral("Slumpa"));
    }

    void warningBlinksTenTimes()
    {
        AppFixture& app = Start();
        QVERIFY(!app.mainform->BlinkTimerComponent().Enabled());
        RunToEnd(app);
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        const QWidget* warning = app.Warning();
        QVERIFY(!warning->isVisible());
        // Each blink tick toggles the warning, which is visible after odd ticks, so 20 ticks show
        // it ten times before the timer stops itself.
        for (int tick = 1; tick <= 20; ++tick) {
            QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
            BlinkTick(app);
            QVERIFY2(warning->isVisible() == (tick % 2 == 1), qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        QVERIFY(!app.mainform->BlinkTimerComponent().Enabled());
        // The blink count is back at 0 once the blinking stops.
        QCOMPARE(BlinkTicks, 0);
        // The About box stays closed, because Start already gave it its tick.
        QVERIFY(!app.about->isVisible());
    }

    void anEndDuringABlinkingDoesNotRestartIt()
    {
        AppFixture& app = Start();
        RunToEnd(app);
        for (int tick = 0; tick < 5; ++tick)
            BlinkTick(app);
        // A new draw and its end come while the warning still blinks.
        RunToEnd(app);
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        // The count carried on from the first blinking instead of starting again.
        QVERIFY(BlinkTicks >= 5);
        // It stops at its 20th tick counted from its own start.
        const int left = 20 - BlinkTicks;
        // With BlinkTicks at 5, this loop gives 14 ticks and leaves the timer on at 19; the next
        // tick, the 20th, stops it.
        for (int tick = 1; tick < left; ++tick)
            BlinkTick(app);
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        BlinkTick(app);
        QVERIFY(!app.mainform->BlinkTimerComponent().Enabled());
        QVERIFY(!app.Warning()->isVisible());
    }

    void aboutBoxComesOnceWithTheFirstBlinkTick()
    {
        // All four sounds are present, and the About box has not yet had its tick.
        AppFixture& app = Start({0, 1, 2, 3}, false);
        QVERIFY(AboutPending);
        QVERIFY(!app.about->isVisible());
        // The first blink tick opens the About box instead of blinking: the blink timer stops, its
        // count stays at 0 and the warning stays hidden.
        BlinkTick(app);
        QVERIFY(QTest::qWaitForWindowExposed(app.about, patience::Wait()));
        QVERIFY(!AboutPending);
        QVERIFY(!app.mainform->BlinkTimerComponent().Enabled());
        QCOMPARE(BlinkTicks, 0);
        QVERIFY(!app.Warning()->isVisible());
        // The box is centred on the screen it appears on.
        QCOMPARE(app.about->frameGeometry().center(), app.about->screen()->geometry().center());

        // The box does not block: the main window draws while it is open.
        ClickSlumpa(app);
        QVERIFY(CountdownRunning);
        QVERIFY(app.about->isVisible());
        // Button1 closes the box.
        AppFixture::Click(AppFixture::Control<QWidget>(app.about, "Button1"));
        QVERIFY(!app.about->isVisible());

        ClickSlumpa(app);
        Tick(app);
        // A later end blinks for its full 20 ticks without the box coming back.
        for (int tick = 1; tick <= 20; ++tick) {
            BlinkTick(app);
            QVERIFY(!app.about->isVisible());
        }
        QVERIFY(!app.mainform->BlinkTimerComponent().Enabled());
    }

    // Ljud 1 to 4 are radio buttons 9 to 12 and play SLUT0.wav to SLUT3.wav.
    void chosenSoundPlaysAtTheEnd_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("file");
        QTest::newRow("Ljud 1") << "RadioButton9"
                                << "SLUT0.wav";
        QTest::newRow("Ljud 2") << "RadioButton10"
                                << "SLUT1.wav";
        QTest::newRow("Ljud 3") << "RadioButton11"
                                << "SLUT2.wav";
        QTest::newRow("Ljud 4") << "RadioButton12"
                                << "SLUT3.wav";
    }
    void chosenSoundPlaysAtTheEnd()
    {
        QFETCH(QString, choice);
        QFETCH(QString, file);
        AppFixture& app = Start();
        ChooseEndSound(app, choice.toUtf8().constData());
        platform::SoundPlayer& sound = app.mainform->PlayEndSoundComponent();
        QVERIFY(!sound.IsOpen());  // the settings visit closed it
        RunToEnd(app);
        // The player holds the bare file name, not a path.
        QCOMPARE(sound.FileName(), file);
        QVERIFY(sound.IsOpen());
        QVERIFY(sound.IsPlaying());
        // A playable sound raises no message.
        QVERIFY(app.prompts.messages.isEmpty());
    }

    void noSoundWhenNotWanted_data()
    {
        // Each row names which sound files exist at start-up, whether the sound box is ticked,
        // which sound is chosen, and the file name the player holds after the end.
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("fileAfter");
        // With the box unticked, the player still holds SLUT0.wav rather than the chosen
        // SLUT2.wav; when SLUT0.wav is missing at start-up it holds no name at all, even with the
        // box ticked and SLUT1.wav chosen.
        QTest::newRow("box unticked, Ljud 3") << QList<int>{0, 1, 2, 3} << false << "RadioButton11"
                                              << "SLUT0.wav";
        QTest::newRow("no SLUT0.wav at start-up, Ljud 2") << QList<int>{1, 2, 3} << true << "RadioButton10"
                                                          << "";
    }
    void noSoundWhenNotWanted()
    {
        QFETCH(QList<int>, present);
        QFETCH(bool, wanted);
        QFETCH(QString, choice);
        QFETCH(QString, fileAfter);
        AppFixture& app = Start(present);
        ChooseEndSound(app, choice.toUtf8().constData(), wanted);
        // Messages from start-up and from the settings visit are dropped, so only those raised by
        // the end itself are checked.
        app.prompts.messages.clear();
        RunToEnd(app);
        const platform::SoundPlayer& sound = app.mainform->PlayEndSoundComponent();
        QVERIFY(!sound.IsOpen());
        QVERIFY(!sound.IsPlaying());
        QCOMPARE(sound.FileName(), fileAfter);
        QVERIFY(app.prompts.messages.isEmpty());
        QVERIFY(!CountdownRunning);
        // An end without sound still starts the blinking.
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
    }

    // Ljud 3 plays SLUT2.wav, which each row either deletes after start-up or replaces with bytes
    // that are not a sound; the expected message names the file and the reason.
    void unplayableSoundIsReportedAfterTheEnd_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("removed after start-up") << true << "Ljudet SLUT2.wav kan inte spelas: filen finns inte.";
        QTest::newRow("not a sound") << false
                                     << "Ljudet SLUT2.wav kan inte spelas: filen är inte en ljudfil som kan spelas.";
    }
    void unplayableSoundIsReportedAfterTheEnd()
    {
        QFETCH(bool, removed);
        QFETCH(QString, message);
        AppFixture& app = Start();
        // With a participant on the list, score is enabled once the end is complete.
        app.settings->AppendParticipant(QStringLiteral("Ada"));
        ChooseEndSound(app, "RadioButton11");
        const QString path = app.soundFolder.filePath("SLUT2.wav");
        QFile sound(path);
        if (removed) {
            QVERIFY(sound.remove());
        } else {
            // The file is truncated and rewritten with text that begins with the RIFF tag a WAV
            // file starts with but holds no sound.
            QVERIFY(sound.open(QIODevice::WriteOnly | QIODevice::Truncate));
            sound.write("RIFF, men inget ljud");
            sound.close();
        }
        // The message comes when the end is already complete.
        std::optional<Observed> atMessage;
        // The hook records the state at the moment the message is shown; that state must be the
        // finished end, with the bar at its own current height.
        app.prompts.whileShown = [&] { atMessage = Observe(app); };
        RunToEnd(app);
        // The message may come after RunToEnd returns, so the check retries until the fixture's
        // patience runs out.
        QTRY_COMPARE_WITH_TIMEOUT(app.prompts.messages, QStringList{message}, patience::Wait());
        QCOMPARE(atMessage.value(), (Observed{.caption = "Slumpa",
                                              .slumpa = true,
                                              .settings = true,
                                              .score = true,
                                              .quit = true,
                                              .barShown = true,
                                              .barColour = widgets::colour::Red,
                                              .barHeight = app.TimeBar()->height()}));
        QVERIFY(!app.mainform->PlayEndSoundComponent().IsPlaying());
        // A failed sound does not stop the blinking, and the first blink tick still shows the
        // warning.
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        BlinkTick(app);
        QVERIFY(app.Warning()->isVisible());

        // The next end tries again.
        QVERIFY(WriteToneWav(path, 200));
        RunToEnd(app);
        // No second message is raised, and the sound now plays.
        QCOMPARE(app.prompts.messages.size(), 1);
        QVERIFY(app.mainform->PlayEndSoundComponent().IsPlaying());
    }

    void endSoundPlaysToItsEnd()
    {
        AppFixture& app = Start();
        platform::SoundPlayer& sound = app.mainform->PlayEndSoundComponent();
        // The spy counts Notify signals from the player; one arrives when the sound has played to
        // its end, and after that the player no longer plays.
        QSignalSpy notices(&sound, &platform::SoundPlayer::Notify);
        RunToEnd(app);
        QVERIFY(sound.IsPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
        QVERIFY(!sound.IsPlaying());
    }

private:
    // The program as started, with its window shown; by default the About
    // box has had its tick and is closed again, so that it stays out of the way.
    AppFixture& Start(QList<int> sounds = {0, 1, 2, 3}, bool pastAbout = true)
    {
        app_ = std::make_unique<AppFixture>(sounds);
        app_->mainform->show();
        // No test can run without a shown main window, so the whole run stops.
        if (!QTest::qWaitForWindowExposed(app_->mainform, patience::Wait()))
            qFatal("the main window was not shown");
        if (pastAbout)
            app_->PassTheAboutBox();
        return *app_;
    }

    // Owns the program for the current test; cleanup destroys it.
    std::unique_ptr<AppFixture> app_;
};

ORDILUNA_TEST_MAIN(TestCountdown)
#include "tst_countdown.moc"
