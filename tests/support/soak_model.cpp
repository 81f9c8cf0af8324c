/*
 * Compares a SoakModel with the live program and reports the first difference as text. Each
 * Compare function checks one area (the main window, the slots, the settings lists, the settings
 * values and the letters) and returns a description of the first mismatch or an empty text. The
 * SoakModel methods apply the program's rules for laying out slots and for filling and refilling
 * the letter pool, so that the driver can update the model before it acts. How much
 * CompareMainWindow checks depends on the Moment it is given.
 */
#include "tests/support/soak_model.h"

#include "core/scoreboard.h"
#include "tests/support/app_fixture.h"
#include "tests/support/settings_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

QString Quoted(const QStringList& texts)
{
    // ["a", "b"] gives "[a|b]", and an empty list gives "[]".
    return QLatin1Char('[') + texts.join(QStringLiteral("|")) + QLatin1Char(']');
}

QString Optional(const std::optional<int>& value)
{
    // 3 gives "3", and an empty optional gives "none".
    return value ? QString::number(*value) : QStringLiteral("none");
}

std::optional<int> SelectedRow(const QListWidget* list)
{
    // With several rows selected, the row of the first item returned counts; with none selected,
    // the result is empty.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return list->row(selected.first());
}

bool IsWholeNumber(const QString& text)
{
    // "12" is whole, while "" and "-1" are not, since the minus sign is no digit.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The list is taken by value, so sorting it leaves the caller's list untouched; this makes the
// comparison ignore the order of lines.
QString SortedLines(QStringList lines)
{
    lines.sort();
    return Quoted(lines);
}

// Each check gives a description of the difference, or nothing.
QString CompareLists(const SoakModel& model, const AppFixture& app)
{
    // Checks run in a fixed order (lists, then selections, then button states), and only the first
    // mismatch is reported.
    const QStringList participants = settings::Participants(app);
    if (participants != model.participants)
        return QStringLiteral("participants %1, expected %2").arg(Quoted(participants), Quoted(model.participants));
    const QStringList categories = settings::Categories(app);
    if (categories != model.categories)
        return QStringLiteral("categories %1, expected %2").arg(Quoted(categories), Quoted(model.categories));
    const auto selectedParticipant = SelectedRow(app.Setting<QListWidget>("ListBox2"));
    if (selectedParticipant != model.selectedParticipant)
        return QStringLiteral("participant row %1 selected, expected %2")
            .arg(Optional(selectedParticipant), Optional(model.selectedParticipant));
    const auto selectedCategory = SelectedRow(app.Setting<QListWidget>("ListBox1"));
    if (selectedCategory != model.selectedCategory)
        return QStringLiteral("category row %1 selected, expected %2")
            .arg(Optional(selectedCategory), Optional(model.selectedCategory));
    // Each entry names a settings button and whether the model expects it enabled.
    const struct {
        const char* name;
        bool expected;
    } buttons[] = {{"Button2", model.removeCategoryEnabled},
                   {"Button4", model.removeParticipantEnabled},
                   {"Button5", model.saveListEnabled}};
    for (const auto& button : buttons) {
        if (app.Setting(button.name)->isEnabled() != button.expected)
            return QStringLiteral("settings %1 enabled is %2").arg(button.name).arg(!button.expected);
    }
    return {};
}

QString CompareSettings(const SoakModel& model, const AppFixture& app)
{
    if (app.settings->ShowBanner() != model.bannerTicked)
        return QStringLiteral("\"Visa ordiluna\" ticked is %1").arg(!model.bannerTicked);
    // CategoriesEmpty is a global flag that must match whether the model has any categories.
    if (CategoriesEmpty != model.categories.isEmpty())
        return QStringLiteral("CategoriesEmpty is %1 with %2 categories")
            .arg(CategoriesEmpty)
            .arg(model.categories.size());
    if (app.settings->MarkLeader() != model.leaderMarked)
        return QStringLiteral("\"Visa vem som leder\" ticked is %1").arg(!model.leaderMarked);
    if (app.settings->EndSoundWanted() != model.soundWanted)
        return QStringLiteral("the end sound wanted is %1").arg(!model.soundWanted);
    const std::optional<QString> sound = app.settings->ChosenEndSoundFile();
    // With chosenSound 2 this expects "SLUT2.wav"; an empty optional never equals it and is shown
    // as "none".
    const QString expectedSound = QStringLiteral("SLUT%1.wav").arg(model.chosenSound);
    if (sound != expectedSound)
        return QStringLiteral("end sound %1, expected %2").arg(sound.value_or("none"), expectedSound);
    // TimeChoice is a global value that must match what the model copied from the ticks.
    if (TimeChoice != model.timeChoice)
        return QStringLiteral("TimeChoice %1, expected %2").arg(TimeChoice).arg(model.timeChoice);
    return {};
}

QString CompareLetters(const SoakModel& model, const AppFixture& app)
{
    // Every tick must match the clicks the model recorded.
    if (app.letters->Selection() != model.ticks)
        return QStringLiteral("the letter ticks differ from the clicks made");
    // Pool entries count from 1 while Alphabet counts from 0, so entry i must hold Alphabet[i - 1]
    // or the empty marker.
    for (int index = 1; index <= core::PoolSize; ++index) {
        const char16_t entry = LetterPool.entry(index);
        if (entry != core::Alphabet[index - 1] && entry != core::EmptyMarker)
            return QStringLiteral("pool entry %1 holds U+%2").arg(index).arg(int(entry), 4, 16, QLatin1Char('0'));
    }
    if (AppFixture::PoolLetters() != model.PoolLetters())
        return QStringLiteral("pool %1, expected %2").arg(AppFixture::PoolLetters(), model.PoolLetters());
    return {};
}

QString CompareSlots(const SoakModel& model)
{
    // Every slot is checked, even hidden ones: none may be freed, and score text and full name
    // must match. Shown slots are also checked for a whole-number score and a "-" button that is
    // enabled exactly when the score is above 0.
    for (int k = 0; k < SlotCount; ++k) {
        const TParticipantSlot& slot = ParticipantSlots[k];
        const SlotModel& expected = model.board[k];
        if (slot.NameLabel.isNull())
            return QStringLiteral("slot %1 was freed").arg(k + 1);
        const QString score = slot.ScoreLabel->text();
        // A score never laid out must show as empty text.
        const QString expectedScore = expected.score ? QString::number(*expected.score) : QString();
        if (score != expectedScore)
            return QStringLiteral("slot %1 shows score \"%2\", expected \"%3\"").arg(k + 1).arg(score, expectedScore);
        // The whole name: a wide one is shown cut short.
        if (slot.NameLabel->accessibleName() != expected.name)
            return QStringLiteral("slot %1 shows name \"%2\", expected \"%3\"")
                .arg(k + 1)
                .arg(slot.NameLabel->accessibleName(), expected.name);
        // A hidden label while the slot should be shown, or the other way round, counts as a
        // mismatch.
        if (slot.NameLabel->isHidden() == expected.shown)
            return QStringLiteral("slot %1 shown is %2").arg(k + 1).arg(!expected.shown);
        if (!expected.shown)
            continue;
        if (!IsWholeNumber(score))
            return QStringLiteral("slot %1 shows \"%2\", not a whole number").arg(k + 1).arg(score);
        // At score "0" the "-" button must be disabled, and at "1" or more it must be enabled.
        if (slot.MinusButton->isEnabled() != (score.toInt() > 0))
            return QStringLiteral("slot %1: \"-\" enabled is %2 at score %3")
                .arg(k + 1)
                .arg(slot.MinusButton->isEnabled())
                .arg(score);
    }
    return {};
}

// How far this goes depends on the moment. InsideWait checks only the window, the board's
// visibility, the name field and the addresses opened. InsideDialog adds messages and questions.
// BetweenActions also checks the command buttons and the countdown timer.
QString CompareMainWindow(const SoakModel& model, const AppFixture& app, Moment moment)
{
    if (!app.mainform->isVisible())
        return QStringLiteral("the main window has closed");
    if (app.Scoreboard()->isVisible() != model.scoreboardShown)
        return QStringLiteral("the scoreboard shown is %1").arg(!model.scoreboardShown);
    if (app.ScoreboardNameField()->text() != model.nameField)
        return QStringLiteral("the scoreboard's name field holds \"%1\", expected \"%2\"")
            .arg(app.ScoreboardNameField()->text(), model.nameField);
    if (app.urls.opened.size() != model.addressesOpened)
        return QStringLiteral("%1 addresses opened, expected %2")
            .arg(app.urls.opened.size())
            .arg(model.addressesOpened);
    if (moment == Moment::InsideWait)
        return {};
    // Messages are compared as sorted lists, while questions must come in the same order.
    if (SortedLines(app.prompts.messages) != SortedLines(model.messages))
        return QStringLiteral("messages %1, expected %2").arg(Quoted(app.prompts.messages), Quoted(model.messages));
    if (app.prompts.questions != model.questions)
        return QStringLiteral("questions %1, expected %2").arg(Quoted(app.prompts.questions), Quoted(model.questions));
    if (moment == Moment::InsideDialog)
        return {};

    const auto* slumpa = app.Slumpa();
    // CountdownRunning is a global that decides which caption "Slumpa" must show; in both cases
    // the button must be enabled.
    const bool running = CountdownRunning;
    const QString caption = running ? QStringLiteral("Döda tiden") : QStringLiteral("Slumpa");
    if (slumpa->text() != caption || !slumpa->isEnabled())
        return QStringLiteral("\"%1\" (enabled %2) while the countdown running is %3")
            .arg(slumpa->text())
            .arg(slumpa->isEnabled())
            .arg(running);
    // Timer1 must run exactly while the countdown does.
    if (app.mainform->Timer1Component().Enabled() != running)
        return QStringLiteral("Timer1 enabled is %1 while the countdown running is %2").arg(!running).arg(running);
    const bool settingsEnabled = app.Installningar()->isEnabled();
    const bool scoreEnabled = app.Poang()->isEnabled();
    // While counting, both "Inställningar" and "Poäng" must be disabled; otherwise "Inställningar"
    // is enabled, and "Poäng" is enabled only if there are participants.
    const bool scoreExpected = !running && !model.participants.isEmpty();
    if (settingsEnabled == running || scoreEnabled != scoreExpected)
        return QStringLiteral(
                   "\"Inställningar\" enabled %1, \"Poäng\" enabled %2, countdown running %3, %4 participants")
            .arg(settingsEnabled)
            .arg(scoreEnabled)
            .arg(running)
            .arg(model.participants.size());
    if (model.scoreboardShown && running)
        return QStringLiteral("the scoreboard is shown during a countdown");
    return {};
}

}  // namespace

