// The teacher's keyboard and the projector: the focus never lands on
// "Avsluta" because a draw locked the commands, Enter presses the focused
// command in every window, Tab enters a set of radio buttons on its tick,
// F11 and Esc switch the full-screen view, and Page Down is the presenter
// remote's "next".
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/views.h"

#include "core/layout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <optional>

using scoreboard::Slot;

namespace {

bool CommandHasFocus()
{
    return qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr;
}

// Closes whatever modal dialog a pressed command opens, so that the press returns.
class ModalCloser {
public:
    ModalCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

enum class PageDownMoment { Idle, DuringDraw, Countdown, Scoreboard, SettingsOpen };

}  // namespace

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(PageDownMoment)

class TestKeyboard : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override { app_->PassTheAboutBox(); }

private slots:
    // The same key again and again on "Slumpa": a draw, "Döda tiden", the next
    // draw. Keys pressed while the draw runs reach no command.
    void oneKeyThroughALessonNeverAsksToQuit_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }
    void oneKeyThroughALessonNeverAsksToQuit()
    {
        QFETCH(Qt::Key, key);
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Drawing);
        auto* slumpa = app.Slumpa();
        slumpa->setFocus(Qt::TabFocusReason);
        bool commandFocusedDuringDraw = false;
        app.pacer.duringWait = [&] {
            commandFocusedDuringDraw |= CommandHasFocus();
            views::Press(window, key);
        };

        for (int round = 1; round <= 3; ++round) {
            views::Press(window, key);
            QCOMPARE(slumpa->text(), QStringLiteral("Döda tiden"));
            QCOMPARE(QApplication::focusWidget(), slumpa);
            views::Press(window, key);
            QTRY_COMPARE_WITH_TIMEOUT(slumpa->text(), QStringLiteral("Slumpa"), patience::Wait());
            QCOMPARE(QApplication::focusWidget(), slumpa);
        }
        QVERIFY(!commandFocusedDuringDraw);
        QVERIFY(app.prompts.questions.isEmpty());
        QVERIFY(app.mainform->isVisible());
    }

    // Another window taking the keyboard during the draw and giving it back
    // must not leave the focus on the first enabled command, "Avsluta".
    void windowActivatedAgainDuringTheDrawKeepsTheFocusOffAvsluta()
    {
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Drawing);
        app.Slumpa()->setFocus(Qt::TabFocusReason);
        bool visited = false;
        app.pacer.duringWait = [&] {
            if (visited)
                return;
            visited = true;
            views::ActivateAndWait(app.about);
            app.about->close();
            views::ActivateAndWait(window);
            QVERIFY(!CommandHasFocus());
        };
        views::Press(window, Qt::Key_Space);
        QVERIFY(visited);
        QCOMPARE(QApplication::focusWidget(), app.Slumpa());
    }

    // Tab or a click during the draw is the teacher's own choice and stays.
    void focusMovedDuringTheDrawStaysWhereItWasPut_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Tab") << false;
        QTest::newRow("click") << true;
    }
    void focusMovedDuringTheDrawStaysWhereItWasPut()
    {
        QFETCH(bool, byClick);
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Drawing);
        QWidget* avsluta = app.Avsluta();
        app.Slumpa()->setFocus(Qt::TabFocusReason);
        bool moved = false;
        app.pacer.duringWait = [&] {
            if (moved)
                return;
            moved = true;
            if (byClick)
                AppFixture::Click(avsluta);  // answered No
            else
                views::Press(window, Qt::Key_Tab);
        };
        views::Press(window, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), avsluta);
        views::Press(window, Qt::Key_PageDown);  // "Döda tiden"
        QTRY_COMPARE_WITH_TIMEOUT(app.Slumpa()->text(), QStringLiteral("Slumpa"), patience::Wait());
        QCOMPARE(QApplication::focusWidget(), avsluta);
    }

    // Enter and the keypad's Enter press the focused command exactly once,
    // in all four windows and on the scoreboard.
    void enterPressesTheFocusedCommand_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Qt::Key>("key");
        const QList<std::pair<View, QStringList>> commands = {
            {View::Drawing, {"Button1", "Button2", "Button3", "Button4"}},
            {View::Scoreboard, {"Button5", "Button6", "Button7", "+", "-"}},
            {View::Settings,
             {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "OKBtn", "Pre1"}},
            {View::Letters, {"Button1", "Button2", "Button3", "Button4", "Button5"}},
            {View::About, {"Button1"}},
        };
        const QStringList viewNames = {"drawing", "scoreboard", "settings", "letters", "About"};
        for (const auto& [view, names] : commands) {
            for (const QString& name : names) {
                for (const auto& [key, keyName] :
                     {std::pair(Qt::Key_Return, "Enter"), std::pair(Qt::Key_Enter, "keypad Enter")}) {
                    QTest::addRow("%s %s, %s", qPrintable(viewNames[int(view)]), qPrintable(name), keyName)
                        << view << name << key;
                }
            }
        }
    }
    void enterPressesTheFocusedCommand()
    {
        QFETCH(View, view);
        QFETCH(QString, command);
        QFETCH(Qt::Key, key);
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, view);
        QPushButton* button = command == "+"   ? Slot(0).PlusButton.data()
                              : command == "-" ? Slot(0).MinusButton.data()
                                               : AppFixture::Control<QPushButton>(window, qPrintable(command));
        QVERIFY(button->isEnabled());
        button->setFocus(Qt::TabFocusReason);
        QSignalSpy presses(button, &QPushButton::clicked);
        const ModalCloser closer;
        views::Press(window, key);
        QCOMPARE(presses.count(), 1);
    }

    // Enter in a name field still adds the name, and presses nothing else.
    void enterInANameFieldAdds()
    {
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Scoreboard);
        app.ScoreboardNameField()->setFocus(Qt::TabFocusReason);
        views::Press(window, Qt::Key_Return);
        QCOMPARE(app.settings->Participant(app.settings->ParticipantCount() - 1), QStringLiteral("Eva"));
        QVERIFY(app.Scoreboard()->isVisible());
    }

    // "Lägg till deltagare" pressed from the keyboard empties the field, which
    // disables it: the focus goes back to the field, never on to "Börja om".
    void addingOnTheScoreboardLeavesTheFocusInTheNameField()
    {
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Scoreboard);
        app.LaggTillDeltagare()->setFocus(Qt::TabFocusReason);
        views::Press(window, Qt::Key_Space);
        QCOMPARE(app.settings->Participant(app.settings->ParticipantCount() - 1), QStringLiteral("Eva"));
        QCOMPARE(QApplication::focusWidget(), app.ScoreboardNameField());
        views::Press(window, Qt::Key_Space);
        QVERIFY(app.prompts.questions.isEmpty());
    }

    // Tab enters a set of radio buttons on its ticked button and leaves it by
    // the next Tab; Shift+Tab comes back to the tick; the arrow keys move the
    // tick within the set.
    void tabEntersARadioSetOnItsTick_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("belowTicked");
        QTest::newRow("thinking time as designed") << "RadioButton4"
                                                   << "Button6"
                                                   << "Button7"
                                                   << "RadioButton5";
        QTest::newRow("thinking time, 30 sekunder") << "RadioButton8"
                                                    << "Button6"
                                                    << "Button7"
                                                    << "RadioButton1";
        QTest::newRow("sound as designed") << "RadioButton9"
                                           << "CheckBox3"
                                           << "Pre2"
                                           << "RadioButton10";
        QTest::newRow("sound, Ljud 3") << "RadioButton11"
                                       << "CheckBox3"
                                       << "Pre2"
                                       << "RadioButton12";
    }
    void tabEntersARadioSetOnItsTick()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, belowTicked);
        AppFixture& app = *app_;
        settings::Show(app);
        QWidget* dialog = app.settings;
        const auto control = [&](const QString& name) { return app.Setting(qPrintable(name)); };
        app.Setting<QRadioButton>(qPrintable(ticked))->setChecked(true);

        control(before)->setFocus(Qt::TabFocusReason);
        views::Press(dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(ticked));
        views::Press(dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(after));
        views::Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control(ticked));

        views::Press(dialog, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), control(belowTicked));
        QVERIFY(app.Setting<QRadioButton>(qPrintable(belowTicked))->isChecked());
        views::Press(dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(after));
        views::Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control(belowTicked));
    }

    // F11 fills the screen and brings the window back as it was; Esc leaves
    // full screen too, from the drawing view. The letter is scaled as for any
    // change of size.
    void fullScreenThereAndBack_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<Qt::Key>("leaveKey");
        QTest::newRow("maximised, F11") << true << Qt::Key_F11;
        QTest::newRow("restored, F11") << false << Qt::Key_F11;
        QTest::newRow("maximised, Esc") << true << Qt::Key_Escape;
        QTest::newRow("restored, Esc") << false << Qt::Key_Escape;
    }
    void fullScreenThereAndBack()
    {
        QFETCH(bool, maximised);
        QFETCH(Qt::Key, leaveKey);
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Drawing);
        if (maximised) {
            const QRect restored = window->geometry();
            window->setWindowState(Qt::WindowMaximized);
            QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized() && window->geometry() != restored, patience::Wait());
        }
        const QRect before = window->geometry();
        const Qt::WindowStates stateBefore = window->windowState();
        auto* letter = app.DrawnLetter();
        const int letterBefore = letter->font().pointSize();

        views::Press(window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(window->isFullScreen(), patience::Wait());
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), window->screen()->geometry(), patience::Wait());
        QCOMPARE(letter->font().pointSize(), core::LetterPointSize(window->frameGeometry().height()));
        // The letter area keeps its designed distance to the right and bottom edges.
        QWidget* letterArea = app.LetterArea();
        QCOMPARE(window->width() - letterArea->geometry().right() - 1, 142);

        views::Press(window, leaveKey);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isFullScreen(), patience::Wait());
        QCOMPARE(window->windowState(), stateBefore);
        QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), before, patience::Wait());
        QCOMPARE(letter->font().pointSize(), letterBefore);
    }

    // Esc with the scoreboard in front belongs to the scoreboard: the view
    // stays full screen.
    void escapeOnTheScoreboardStaysFullScreen()
    {
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, View::Scoreboard);
        views::Press(window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(window->isFullScreen(), patience::Wait());
        views::Press(window, Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(window->isFullScreen());
    }

    // Page Down presses "Slumpa" or "Döda tiden", wherever the focus is, but
    // only in the drawing view with no dialog open, and never during a draw.
    void pageDownIsTheNextStep_data()
    {
        QTest::addColumn<PageDownMoment>("moment");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("idle: draws") << PageDownMoment::Idle << Qt::Key_PageDown << true << "Döda tiden";
        QTest::newRow("idle, Page Up: nothing") << PageDownMoment::Idle << Qt::Key_PageUp << false << "Slumpa";
        QTest::newRow("during a draw: ignored")
            << PageDownMoment::DuringDraw << Qt::Key_PageDown << false << "Döda tiden";
        QTest::newRow("countdown: Döda tiden") << PageDownMoment::Countdown << Qt::Key_PageDown << true << "Slumpa";
        QTest::newRow("scoreboard in front: nothing")
            << PageDownMoment::Scoreboard << Qt::Key_PageDown << false << "Slumpa";
        QTest::newRow("settings open: nothing")
            << PageDownMoment::SettingsOpen << Qt::Key_PageDown << false << "Slumpa";
    }
    void pageDownIsTheNextStep()
    {
        QFETCH(PageDownMoment, moment);
        QFETCH(Qt::Key, key);
        QFETCH(bool, pressed);
        QFETCH(QString, caption);
        AppFixture& app = *app_;
        QWidget* window = views::Show(app, moment == PageDownMoment::Scoreboard ? View::Scoreboard : View::Drawing);
        auto* slumpa = app.Slumpa();
        // The key is the remote's, not the focused command's.
        if (moment != PageDownMoment::Scoreboard)
            app.Installningar()->setFocus(Qt::TabFocusReason);
        std::optional<QSignalSpy> presses;
        const auto pressKey = [&](QWidget* where) {
            presses.emplace(slumpa, &QPushButton::clicked);
            views::Press(where, key);
        };

        switch (moment) {
        case PageDownMoment::Idle:
        case PageDownMoment::Scoreboard: pressKey(window); break;
        case PageDownMoment::DuringDraw:
            app.pacer.duringWait = [&] {
                if (!presses)
                    pressKey(window);
            };
            AppFixture::Click(slumpa);
            break;
        case PageDownMoment::Countdown:
            AppFixture::Click(slumpa);
            pressKey(window);
            QTRY_COMPARE_WITH_TIMEOUT(slumpa->text(), caption, patience::Wait());
            break;
        case PageDownMoment::SettingsOpen: app.VisitSettings([&] { pressKey(app.settings); }); break;
        }
        QVERIFY(presses.has_value());
        QCOMPARE(presses->count(), pressed ? 1 : 0);
        QCOMPARE(slumpa->text(), caption);
        QCOMPARE(app.Scoreboard()->isVisible(), moment == PageDownMoment::Scoreboard);
    }
};

ORDILUNA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
