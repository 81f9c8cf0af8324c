/*
 * Drives the program as a random user while it keeps a SoakModel of what should be shown. Run
 * calls Act until it has done enough actions or something has failed, then calls Quit. Each action
 * updates the model, clicks the real widget and ends in Done, which compares model and program and
 * records the first failure through Fail. The hooks InsideWait and InsideMessageBox, installed in
 * the constructor, can start nested actions while the program waits, up to MaxDepth deep. The
 * shared random_ generator is seeded once, so a seed repeats a whole run.
 */
#include "tests/support/soak_user.h"

#include "core/draw.h"
#include "core/scoreboard.h"
#include "tests/support/patience.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/wav_bytes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// The deepest nesting of actions started from inside a wait or a message box.
constexpr int MaxDepth = 3;
// The number of recent actions kept for a failure report.
constexpr int RecentActions = 30;
const QString NoLettersMessage =
    QStringLiteral("Det finns inga bokstäver att slumpa. Välj bokstäver under Inställningar, Bokstavsurval.");
const QString OnlyFortyMessage = QStringLiteral("Poängtavlan visar bara de 40 första deltagarna.");
const QString QuitQuestion = QStringLiteral("Vill du sluta nu?");
// The two lines of the question are joined by a carriage return.
const QString NewRoundQuestion = QStringLiteral("Är det säkert att du vill starta en ny omgång?") + QChar(u'\r') +
                                 QStringLiteral("Alla resultat kommer att nollställas!");

// The pool entry (0 to 27) of a one-letter text, or -1 for anything else.
int PoolIndexOf(const QString& text)
{
    // A text that is not exactly one character, or whose character is not in Alphabet, gives -1.
    if (text.size() != 1)
        return -1;
    const auto* letter = std::find(core::Alphabet.begin(), core::Alphabet.end(), text[0].unicode());
    return letter == core::Alphabet.end() ? -1 : int(letter - core::Alphabet.begin());
}

}  // namespace

// Matches the SLUT3.wav that the constructor fills with bytes that are not a sound.
const QString SoakUser::BrokenSoundMessage =
    QStringLiteral("Ljudet SLUT3.wav kan inte spelas: filen är inte en ljudfil som kan spelas.");

SoakUser::SoakUser(AppFixture& app, unsigned seed, bool trace) : app_(app), seed_(seed), trace_(trace), random_(seed)
{
    // The broken sound file and the list files are written before the window shows. Any messages
    // recorded so far are cleared so the first comparison starts empty, and only then are the
    // hooks installed.
    WriteBytes(app_.soundFolder.filePath(QStringLiteral("SLUT3.wav")), "not a sound");
    PrepareListFiles();
    scoreboard::ShowMainWindow(app_);
    app_.prompts.messages.clear();
    app_.pacer.duringWait = [this] { InsideWait(); };
    app_.prompts.whileShown = [this] { InsideMessageBox(); };
    // Connected after the program's own handler, so it sees each tick's outcome.
    tickWatch_ = QObject::connect(&app_.mainform->Timer1Component(), &platform::Timer::Tick, app_.mainform,
                                  [this] { AfterCountdownTick(); });
}

SoakUser::~SoakUser()
{
    // The hooks and the connection capture this, so they are removed before the user goes away.
    QObject::disconnect(tickWatch_);
    app_.pacer.duringWait = nullptr;
    app_.prompts.whileShown = nullptr;
}

QString SoakUser::Run(int count)
{
    // Returns failure_, which stays empty unless Fail recorded something.
    while (done_ < count && !Failed())
        Act();
    if (!Failed())
        Quit();
    return failure_;
}

