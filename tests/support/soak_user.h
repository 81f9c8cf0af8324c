#pragma once

#include "tests/support/app_fixture.h"
#include "tests/support/soak_model.h"

#include <QMap>
#include <QMetaObject>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <random>
#include <vector>

class QPushButton;

// A teacher who clicks at random through all four windows: draws and
// "Döda tiden", the end of the countdown, scores, the settings with their
// lists, sounds, list files and letters, window sizes and the About box. The
// teacher also acts while the program waits inside a click (the steps of a
// draw, the lock after a score click) and while a message box is up, where
// only the timers can reach the program. After every action the windows are
// compared with a model of what they should show.
class SoakUser {
public:
    // The main window is shown, "Ljud 4" is made unplayable and a few list
    // files are laid out to be loaded. With `trace` every action is printed
    // as it is done, for a run that ends in a crash.
    SoakUser(AppFixture& app, unsigned seed, bool trace = false);
    ~SoakUser();
    SoakUser(const SoakUser&) = delete;
    SoakUser& operator=(const SoakUser&) = delete;

    // Acts until `count` actions are done or one goes wrong. Gives what went
    // wrong with the seed, the action's number and the actions before it;
    // an empty text when nothing did.
    QString Run(int count);

private:
    // "Ljud 4" is not a sound; opening it fails with a message that says so.
    static constexpr int BrokenSound = 3;
    static const QString BrokenSoundMessage;

    struct Choice {
        int weight;
        std::function<void()> act;
    };
    void ChooseAndDo(const std::vector<Choice>& choices);
    void Quit();

    // Whatever the screen offers at this moment.
    void Act();
    void ActOnMainView();
    void ActOnScoreboard();

    // The main window.
    void ClickSlumpa();
    void Draw(QPushButton* slumpa);
    void TickCountdown();
    void BlinkTick();
    void ClickAvsluta();
    void ClickPoang();
    void Resize();
    void UseAboutBox();

    // The scoreboard.
    void ClickScore(bool plus);
    void GoBack();
    void AddOnTheSpot();
    void StartNewRound();

    // The settings dialog, shown modally from "Inställningar".
    void VisitSettings();
    void InsideSettings();
    void LeaveSettings();
    void ActInSettings();
    void AddName(bool participant);
    void RemoveName(bool participant);
    void SelectName(bool participant);
    void Toggle(const char* checkBox, bool& ticked);
    void TickTime();
    void TickSound();
    void Preview();
    void SaveList();
    void LoadList();

    // The letter selection dialog, shown modally from "Bokstavsurval".
    void VisitLetters();
    void InsideLetters();
    void ActInLetters();
    void ClickStang();

    // Hooks into the program's waits, its message boxes and its countdown.
    void InsideWait();
    void InsideMessageBox();
    void AfterCountdownTick();
    // A sound that cannot be played is reported from the sound's own thread
    // a moment after the click: waits until the program has shown every
    // message the model expects.
    void AwaitSoundMessages();

    void PrepareListFiles();
    QString RandomName();
    int Below(int n);
    bool Chance(double probability);
    void Click(QWidget* widget);
    static QString Describe(const QWidget* widget);
    Moment CurrentMoment() const;
    // Counts the action and compares the windows with the model.
    void Done(const QString& action);
    void Fail(const QString& what);
    bool Failed() const { return !failure_.isEmpty(); }

    AppFixture& app_;
    const unsigned seed_;
    const bool trace_;
    std::mt19937 random_;
    SoakModel model_;
    QTemporaryDir folder_;
    QMap<QString, QStringList> listFiles_;  // what each file holds when loaded
    QMetaObject::Connection tickWatch_;

    int done_ = 0;
    int depth_ = 0;        // actions nested inside waits and message boxes
    int dialogsOpen_ = 0;  // modal dialogs shown by the actions
    // The pool a running draw picks from.
    std::optional<std::array<bool, core::PoolSize>> drawingFrom_;
    QStringList recent_;
    QStringList clicking_;  // the clicks whose handlers are running
    QString failure_;
};
