// Start-up: the windows in their order, the end-sound files, the main window's
// design and its scaling.
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/wav.h"
#include "tests/support/wav_bytes.h"

#include "core/layout.h"
#include "os/failure.h"
#include "widgets/colours.h"

#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace {

// What the teacher does to move one module variable off its start value, and
// how the variable is read.
struct ModuleChange {
    std::function<void(AppFixture&)> make;
    std::function<QVariant()> read;
};

template <typename T>
std::function<QVariant()> Reading(const T& variable)
{
    return [&variable] { return QVariant(variable); };
}

// Clicks Slumpa once. In the table below this one click is enough to set CountdownRunning and to
// take a letter out of the letter pool.
void Draw(AppFixture& app)
{
    AppFixture::Click(app.Slumpa());
}

// Draws first, so the countdown has started, then fires one Timer1 tick to move CountdownTicks off
// 0.
void TickOnce(AppFixture& app)
{
    Draw(app);
    emit app.mainform->Timer1Component().Tick();
}

// The first brings the About box, later ones blink the warning.
void BlinkTick(AppFixture& app)
{
    emit app.mainform->BlinkTimerComponent().Tick();
}

// Passes the About box first so that the tick after it counts as a blink and moves BlinkTicks; a
// lone BlinkTick would only clear AboutPending.
void BlinkOnce(AppFixture& app)
{
    app.PassTheAboutBox();
    BlinkTick(app);
}

void OpenScoreboard(AppFixture& app)
{
    scoreboard::AddParticipants(app, 1);
    scoreboard::Open(app);
}

void ChooseFiveMinutes(AppFixture& app)
{
    app.VisitSettings([&app] {
        settings::ClickMark(app.Setting("RadioButton7"));
        AppFixture::Click(app.Setting("OKBtn"));
    });
}

void AddCategory(AppFixture& app)
{
    app.VisitSettings([&app] { settings::AddCategory(app, QStringLiteral("Djur")); });
}

// What start-up says of a sound it found in none of its folders.
QString MissingMessage(const QString& name, const QStringList& folders)
{
    QStringList shown;
    for (const QString& folder : folders)
        shown.append(QDir::toNativeSeparators(folder));
    QString listed = shown.last();
    if (shown.size() > 1)
        listed = QStringList(shown.begin(), shown.end() - 1).join(", ") + " och " + listed;
    return QStringLiteral("Filen %1 saknas! Programmet letade i %2.").arg(name, listed);
}

}  // namespace