// The end of the lesson, while the program still waits inside a click where
// it can: with the scoreboard up, the frame's close button during a score
// click's lock; otherwise "Avsluta" and Yes, during a draw if one can start.
// The window closes, its slots are freed, and the waiting click ends quietly.
void SoakUser::Quit()
{
    // Message boxes start no nested actions during the quit, and every question is answered Yes.
    app_.prompts.whileShown = nullptr;
    app_.prompts.answers = {true};
    bool closed = false;
    auto* slumpa = app_.Slumpa();
    QString way;
    if (model_.scoreboardShown && model_.SlotsInUse() > 0) {
        way = QStringLiteral("the frame's close button during a score click");
        app_.pacer.duringWait = [&] {
            // std::exchange makes only the first wait act, even when the click waits several
            // times.
            if (!std::exchange(closed, true))
                app_.mainform->close();
        };
        // The wait inside this click closes the window.
        Click(ParticipantSlots[0].PlusButton);
    } else if (slumpa->isEnabled() && !CountdownRunning && LetterPool.CountPoolLetters() > 0) {
        way = QStringLiteral("Avsluta and Yes during a draw");
        app_.pacer.duringWait = [&] {
            if (!std::exchange(closed, true))
                Click(app_.Avsluta());
        };
        Click(slumpa);
    } else {
        way = QStringLiteral("Avsluta and Yes");
        Click(app_.Avsluta());
    }
    app_.pacer.duringWait = nullptr;
    if (trace_)
        qInfo().noquote() << "quit:" << way;
    // After the quit the window must be closed and every slot's widgets freed.
    if (app_.mainform->isVisible())
        return Fail(way + QStringLiteral(" left the main window open"));
    for (const TParticipantSlot& slot : ParticipantSlots) {
        if (!slot.NameLabel.isNull() || !slot.ScoreLabel.isNull() || !slot.PlusButton.isNull() ||
            !slot.MinusButton.isNull())
            return Fail(QStringLiteral("a slot outlived the main window"));
    }
}

void SoakUser::PrepareListFiles()
{
    // Writes each list file and records the names that loading it must give.
    const auto lay = [this](const QString& name, const QByteArray& bytes, const QStringList& names) {
        const QString path = folder_.filePath(name);
        WriteBytes(path, bytes);
        listFiles_.insert(path, names);
    };
    // An empty name, trailing spaces and half a surrogate pair.
    const QString unpaired = QStringLiteral("Zo") + QChar(0xD83D);
    // A little-endian UTF-16 file: the byte-order mark comes first, then each code unit low byte
    // first, so 'Å' (U+00C5) becomes C5 00.
    QByteArray utf16 = "\xFF\xFE";
    for (QChar unit : QStringLiteral("Åsa\r\nÖrjan\r\n\r\nÄlva  \r\n") + unpaired + QStringLiteral("\r\n"))
        utf16.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
    lay(QStringLiteral("klass16.olu"), utf16, {"Åsa", "Örjan", "", "Älva  ", unpaired});
    // UTF-8 with a byte-order mark, lines ended by bare LF, and no final newline.
    lay(QStringLiteral("klass8.olu"),
        "\xEF\xBB\xBF"
        "Ali\nBea\nCem",
        {"Ali", "Bea", "Cem"});
    lay(QStringLiteral("tom.olu"), QByteArray(), {});
    QByteArray many;
    QStringList manyNames;
    // 45 names, more than the 40 that the scoreboard's message speaks of.
    for (int number = 1; number <= 45; ++number) {
        manyNames.append(QStringLiteral("Elev %1").arg(number));
        many += manyNames.last().toUtf8() + "\r\n";
    }
    lay(QStringLiteral("stor.olu"), many, manyNames);
}

void SoakUser::ChooseAndDo(const std::vector<Choice>& choices)
{
    // Weighted choice. With weights 12, 0 and 7 the total is 19, and a pick of 15 skips the first
    // choice (15 - 12 = 3), skips the zero-weight one and takes the third, since 3 < 7. A choice
    // with weight 0 is never taken.
    int total = 0;
    for (const Choice& choice : choices)
        total += choice.weight;
    int pick = Below(total);
    for (const Choice& choice : choices) {
        if (pick < choice.weight) {
            choice.act();
            return;
        }
        pick -= choice.weight;
    }
}

void SoakUser::Act()
{
    if (Failed())
        return;
    // The model, not the window, decides which view to act on.
    if (model_.scoreboardShown)
        ActOnScoreboard();
    else
        ActOnMainView();
}