// Starts with the default letter selection, and the pool holds exactly the ticked letters.
SoakModel::SoakModel() : ticks(core::DefaultSelection())
{
    for (int i = 0; i < core::PoolSize; ++i)
        pool[i] = ticks[i];
}

int SoakModel::SlotsInUse() const
{
    // The number of slots in use comes from core::ParticipantsOnBoard applied to the participant
    // count.
    return core::ParticipantsOnBoard(int(participants.size()));
}

// Example with three slots in use, the board [Ali:3, Bea:1] and participants [Bea, Ali, Cem] while
// scores follow names: Bea gets 1, Ali gets 3 and Cem gets 0. With two old "Ali" slots at 2 and 5,
// the first new Ali gets 2 and the second gets 5, because each match is claimed.
void SoakModel::LayOutSlots(bool scoresFollowNames)
{
    // The board as it was, each slot to be claimed by one participant at most.
    std::vector<SlotModel> before;
    for (const SlotModel& slot : board) {
        if (slot.shown)
            before.push_back(slot);
    }
    const int count = SlotsInUse();
    for (int k = 0; k < SlotCount; ++k) {
        SlotModel& slot = board[k];
        slot.shown = k < count;
        if (!slot.shown)
            continue;
        // Relies on there being no more slots in use than participants.
        slot.name = participants[k];
        slot.score = 0;
        if (!scoresFollowNames)
            continue;
        const auto same = std::find_if(before.begin(), before.end(),
                                       [&](const SlotModel& old) { return old.shown && old.name == slot.name; });
        if (same != before.end()) {
            slot.score = same->score.value_or(0);
            // Marks only the copy in before, so the same old slot cannot be matched twice.
            same->shown = false;  // claimed
        }
    }
}

void SoakModel::RefillPool()
{
    // Resets the pool to exactly the ticked letters, which puts back any drawn letter that is
    // still ticked.
    for (int i = 0; i < core::PoolSize; ++i)
        pool[i] = ticks[i];
}

int SoakModel::PoolCount() const
{
    return int(std::count(pool.begin(), pool.end(), true));
}

QString SoakModel::PoolLetters() const
{
    QString letters;
    for (int i = 0; i < core::PoolSize; ++i) {
        // Gives the pool's letters in alphabet order, with drawn entries left out.
        if (pool[i])
            letters.append(QChar(core::Alphabet[i]));
    }
    return letters;
}

QString FirstDifference(const SoakModel& model, const AppFixture& app, Moment moment)
{
    // All five comparisons run before the loop starts, and the first non-empty one in this order
    // is returned.
    for (const QString& difference :
         {CompareMainWindow(model, app, moment), CompareSlots(model), CompareLists(model, app),
          CompareSettings(model, app), CompareLetters(model, app)}) {
        if (!difference.isEmpty())
            return difference;
    }
    return {};
}
