#pragma once

#include "core/letter_pool.h"
#include "forms/main.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class AppFixture;

// One scoreboard slot as the teacher should see it.
struct SlotModel {
    QString name;
    std::optional<int> score;  // none while the slot has never been laid out
    bool shown = false;
};

// What the program should show after the user's actions so far, kept beside
// the real windows by whoever drives them and compared with them after every
// action. It follows the program's rules for the lists, the scores and the
// letter pool; everything else is read from the windows as it is.
struct SoakModel {
    SoakModel();

    // The settings dialog.
    QStringList participants;
    std::optional<int> selectedParticipant;
    bool removeParticipantEnabled = false;
    bool saveListEnabled = false;
    QStringList categories;
    std::optional<int> selectedCategory;
    bool removeCategoryEnabled = false;
    bool bannerTicked = false;
    bool leaderMarked = true;
    bool soundWanted = true;
    int chosenSound = 0;     // 0 to 3: "Ljud 1" to "Ljud 4"
    int tickedTimeCode = 5;  // the code of the ticked thinking-time button
    int timeChoice = 0;      // copied from the ticks by "OK"

    // The letters.
    core::LetterSelection ticks{};
    std::array<bool, core::PoolSize> pool{};

    // The scoreboard.
    bool scoreboardBuilt = false;
    bool scoreboardShown = false;
    QString nameField;  // the scoreboard's own name field
    std::array<SlotModel, SlotCount> board;

    int addressesOpened = 0;
    // Said since the last comparison; compared as sets of lines in any order,
    // since an end of the countdown may speak up inside another action.
    QStringList messages;
    QStringList questions;

    // The program's rules, applied to the model.
    int SlotsInUse() const;
    // Writes the current names into the slots of the participants and hides
    // the rest. Every score starts at 0, unless scores follow their names: then
    // each participant keeps the score the same name had on the board (first
    // to first), and only a name new to the board starts at 0.
    void LayOutSlots(bool scoresFollowNames);
    void RefillPool();
    int PoolCount() const;
    QString PoolLetters() const;
};

// When a comparison is made. Between two actions on the main window its
// commands are checked as well; inside a dialog the messages and questions
// so far, too; inside a wait or a message box only what must always hold.
enum class Moment { BetweenActions, InsideDialog, InsideWait };

// The first difference between the model and the program, or an empty text.
QString FirstDifference(const SoakModel& model, const AppFixture& app, Moment moment);