void SoakUser::ActOnMainView()
{
    // Countdown ticks are offered only while Timer1 runs, and blink ticks only while the blink
    // timer runs.
    const bool counting = app_.mainform->Timer1Component().Enabled();
    const bool blinking = app_.mainform->BlinkTimerComponent().Enabled();
    ChooseAndDo({
        {12, [this] { ClickSlumpa(); }},
        {counting ? 14 : 0, [this] { TickCountdown(); }},
        {counting ? 2 : 7, [this] { VisitSettings(); }},
        {counting ? 2 : 7, [this] { ClickPoang(); }},
        {2, [this] { ClickAvsluta(); }},
        {4, [this] { Resize(); }},
        {blinking ? 3 : 0, [this] { BlinkTick(); }},
        {app_.about->isVisible() ? 2 : 0, [this] { UseAboutBox(); }},
    });
}

void SoakUser::ActOnScoreboard()
{
    const bool blinking = app_.mainform->BlinkTimerComponent().Enabled();
    ChooseAndDo({
        {24, [this] { ClickScore(true); }},
        {12, [this] { ClickScore(false); }},
        {5, [this] { GoBack(); }},
        // Back to the letter and on at once, while a score click still waits.
        {depth_ > 0 ? 6 : 0,
         [this] {
             GoBack();
             if (!Failed())
                 ActOnMainView();
         }},
        {5, [this] { AddOnTheSpot(); }},
        {3, [this] { StartNewRound(); }},
        {3, [this] { Resize(); }},
        {blinking ? 2 : 0, [this] { BlinkTick(); }},
        {app_.about->isVisible() ? 1 : 0, [this] { UseAboutBox(); }},
    });
}

// ---------------------------------------------------------------- main window

void SoakUser::ClickSlumpa()
{
    // A click on a disabled button must change nothing, and Done checks that.
    auto* slumpa = app_.Slumpa();
    if (!slumpa->isEnabled()) {
        Click(slumpa);
        Done(QStringLiteral("Slumpa, disabled"));
        return;
    }
    if (CountdownRunning) {
        Click(slumpa);
        // After "Döda tiden" the countdown must have stopped, or be at CountdownTicksInAll.
        if (CountdownRunning && CountdownTicks != core::CountdownTicksInAll)
            Fail(QStringLiteral("\"Döda tiden\" left the countdown at tick %1").arg(CountdownTicks));
        Done(QStringLiteral("Döda tiden"));
        return;
    }
    Draw(slumpa);
}

void SoakUser::Draw(QPushButton* slumpa)
{
    // A draw from an empty pool first refills it from the ticks.
    if (model_.PoolCount() == 0)
        model_.RefillPool();
    // With nothing ticked even after the refill, the draw should only show the no-letters message.
    if (model_.PoolCount() == 0) {
        model_.messages.append(NoLettersMessage);
        Click(slumpa);
        Done(QStringLiteral("Slumpa with no letters ticked"));
        return;
    }
    const auto poolBefore = model_.pool;
    // Seeds the program's random source from the user's own generator, so a seed repeats the draw.
    app_.random.SetSeed(random_());
    const qsizetype waitsBefore = app_.pacer.waits.size();
    // Set during the click, so InsideWait checks each letter shown against the pool as it was.
    drawingFrom_ = poolBefore;
    Click(slumpa);
    drawingFrom_.reset();
    if (Failed())
        return;

    // Each draw step is one wait of DrawStepPauseMs since the click began; their number must lie
    // in [MinDrawSteps, MinDrawSteps + DrawStepChoices).
    const qsizetype steps =
        std::count(app_.pacer.waits.cbegin() + waitsBefore, app_.pacer.waits.cend(), core::DrawStepPauseMs);
    const QString drawn = app_.DrawnLetter()->text();
    const int index = PoolIndexOf(drawn);
    if (steps < core::MinDrawSteps || steps >= core::MinDrawSteps + core::DrawStepChoices)
        return Fail(QStringLiteral("a draw of %1 steps").arg(steps));
    if (index < 0 || !poolBefore[index])
        return Fail(QStringLiteral("drew \"%1\", which the pool did not hold").arg(drawn));
    if (!CountdownRunning || !app_.mainform->Timer1Component().Enabled())
        return Fail(QStringLiteral("the draw did not start the countdown"));
    // The drawn letter leaves the pool, and the pool refills from the ticks once it falls below
    // RefillBelow.
    model_.pool[index] = false;
    if (model_.PoolCount() < core::RefillBelow)
        model_.RefillPool();
    Done(QStringLiteral("Slumpa: %1 after %2 steps").arg(drawn).arg(steps));
}

