// What a screen reader and a keyboard user meet: every command of the four
// windows has a Swedish name that says what it does, the run-time "+" and "-"
// name their participant, the drawn letter and the warning can be read and
// are announced, panels are no windows of their own, a press through the
// accessibility interface works, and Tab reaches every
// command of the view in front, and nothing behind it.
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/views.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <functional>

using scoreboard::Slot;

namespace {

QAccessibleInterface* Interface(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (face == nullptr)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return face;
}

QString NameOf(QWidget* control)
{
    return Interface(control)->text(QAccessible::Name);
}

// A name says what the control does when it holds a word: "+", "-" and ">"
// alone say nothing.
bool SaysSomething(const QString& name)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    return word.match(name).hasMatch();
}

bool IsCommand(const QAccessibleInterface* face)
{
    const QAccessible::State state = face->state();
    if (state.focusable)
        return true;
    const QAccessibleActionInterface* actions = const_cast<QAccessibleInterface*>(face)->actionInterface();
    if (actions == nullptr)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction());
}

bool IsQtInnerPart(const QObject* object)
{
    return object != nullptr && object->objectName().startsWith(QLatin1String("qt_"));
}

// Walks the accessibility tree as a screen reader does, from the window down.
void Walk(QAccessibleInterface* face, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(face);
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface* child = face->child(i))
            Walk(child, visit);
    }
}