// Lets the ModuleChange column be declared with QTest::addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(ModuleChange)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void missingSoundFilesAreReportedInFileOrder_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("endSoundOn");
        QTest::newRow("all present") << QList<int>{0, 1, 2, 3} << QStringList() << true;
        QTest::newRow("first missing") << QList<int>{1, 2, 3} << QStringList{"SLUT0.wav"} << false;
        QTest::newRow("third missing") << QList<int>{0, 1, 3} << QStringList{"SLUT2.wav"} << true;
        // SLUT0.wav decides whether the end sound is on: it is off in each row that lacks
        // SLUT0.wav and on in each row that has it, whatever else is missing.
        QTest::newRow("all missing") << QList<int>{} << QStringList{"SLUT0.wav", "SLUT1.wav", "SLUT2.wav", "SLUT3.wav"}
                                     << false;
    }
    void missingSoundFilesAreReportedInFileOrder()
    {
        QFETCH(QList<int>, present);
        QFETCH(QStringList, missing);
        QFETCH(bool, endSoundOn);
        // The fixture starts the program with only the listed SLUT files in its sound folder, so
        // the prompts already hold start-up's messages here.
        AppFixture app(present);
        QStringList messages;
        for (const QString& name : missing)
            messages.append(MissingMessage(name, {app.soundFolder.path()}));
        QCOMPARE(app.prompts.messages, messages);
        QCOMPARE(app.mainform->PlayEndSoundComponent().Enabled(), endSoundOn);
        if (endSoundOn) {
            QCOMPARE(app.mainform->PlayEndSoundComponent().FileName(), QStringLiteral("SLUT0.wav"));
            QVERIFY(app.mainform->PlayEndSoundComponent().IsOpen());
        }
        // The messages come before the window is shown, and start-up finishes after them.
        QVERIFY(!app.mainform->isVisible());
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        QVERIFY(AboutPending);
        QVERIFY(!CountdownRunning);
    }

    void aFirstSoundThatWillNotOpenIsReportedAndStartupGoesOn()
    {
        QTemporaryDir folder;
        QFile broken(folder.filePath("SLUT0.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a sound at all");
        broken.close();
        // Clears the messages of the fixture's own start-up before a second main window is built
        // against a folder that holds only the broken SLUT0.wav.
        AppFixture app({1, 2, 3});
        app.prompts.messages.clear();
        app.services.soundFolders = {QDir(folder.path())};
        TMainform1 mainform(app.services);
        QCOMPARE(
            app.prompts.messages,
            (QStringList{"Ljudet SLUT0.wav kan inte spelas: filen är inte en ljudfil som kan spelas.",
                         MissingMessage("SLUT1.wav", {folder.path()}), MissingMessage("SLUT2.wav", {folder.path()}),
                         MissingMessage("SLUT3.wav", {folder.path()})}));
        // The end sound stays enabled although its file cannot be played, and the blink timer
        // shows that start-up went on after the four messages.
        QVERIFY(mainform.PlayEndSoundComponent().Enabled());
        QVERIFY(mainform.BlinkTimerComponent().Enabled());
    }

    // Each sound comes from the first folder that holds it: the working
    // folder, the teacher's own sounds, the installed ones. A sound missing
    // from all of them is reported with the folders looked in.
    void eachSoundComesFromTheFirstFolderThatHoldsIt()
    {
        QTemporaryDir working, own, installed;
        // The working folder's SLUT1.wav is damaged, and it is the one used.
        QVERIFY(WriteBytes(working.filePath("SLUT1.wav"), "inget ljud"));
        QVERIFY(WriteToneWav(own.filePath("SLUT0.wav"), 200));
        QVERIFY(WriteToneWav(own.filePath("SLUT1.wav"), 200));
        QVERIFY(WriteToneWav(installed.filePath("SLUT0.wav"), 200));
        QVERIFY(WriteToneWav(installed.filePath("SLUT2.wav"), 200));
        // Restart picks up the three folders set below, searched in that order; only SLUT3.wav is
        // in none of them, so it gives the single message.
        AppFixture app(QList<int>{});
        app.prompts.messages.clear();
        app.services.soundFolders = {QDir(working.path()), QDir(own.path()), QDir(installed.path())};
        app.Restart();
        QCOMPARE(app.prompts.messages,
                 QStringList{MissingMessage("SLUT3.wav", {working.path(), own.path(), installed.path()})});

        platform::SoundPlayer& player = app.mainform->PlayEndSoundComponent();
        QSignalSpy unplayable(&player, &platform::SoundPlayer::Unplayable);
        QSignalSpy notices(&player, &platform::SoundPlayer::Notify);
        // SLUT0.wav comes from the teacher's folder, SLUT2.wav from the installed one and
        // SLUT1.wav from the working folder. Each play is waited out before the next, so the one
        // Unplayable belongs to SLUT1.wav alone.
        for (const char* name : {"SLUT0.wav", "SLUT2.wav", "SLUT1.wav"}) {
            player.SetFileName(QString::fromLatin1(name));
            player.Open();
            player.Play();
            QTRY_VERIFY_WITH_TIMEOUT(!player.IsPlaying(), patience::Wait());
        }
        QCOMPARE(unplayable.count(), 1);  // SLUT1.wav, the working folder's
        QVERIFY_THROWS_EXCEPTION(os::Failure, player.RaiseUnplayable());
    }

    void soundsAreFoundWhereTheProgramStarted()
    {
        AppFixture app;
        // Moves the current folder away after start-up; a file name looked up against the current
        // folder would then miss SLUT2.wav.
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        platform::SoundPlayer& player = app.mainform->PlayEndSoundComponent();
        QSignalSpy unplayable(&player, &platform::SoundPlayer::Unplayable);
        QSignalSpy notices(&player, &platform::SoundPlayer::Notify);
        player.Close();
        player.SetFileName("SLUT2.wav");
        player.Open();
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
        // Puts the current folder back before the check below, so a failing comparison does not
        // leave the process elsewhere.
        QDir::setCurrent(before);
        QCOMPARE(unplayable.count(), 0);
    }

    // Each test builds the program's windows afresh in one process: every
    // module variable starts over, whatever the previous windows left in it.
    void windowsBuiltAgainStartFromTheStartValues_data()
    {
        QTest::addColumn<ModuleChange>("change");
        QTest::addColumn<QVariant>("start");
        QTest::newRow("BlinkTicks") << ModuleChange{BlinkOnce, Reading(BlinkTicks)} << QVariant(0);
        QTest::newRow("CountdownTicks") << ModuleChange{TickOnce, Reading(CountdownTicks)} << QVariant(0);
        QTest::newRow("CountdownRunning") << ModuleChange{Draw, Reading(CountdownRunning)} << QVariant(false);
        QTest::newRow("AboutPending") << ModuleChange{BlinkTick, Reading(AboutPending)} << QVariant(true);
        // OpenScoreboard adds one participant before opening the scoreboard.
        QTest::newRow("ScoreboardBuilt") << ModuleChange{OpenScoreboard, Reading(ScoreboardBuilt)} << QVariant(false);
        QTest::newRow("TimeChoice") << ModuleChange{ChooseFiveMinutes, Reading(TimeChoice)} << QVariant(0);
        QTest::newRow("CategoriesEmpty") << ModuleChange{AddCategory, Reading(CategoriesEmpty)} << QVariant(true);
        // The pool is read through the fixture, and one draw removes a letter from the 21 listed.
        QTest::newRow("LetterPool") << ModuleChange{Draw, [] { return QVariant(AppFixture::PoolLetters()); }}
                                    << QVariant(QStringLiteral("ABCDEFGHIJKLMNOPRSTUV"));
    }
    void windowsBuiltAgainStartFromTheStartValues()
    {
        QFETCH(ModuleChange, change);
        QFETCH(QVariant, start);
        AppFixture app;
        // Checking the start value before the change and checking that the change took effect keep
        // the final comparison from passing on a variable the steps never touch.
        QCOMPARE(change.read(), start);
        // The window is shown and exposed before the change, so its clicks and ticks act on a
        // shown window.
        app.mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainform, patience::Wait()));
        change.make(app);
        QVERIFY(change.read() != start);
        app.Restart();
        QCOMPARE(change.read(), start);
    }

    void mainWindowAsDesigned()
    {
        AppFixture app;
        TMainform1& window = *app.mainform;
        QCOMPARE(window.windowTitle(), QStringLiteral("Ordiluna"));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        const auto caption = [&](const char* name) { return app.Main<QPushButton>(name)->text(); };
        QCOMPARE(caption("Button3"), QStringLiteral("Inställningar"));
        QCOMPARE(caption("Button1"), QStringLiteral("Slumpa"));
        QCOMPARE(caption("Button4"), QStringLiteral("Poäng"));
        QCOMPARE(caption("Button2"), QStringLiteral("Avsluta"));
        // Poang is disabled at start, so the tab walk further down leaves it out.
        QVERIFY(!app.Poang()->isEnabled());
        QVERIFY(app.Slumpa()->isEnabled());
        QCOMPARE(app.DrawnLetter()->text(), QStringLiteral("?"));
        QCOMPARE(app.Warning()->text(), QStringLiteral("LÄGG NER PENNAN"));
        QVERIFY(app.Warning()->isHidden());
        QVERIFY(app.TimeBar()->isHidden());
        QVERIFY(app.Scoreboard()->isHidden());
        QCOMPARE(widgets::PanelColour(app.LetterArea()), widgets::colour::White);
        QCOMPARE(widgets::TextColour(app.Warning()), widgets::colour::Red);
        // 500 is the interval at construction. firstActivationSetsTheDefaultPace checks that the
        // first activation changes it to 1500.
        QCOMPARE(window.Timer1Component().Interval(), 500);
        QVERIFY(!window.Timer1Component().Enabled());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        QCOMPARE(QApplication::focusWidget(), app.Installningar());
        // Tab goes through the commands in the designed order.
        QStringList order;
        QWidget* start = app.Installningar();
        // Walks the focus chain once round, from the focused Installningar back to itself. It
        // keeps only the widgets that are enabled, visible and take Tab focus.
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
            if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                order.append(w->objectName());
        }
        QCOMPARE(order, (QStringList{"Button1", "Button2"}));
    }

    // Restored from maximised, the window has its designed client area, or as
    // much more as keeps its outer size at 640 x 480 or above.
    void restoredWindowAsDesigned()
    {
        AppFixture app;
        TMainform1& window = *app.mainform;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        window.showNormal();
        // The frame is the outer size minus the client size. With a frame of 0 x 30 the expected
        // client size is max(687, 640) x max(452, 450), which is 687 x 452.
        const QSize frame = window.frameGeometry().size() - window.size();
        const QSize designed(std::max(687, 640 - frame.width()), std::max(452, 480 - frame.height()));
        // Restoring from maximised takes effect asynchronously, so the size is polled.
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), designed, patience::Wait());
        // The minimum client size plus the frame gives an outer minimum of 640 x 480.
        QCOMPARE(window.minimumSize() + frame, QSize(640, 480));
    }

    void firstActivationSetsTheDefaultPace()
    {
        AppFixture app;
        app.mainform->show();
        app.mainform->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.mainform, patience::Wait()));
        QCOMPARE(app.mainform->Timer1Component().Interval(), 1500);
    }

    void resizeScalesAndCentres_data()
    {
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("letterPoints");
        QTest::addColumn<int>("warningPoints");
        QTest::newRow("smallest") << 480 << 229 << 26;
        QTest::newRow("1048") << 1048 << 502 << 56;
        QTest::newRow("2087") << 2087 << 999 << 113;
    }
    void resizeScalesAndCentres()
    {
        QFETCH(int, outerHeight);
        QFETCH(int, letterPoints);
        QFETCH(int, warningPoints);
        AppFixture app;
        TMainform1& window = *app.mainform;
        // The window starts maximised, so it is made normal first, or the resize below would not
        // take.
        window.setWindowState(Qt::WindowNoState);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        const int frame = window.frameGeometry().height() - window.height();
        // Clears the minimum size, so that each row's outer height can be set exactly.
        window.setMinimumSize(0, 0);
        // Subtracting the frame makes the outer height equal outerHeight. For example, with a
        // frame of 30 and a row of 1048, the client height is 1018.
        window.resize(900, outerHeight - frame);
        QCOMPARE(window.frameGeometry().height(), outerHeight);
        auto* letter = app.DrawnLetter();
        auto* warning = app.Warning();
        QWidget* panel = app.LetterArea();
        // The expected point sizes grow with the outer height: 229 and 26 at 480, up to 999 and
        // 113 at 2087.
        QCOMPARE(letter->font().pointSize(), letterPoints);
        QCOMPARE(warning->font().pointSize(), warningPoints);
        // The labels have taken the size of their new fonts before being centred.
        QCOMPARE(letter->size(), letter->sizeHint());
        // Centring uses integer halves. A panel 700 wide and a letter 101 wide give x = 350 - 50 =
        // 300.
        QCOMPARE(letter->x(), panel->width() / 2 - letter->width() / 2);
        QCOMPARE(letter->y(), 34);
        QCOMPARE(warning->x(), panel->width() / 2 - warning->width() / 2);
        QCOMPARE(warning->y(), panel->height() / 2 - warning->height() / 2);
    }

    void anchorsKeepTheDesignedDistances()
    {
        AppFixture app;
        TMainform1& window = *app.mainform;
        window.setWindowState(Qt::WindowNoState);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        window.resize(1000, 700);
        const QRect slumpa = app.Slumpa()->geometry();
        // QRect::right() is left + width - 1, hence the extra 1. A window 1000 wide and a right
        // edge at 991 leave 8.
        QCOMPARE(window.width() - slumpa.right() - 1, 8);
        // The expected distance comes from the design numbers: 452 - 357 - 25 = 70 pixels from the
        // bottom edge.
        QCOMPARE(window.height() - slumpa.bottom() - 1, 452 - 357 - 25);
        const QRect letterArea = app.LetterArea()->geometry();
        QCOMPARE(letterArea.topLeft(), QPoint(8, 4));
        QCOMPARE(window.width() - letterArea.right() - 1, 142);
        QCOMPARE(window.height() - letterArea.bottom() - 1, 8);
        const QRect column = app.TimeColumn()->geometry();
        QCOMPARE(column.top(), 8);
        QCOMPARE(window.width() - column.right() - 1, 687 - 559 - 121);
        QCOMPARE(window.height() - column.bottom() - 1, 452 - 8 - 311);
    }
};

// Sets up the application and runs every slot above in declared order, each building its own
// AppFixture.
ORDILUNA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