void SoakUser::TickCountdown()
{
    platform::Timer& timer = app_.mainform->Timer1Component();
    // Three times in ten this ticks until the timer stops; otherwise it ticks just once, emitted
    // directly instead of waiting for real time.
    const bool toTheEnd = Chance(0.3);
    int ticks = 0;
    do {
        emit timer.Tick();
        ++ticks;
    } while (toTheEnd && timer.Enabled() && !Failed());
    Done(QStringLiteral("%1 countdown tick(s), now at %2").arg(ticks).arg(CountdownTicks));
}

void SoakUser::AfterCountdownTick()
{
    // Every tick comes while a countdown runs; this one ended it.
    if (CountdownRunning)
        return;
    // When the countdown ends with the broken sound chosen and wanted, the program should report
    // it.
    if (app_.mainform->PlayEndSoundComponent().Enabled() && model_.soundWanted && model_.chosenSound == BrokenSound) {
        model_.messages.append(BrokenSoundMessage);
        AwaitSoundMessages();
    }
}

void SoakUser::AwaitSoundMessages()
{
    // Should it not come, the comparison after the action says so.
    (void)QTest::qWaitFor([this] { return app_.prompts.messages.size() >= model_.messages.size(); }, patience::Wait());
}

void SoakUser::BlinkTick()
{
    emit app_.mainform->BlinkTimerComponent().Tick();
    Done(QStringLiteral("blink tick"));
}

void SoakUser::ClickAvsluta()
{
    // Answers No, so the program keeps running and only the question is expected.
    app_.prompts.answers = {false};
    model_.questions.append(QuitQuestion);
    Click(app_.Avsluta());
    app_.prompts.answers.clear();
    Done(QStringLiteral("Avsluta, No"));
}

void SoakUser::ClickPoang()
{
    QWidget* poang = app_.Poang();
    if (poang->isEnabled()) {
        // Only the first time the board opens are its slots laid out with fresh scores, with the
        // 40-participant message when there are more.
        if (!model_.scoreboardBuilt) {
            model_.LayOutSlots(false);
            model_.scoreboardBuilt = true;
            if (model_.participants.size() > core::ScoreboardCapacity)
                model_.messages.append(OnlyFortyMessage);
        }
        model_.scoreboardShown = true;
    }
    Click(poang);
    Done(poang->isEnabled() ? QStringLiteral("Poäng") : QStringLiteral("Poäng, disabled"));
}

void SoakUser::Resize()
{
    TMainform1& window = *app_.mainform;
    if (Chance(0.15)) {
        // Toggles maximised in three cases out of twenty.
        window.setWindowState(window.windowState() ^ Qt::WindowMaximized);
        Done(QStringLiteral("maximise or restore"));
        return;
    }
    window.setWindowState(Qt::WindowNoState);
    // Width 640 to 1039, height 480 to 779.
    const QSize size(640 + Below(400), 480 + Below(300));
    window.resize(size);
    Done(QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()));
}

void SoakUser::UseAboutBox()
{
    if (Chance(0.5)) {
        // The logo should open one address; "Button1" closes the box.
        ++model_.addressesOpened;
        Click(AppFixture::Control<QWidget>(app_.about, "Image1"));
        Done(QStringLiteral("About box: the logo"));
        return;
    }
    Click(AppFixture::Control<QWidget>(app_.about, "Button1"));
    Done(QStringLiteral("About box: Stäng"));
}

// ---------------------------------------------------------------- scoreboard