// Presses the command the way assistive technology does.
void PressThroughInterface(QWidget* control)
{
    QAccessibleActionInterface* actions = Interface(control)->actionInterface();
    if (actions == nullptr || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        qFatal("%s offers no press", qPrintable(control->objectName()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// The controls that take the keyboard: Tab must bring the focus to each.
bool TakesTheKeyboard(const QWidget* control)
{
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QPushButton*>(control) || qobject_cast<const QCheckBox*>(control) ||
            qobject_cast<const QLineEdit*>(control) || qobject_cast<const QListWidget*>(control));
}

// Space on the control with the keyboard focus, delivered as the system does.
void PressSpace(QWidget* window)
{
    views::Press(window, Qt::Key_Space);
}

// What a screen reader is told through the window's notification: its name
// each time it shows, which is when assistive technology hears of it.
class Announcements : public QObject {
public:
    explicit Announcements(QWidget* window)
    {
        Walk(Interface(window), [this](QAccessibleInterface* face) {
            if (face->role() == QAccessible::Notification && face->object() != nullptr)
                signs_ << face->object();
        });
        if (signs_.size() == 1)
            signs_.front()->installEventFilter(this);
    }

    // The window holds one notification, and it is listened to.
    bool Listening() const { return signs_.size() == 1; }
    QStringList Texts() const { return texts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            texts_ << Interface(qobject_cast<QWidget*>(watched))->text(QAccessible::Name);
        return false;
    }

private:
    QList<QObject*> signs_;
    QStringList texts_;
};

}  // namespace

class TestAccessibility : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override { app_->PassTheAboutBox(); }

private slots:
    // Every control a screen reader offers says what it is or does, every
    // command that can be focused or pressed above all. Texts on show are read
    // as their name; where that alone says nothing (the letter "?", a score
    // "0") their description does.
    void everyControlSaysWhatItIs_data() { views::AddViewRows(); }
    void everyControlSaysWhatItIs()
    {
        QFETCH(View, view);
        QWidget* window = Show(view);
        QSet<QObject*> reached;
        int commands = 0;
        QStringList mute;
        Walk(Interface(window), [&](QAccessibleInterface* face) {
            reached.insert(face->object());
            // Qt's own inner parts, such as the text's viewport, are no controls of ours.
            if (face->state().invisible || IsQtInnerPart(face->object()))
                return;
            if (IsCommand(face))
                ++commands;
            const QString name = face->text(QAccessible::Name);
            const bool says =
                face->role() == QAccessible::StaticText
                    ? !name.isEmpty() && (SaysSomething(name) || SaysSomething(face->text(QAccessible::Description)))
                    : SaysSomething(name);
            if (!says) {
                const QString control = face->object() != nullptr ? face->object()->objectName() : QString();
                mute.append(control + QStringLiteral(" \"") + name + u'"');
            }
        });
        QVERIFY2(mute.isEmpty(), qPrintable(mute.join(QStringLiteral(", "))));
        QVERIFY(commands > 0);
        // The walk met every control that takes the keyboard, "+" and "-" included.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->isVisible() && control->focusPolicy() != Qt::NoFocus)
                QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        }
    }

    // Each ">" names the sound it plays after that sound's own choice.
    void previewsNameTheirSound_data()
    {
        QTest::addColumn<QByteArray>("preview");
        QTest::addColumn<QByteArray>("choice");
        QTest::newRow("Pre1") << QByteArray("Pre1") << QByteArray("RadioButton9");
        QTest::newRow("Pre2") << QByteArray("Pre2") << QByteArray("RadioButton10");
        QTest::newRow("Pre3") << QByteArray("Pre3") << QByteArray("RadioButton11");
        QTest::newRow("Pre4") << QByteArray("Pre4") << QByteArray("RadioButton12");
    }
    void previewsNameTheirSound()
    {
        QFETCH(QByteArray, preview);
        QFETCH(QByteArray, choice);
        AppFixture& app = *app_;
        const QString sound = NameOf(app.Setting(choice.constData()));
        QCOMPARE(sound, app.Setting<QRadioButton>(choice.constData())->text());
        QCOMPARE(NameOf(app.Setting(preview.constData())), QStringLiteral("Lyssna på ") + sound);
    }

    void scoreButtonsNameTheirParticipant()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        app.settings->AppendParticipant(QStringLiteral("Anna"));
        app.settings->AppendParticipant(QStringLiteral("Bo"));
        QVERIFY(scoreboard::Open(app));
        QCOMPARE(SlotNames(2), (QStringList{"Ge en poäng till Anna", "Ta bort en poäng från Anna",
                                            "Ge en poäng till Bo", "Ta bort en poäng från Bo"}));
        // The score label reads as its score and says whose it is.
        QCOMPARE(NameOf(Slot(1).ScoreLabel), QStringLiteral("0"));
        QCOMPARE(Interface(Slot(1).ScoreLabel)->text(QAccessible::Description), QStringLiteral("Poäng för Bo"));
    }

    // The list changes in the settings; the next layout names the slots after
    // the participants they show now.
    void scoreButtonNamesFollowTheList_data()
    {
        QTest::addColumn<bool>("newRound");
        QTest::newRow("participant added on the scoreboard") << false;
        QTest::newRow("Börja om") << true;
    }
    void scoreButtonNamesFollowTheList()
    {
        QFETCH(bool, newRound);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        app.settings->AppendParticipant(QStringLiteral("Anna"));
        app.settings->AppendParticipant(QStringLiteral("Bo"));
        QVERIFY(scoreboard::Open(app));
        app.VisitSettings([&] {
            delete app.Setting<QListWidget>("ListBox2")->item(0);
            app.settings->AppendParticipant(QStringLiteral("Cilla"));
        });
        AppFixture::Click(app.Poang());
        QStringList expected{"Ge en poäng till Bo", "Ta bort en poäng från Bo", "Ge en poäng till Cilla",
                             "Ta bort en poäng från Cilla"};
        if (newRound) {
            app.prompts.answers = {true};
            AppFixture::Click(app.BorjaOm());
        } else {
            scoreboard::AddOnTheSpot(app, QStringLiteral("Dan"));
            expected << "Ge en poäng till Dan"
                     << "Ta bort en poäng från Dan";
        }
        QCOMPARE(SlotNames(int(expected.size()) / 2), expected);
    }

    // A blank name gives the buttons nothing to say: they name the place instead.
    void blankParticipantIsNamedByPlace()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        app.settings->AppendParticipant(QStringLiteral("Anna"));
        app.settings->AppendParticipant(QStringLiteral("  "));
        QVERIFY(scoreboard::Open(app));
        QCOMPARE(NameOf(Slot(1).PlusButton), QStringLiteral("Ge en poäng till deltagare 2"));
        QCOMPARE(NameOf(Slot(1).MinusButton), QStringLiteral("Ta bort en poäng från deltagare 2"));
    }

    void letterAndWarningCanBeRead()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        auto* letter = app.DrawnLetter();
        auto* warning = app.Warning();
        QCOMPARE(Interface(letter)->text(QAccessible::Description), QStringLiteral("Dragen bokstav"));
        QVERIFY(SaysSomething(Interface(warning)->text(QAccessible::Description)));
        // A draw, "Döda tiden" at once, and the tick that ends the countdown.
        AppFixture::Click(app.Slumpa());
        AppFixture::Click(app.Slumpa());
        QVERIFY(letter->text() != QStringLiteral("?"));
        QCOMPARE(NameOf(letter), letter->text());
        emit app.mainform->Timer1Component().Tick();
        emit app.mainform->BlinkTimerComponent().Tick();
        QVERIFY(warning->isVisible());
        QCOMPARE(NameOf(warning), QStringLiteral("LÄGG NER PENNAN"));
        QVERIFY(!Interface(warning)->state().invisible);
    }

    // A screen reader takes a "frame" for a window of its own and stays
    // silent inside one that is not active: below its window, every panel is a
    // grouping.
    void panelsAreNoWindowsOfTheirOwn_data() { views::AddViewRows(); }
    void panelsAreNoWindowsOfTheirOwn()
    {
        QFETCH(View, view);
        QWidget* window = Show(view);
        QStringList windows;
        Walk(Interface(window), [&](QAccessibleInterface* face) {
            if (face->object() == window)
                return;
            if (face->role() == QAccessible::Window || face->role() == QAccessible::Border)
                windows << face->text(QAccessible::Name);
        });
        QVERIFY2(windows.isEmpty(), qPrintable(windows.join(QStringLiteral(", "))));
    }

    // The drawn letter and the warning are announced as they appear, while
    // the keyboard focus stays where the teacher left it; the warning of the
    // next round is announced again, although its text is the same.
    void letterAndWarningAreAnnounced()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        QWidget* slumpa = app.Slumpa();
        slumpa->setFocus(Qt::TabFocusReason);
        const Announcements heard(app.mainform);
        QVERIFY(heard.Listening());
        QStringList expected;
        for (int round = 0; round < 2; ++round) {
            PressSpace(app.mainform);
            expected << app.DrawnLetter()->text();
            QCOMPARE(heard.Texts(), expected);
            QCOMPARE(QApplication::focusWidget(), slumpa);
            PressSpace(app.mainform);
            emit app.mainform->Timer1Component().Tick();
            expected << QStringLiteral("LÄGG NER PENNAN");
            QCOMPARE(heard.Texts(), expected);
            QCOMPARE(QApplication::focusWidget(), slumpa);
        }
    }

    void plusAndMinusPressThroughTheInterface()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 2);
        QVERIFY(scoreboard::Open(app));
        PressThroughInterface(Slot(1).PlusButton);
        QTRY_COMPARE_WITH_TIMEOUT(scoreboard::Scores(2), (QStringList{"0", "1"}), patience::Wait());
        QTRY_VERIFY_WITH_TIMEOUT(Slot(1).MinusButton->isEnabled(), patience::Wait());
        PressThroughInterface(Slot(1).MinusButton);
        QTRY_COMPARE_WITH_TIMEOUT(scoreboard::Scores(2), (QStringList{"0", "0"}), patience::Wait());
        QVERIFY(!Slot(1).MinusButton->isEnabled());
    }

    void previewPressesThroughTheInterface()
    {
        AppFixture& app = *app_;
        settings::Show(app);
        PressThroughInterface(app.Setting("Pre3"));
        QTRY_VERIFY_WITH_TIMEOUT(!app.Setting("Pre3")->isEnabled(), patience::Wait());
        QVERIFY(app.settings->PreComponent().IsPlaying());
    }

    // The ">" pressed from the keyboard has the focus again when its sound
    // has ended; a Space meanwhile reaches no other control.
    void previewKeepsTheKeyboardOnItsButton()
    {
        AppFixture& app = *app_;
        settings::Show(app);
        QWidget* preview = app.Setting("Pre3");
        preview->setFocus(Qt::TabFocusReason);
        PressSpace(app.settings);
        QVERIFY(!preview->isEnabled());
        PressSpace(app.settings);
        // The fixture's sounds last a fifth of a second.
        QTRY_VERIFY_WITH_TIMEOUT(preview->isEnabled(), patience::Wait());
        QCOMPARE(QApplication::focusWidget(), preview);
        for (const char* field : {"Edit1", "Edit2"})
            QVERIFY2(app.Setting<QLineEdit>(field)->text().isEmpty(), field);
    }

    void tabReachesEveryCommand_data() { views::AddViewRows(); }
    void tabReachesEveryCommand()
    {
        QFETCH(View, view);
        QWidget* window = Show(view);
        QSet<QWidget*> expected;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (TakesTheKeyboard(control))
                expected.insert(control);
        }
        QVERIFY(!expected.isEmpty());
        QSet<QWidget*> reached;
        QSet<QButtonGroup*> radioGroups;
        QSet<QWidget*> radioParents;
        // Enough to go round each chain more than once.
        for (int press = 0; press < 100; ++press) {
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused != nullptr);
            QVERIFY2(focused->window() == window, qPrintable(focused->objectName()));
            // Nothing hidden beneath the view in front takes the focus.
            QVERIFY2(focused->isVisible(), qPrintable(focused->objectName()));
            if (view == View::Scoreboard)
                QVERIFY2(app_->Scoreboard()->isAncestorOf(focused), qPrintable(focused->objectName()));
            reached.insert(focused);
            if (auto* radio = qobject_cast<QRadioButton*>(focused)) {
                if (radio->group() != nullptr)
                    radioGroups.insert(radio->group());
                else
                    radioParents.insert(radio->parentWidget());
            }
        }
        const QSet<QWidget*> missed = expected - reached;
        QStringList names;
        for (const QWidget* control : missed)
            names.append(control->objectName().isEmpty() ? NameOf(const_cast<QWidget*>(control))
                                                         : control->objectName());
        QVERIFY2(missed.isEmpty(), qPrintable(names.join(QStringLiteral(", "))));
        // Each set of radio buttons is entered by Tab; the arrow keys choose within it.
        if (view == View::Settings) {
            QCOMPARE(radioGroups.size(), 1);
            QVERIFY(radioParents.contains(app_->Setting("GroupBox3")));
        }
    }

    // Poäng pressed from the keyboard: the focus goes along onto the
    // scoreboard, and back onto "Slumpa" with "Åter till slumpning".
    void focusFollowsIntoTheViewInFront()
    {
        AppFixture& app = *app_;
        Show(View::Drawing);
        TMainform1& window = *app.mainform;
        auto* poang = app.Poang();
        poang->setFocus(Qt::TabFocusReason);
        PressSpace(&window);
        QVERIFY(app.Scoreboard()->isVisible());
        QCOMPARE(QApplication::focusWidget(), app.AterTillSlumpning());
        for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Label1"})
            QVERIFY2(Interface(app.Main(name))->state().invisible, name);

        PressSpace(&window);
        QVERIFY(!app.Scoreboard()->isVisible());
        QCOMPARE(QApplication::focusWidget(), app.Slumpa());
        for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Label1"})
            QVERIFY2(!Interface(app.Main(name))->state().invisible, name);
    }

    // A second Space within a click's 300 ms lock must not reach another
    // button; afterwards the focus is where the user left it.
    void scoreClickKeepsTheKeyboardOnItsSlot_data()
    {
        QTest::addColumn<bool>("plus");
        QTest::addColumn<int>("pointsBefore");
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("focusOnPlus");
        QTest::newRow("+") << true << 0 << "1" << true;
        QTest::newRow("- from 2") << false << 2 << "1" << false;
        QTest::newRow("- to 0: on to its +") << false << 1 << "0" << true;
    }
    void scoreClickKeepsTheKeyboardOnItsSlot()
    {
        QFETCH(bool, plus);
        QFETCH(int, pointsBefore);
        QFETCH(QString, score);
        QFETCH(bool, focusOnPlus);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 3);
        QVERIFY(scoreboard::Open(app));
        TMainform1& window = *app.mainform;
        views::ActivateAndWait(&window);
        scoreboard::ClickPlus(0, pointsBefore);
        QPushButton* pressed = plus ? Slot(0).PlusButton : Slot(0).MinusButton;
        pressed->setFocus(Qt::TabFocusReason);
        bool pressedAgain = false;
        app.pacer.duringWait = [&] {
            if (pressedAgain)
                return;
            pressedAgain = true;
            PressSpace(&window);
        };
        PressSpace(&window);
        QVERIFY(pressedAgain);
        QCOMPARE(scoreboard::Scores(3), (QStringList{score, "0", "0"}));
        QCOMPARE(QApplication::focusWidget(), focusOnPlus ? Slot(0).PlusButton.data() : Slot(0).MinusButton.data());
    }

private:
    QWidget* Show(View view) { return views::Show(*app_, view); }

    // The names of "+" and "-" of the first slots, in slot order.
    static QStringList SlotNames(int count)
    {
        QStringList names;
        for (int participant = 0; participant < count; ++participant)
            names << NameOf(Slot(participant).PlusButton) << NameOf(Slot(participant).MinusButton);
        return names;
    }
};

ORDILUNA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