void SoakUser::ClickScore(bool plus)
{
    std::vector<int> shown;
    for (int k = 0; k < SlotCount; ++k) {
        if (model_.board[k].shown)
            shown.push_back(k);
    }
    if (shown.empty()) {
        GoBack();
        return;
    }
    const int k = shown[std::size_t(Below(int(shown.size())))];
    const TParticipantSlot& slot = ParticipantSlots[k];
    QPushButton* button = plus ? slot.PlusButton : slot.MinusButton;
    // A click counts only on an enabled button of a slot in use; shown slots always have a score.
    const bool counts = button->isEnabled() && k < model_.SlotsInUse();
    if (counts)
        *model_.board[k].score += plus ? 1 : -1;
    const QString action =
        QStringLiteral("%1 on slot %2%3").arg(plus ? "+" : "-").arg(k + 1).arg(counts ? "" : ", no effect");
    Click(button);
    Done(action);
}

void SoakUser::GoBack()
{
    // The model changes before the click, so nested actions during it see the main view.
    model_.scoreboardShown = false;
    Click(app_.AterTillSlumpning());
    Done(QStringLiteral("Åter till slumpning"));
}

void SoakUser::AddOnTheSpot()
{
    auto* field = app_.ScoreboardNameField();
    // Ways 0 to 7 type a random name onto whatever the field holds; way 8 presses Enter without
    // typing; way 9 clicks the button without typing.
    const int way = Below(10);
    if (way < 8) {
        const QString name = RandomName();
        settings::Type(field, name);
        model_.nameField += name;
    }
    const bool byEnter = way == 8 || (way < 8 && Chance(0.4));
    // An empty field or a full board adds nobody, and the field keeps its text.
    if (!model_.nameField.isEmpty() && model_.participants.size() < core::ScoreboardCapacity) {
        model_.participants.append(model_.nameField);
        model_.nameField.clear();
        model_.LayOutSlots(true);
    }
    if (byEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        Click(app_.LaggTillDeltagare());
    Done(QStringLiteral("Lägg till deltagare (%1 participants)").arg(model_.participants.size()));
}

void SoakUser::StartNewRound()
{
    const bool yes = Chance(0.6);
    app_.prompts.answers = {yes};
    model_.questions.append(NewRoundQuestion);
    // The timers may tick while the question is up, before anything has
    // changed, and again while the board says that it shows only 40
    // participants: laid out anew by then, the letters not yet refilled.
    const qsizetype messagesBefore = app_.prompts.messages.size();
    bool laidOut = false;
    const auto layOut = [&] {
        if (yes && !laidOut) {
            laidOut = true;
            model_.LayOutSlots(false);
        }
    };
    // The previous hook is wrapped and restored afterwards, so nested timer ticks still happen
    // while the question is up.
    const std::function<void()> insideBox = app_.prompts.whileShown;
    app_.prompts.whileShown = [&] {
        if (app_.prompts.messages.size() > messagesBefore)
            layOut();
        insideBox();
    };
    Click(app_.BorjaOm());
    app_.prompts.whileShown = insideBox;
    app_.prompts.answers.clear();
    if (yes) {
        // Runs the layout unless a message inside the click already ran it.
        layOut();
        if (model_.participants.size() > core::ScoreboardCapacity)
            model_.messages.append(OnlyFortyMessage);
        model_.RefillPool();
    }
    Done(yes ? QStringLiteral("Börja om, Yes") : QStringLiteral("Börja om, No"));
}

// ---------------------------------------------------------------- hooks

void SoakUser::InsideWait()
{
    if (Failed())
        return;
    const int msecs = app_.pacer.waits.last();
    // During a draw, each step must show a letter from the pool the draw started with.
    if (drawingFrom_ && msecs == core::DrawStepPauseMs) {
        const QString shown = app_.DrawnLetter()->text();
        const int index = PoolIndexOf(shown);
        if (index < 0 || !(*drawingFrom_)[index])
            return Fail(QStringLiteral("the draw showed \"%1\", which the pool does not hold").arg(shown));
    }
    // Nests an action 35% of the time during a score click's lock and 4% during other waits.
    if (depth_ >= MaxDepth || !Chance(msecs == core::ScoreClickLockMs ? 0.35 : 0.04))
        return;
    ++depth_;
    Act();
    --depth_;
}

void SoakUser::InsideMessageBox()
{
    // Only the timers reach the program behind a modal box.
    if (Failed() || depth_ >= MaxDepth || !Chance(0.3))
        return;
    ++depth_;
    if (app_.mainform->Timer1Component().Enabled())
        TickCountdown();
    else if (app_.mainform->BlinkTimerComponent().Enabled())
        BlinkTick();
    --depth_;
}

// ---------------------------------------------------------------- helpers

QString SoakUser::RandomName()
{
    static const QStringList Names = {"Ali",  "Bea", "Cem", "Åsa",        "Örjan",
                                      "Älva", "Zoë", "Li",  "Anna-Karin", "Per Olof",
                                      " ",    "  ",  "X",   "<b>fet</b>", "Ögonsten-Åkerlund"};
    // The names include blank ones, markup, accents and long names; three times in ten a number
    // from 0 to 99 is added.
    QString name = Names[Below(int(Names.size()))];
    if (Chance(0.3))
        name += QString::number(Below(100));
    return name;
}

int SoakUser::Below(int n)
{
    // A uniform value from 0 to n - 1.
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

bool SoakUser::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(random_);
}

void SoakUser::Click(QWidget* widget)
{
    // clicking_ acts as a stack of clicks still running, so a failure report lists them outermost
    // first.
    clicking_.append(Describe(widget));
    QTest::mouseClick(widget, Qt::LeftButton);
    clicking_.removeLast();
}

QString SoakUser::Describe(const QWidget* widget)
{
    for (int k = 0; k < SlotCount; ++k) {
        const TParticipantSlot& slot = ParticipantSlots[k];
        // Slot buttons are named by their slot, counted from 1.
        if (widget == slot.PlusButton || widget == slot.MinusButton)
            return QStringLiteral("%1 of slot %2").arg(widget == slot.PlusButton ? "+" : "-").arg(k + 1);
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString caption = button ? button->text() : QString();
    // Any other widget is named by its object name, its window's object name and its caption, if
    // it is a button.
    return QStringLiteral("%1 of %2 \"%3\"").arg(widget->objectName(), widget->window()->objectName(), caption);
}

Moment SoakUser::CurrentMoment() const
{
    // Any nesting means a wait or message box, whatever dialogs are open.
    if (depth_ > 0)
        return Moment::InsideWait;
    return dialogsOpen_ > 0 ? Moment::InsideDialog : Moment::BetweenActions;
}

void SoakUser::Done(const QString& action)
{
    if (Failed())
        return;
    ++done_;
    // Nested actions are indented two spaces per level and logged before the action around them
    // finishes.
    recent_.append(QString(depth_ * 2, u' ') + action);
    if (trace_)
        qInfo().noquote() << done_ << recent_.last();
    if (recent_.size() > RecentActions)
        recent_.removeFirst();
    const Moment moment = CurrentMoment();
    const QString difference = FirstDifference(model_, app_, moment);
    if (!difference.isEmpty())
        return Fail(difference);
    // Messages and questions are cleared only outside a wait, so those made by nested actions are
    // compared again with the outer action's.
    if (moment != Moment::InsideWait) {
        app_.prompts.messages.clear();
        app_.prompts.questions.clear();
        model_.messages.clear();
        model_.questions.clear();
    }
}

void SoakUser::Fail(const QString& what)
{
    // Only the first failure is kept; later calls change nothing.
    if (Failed())
        return;
    failure_ = QStringLiteral("seed %1, action %2: %3\n"
                              "the last actions done, nested ones indented, before their outer one:\n  %4\n"
                              "clicks still in progress, outermost first:\n  %5")
                   .arg(seed_)
                   .arg(done_)
                   .arg(what, recent_.join(QStringLiteral("\n  ")), clicking_.join(QStringLiteral("\n  ")));
}
