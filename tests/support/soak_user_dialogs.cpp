// The random teacher's actions in the settings dialog and in the letter
// selection dialog, both shown modally.
#include "tests/support/soak_user.h"

#include "core/draw.h"
#include "tests/support/settings_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// The letter dialog's message when "Stäng" is clicked with fewer than MinimumLetters ticked.
const QString TooFewLettersMessage = QStringLiteral("Du måste välja mins 5 bokstäver!");
constexpr int MinimumLetters = 5;

// The thinking-time buttons by code, 1 to 8.
const char* const TimeButtons[] = {"RadioButton8", "RadioButton1", "RadioButton2", "RadioButton3",
                                   "RadioButton4", "RadioButton5", "RadioButton6", "RadioButton7"};
// Indexed by sound, 0 to 3, shown as "Ljud 1" to "Ljud 4".
const char* const SoundButtons[] = {"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton12"};
const char* const PreviewButtons[] = {"Pre1", "Pre2", "Pre3", "Pre4"};

// The ticks the letter dialog's preset button `button` (1 to 4) should leave, kept in the model
// before the click.
core::LetterSelection Preset(int button)
{
    core::LetterSelection ticks{};
    switch (button) {
    case 1:  // "Markera alla"
        ticks.fill(true);
        break;
    case 3:  // "Engelska bokstäver": all but Å, Ä, Ö
        ticks.fill(true);
        ticks[25] = ticks[26] = ticks[27] = false;
        break;
    case 4:  // "Snällt urval"
        ticks = core::DefaultSelection();
        break;
    // Button 2, and any number outside 1 to 4, clears every tick.
    default:  // "Avmarkera alla"
        break;
    }
    return ticks;
}

// How many letters are ticked; compared with MinimumLetters.
int Ticked(const core::LetterSelection& ticks)
{
    return int(std::count(ticks.begin(), ticks.end(), true));
}

}  // namespace

// Opens the settings dialog, acts in it until it is left, then checks that it is gone and that
// Timer1 runs at the pace for TimeChoice.
void SoakUser::VisitSettings()
{
    QWidget* button = app_.Installningar();
    // A disabled button opens nothing, so the click is done and counted without waiting for a
    // dialog.
    if (!button->isEnabled()) {
        Click(button);
        Done(QStringLiteral("Inställningar, disabled"));
        return;
    }
    // The dialog is modal: the actions run from inside its own event loop.
    ++dialogsOpen_;
    // Queued before the click because Click does not return until the modal dialog closes; the
    // timer fires inside the dialog's event loop, and with the dialog as context it is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, app_.settings, [this] { InsideSettings(); });
    Click(button);
    --dialogsOpen_;
    if (app_.settings->isVisible())
        return Fail(QStringLiteral("the settings dialog is still shown"));
    const int interval = app_.mainform->Timer1Component().Interval();
    if (interval != core::TickIntervalForChoice(TimeChoice))
        return Fail(QStringLiteral("back from the settings, Timer1 is paced at %1 ms").arg(interval));
    Done(QStringLiteral("back from Inställningar"));
}

// Does 1 to 10 actions, fewer after a failure, and always leaves the dialog so that the Click in
// VisitSettings can return.
void SoakUser::InsideSettings()
{
    const int actions = 1 + Below(10);
    for (int i = 0; i < actions && !Failed(); ++i)
        ActInSettings();
    LeaveSettings();
}

void SoakUser::LeaveSettings()
{
    TSettingForm& dialog = *app_.settings;
    // After a failure only the frame's close button is used, so that no thinking time is taken
    // into the model.
    const int way = Failed() ? 2 : Below(4);
    if (way == 0) {
        // The model takes the ticked thinking time before the click, since the check after the
        // dialog closes uses it.
        model_.timeChoice = model_.tickedTimeCode;
        Click(app_.Setting("OKBtn"));
    } else if (way == 1) {
        // Esc presses "OK".
        model_.timeChoice = model_.tickedTimeCode;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        // The frame's close button: the thinking time is not taken.
        dialog.close();
    }
    if (dialog.isVisible()) {
        Fail(QStringLiteral("the settings dialog did not close"));
        // Forces the dialog shut, or the modal loop and the Click waiting on it would never end.
        dialog.reject();
    }
}

void SoakUser::ActInSettings()
{
    const int participants = int(model_.participants.size());
    const int categories = int(model_.categories.size());
    // The weights pull the lists toward a range: participants mostly stay between 30 and 45,
    // categories between 4 and 8.
    ChooseAndDo({
        {participants < 45 ? 16 : 2, [this] { AddName(true); }},
        {participants > 30 ? 18 : 8, [this] { RemoveName(true); }},
        {2, [this] { SelectName(true); }},
        {categories < 8 ? 5 : 1, [this] { AddName(false); }},
        {categories > 4 ? 8 : 3, [this] { RemoveName(false); }},
        {1, [this] { SelectName(false); }},
        {2, [this] { Toggle("CheckBox1", model_.bannerTicked); }},
        {2, [this] { Toggle("CheckBox2", model_.leaderMarked); }},
        {2, [this] { Toggle("CheckBox3", model_.soundWanted); }},
        {3, [this] { TickTime(); }},
        {3, [this] { TickSound(); }},
        {3, [this] { Preview(); }},
        {4, [this] { SaveList(); }},
        {4, [this] { LoadList(); }},
        {4, [this] { VisitLetters(); }},
    });
}

void SoakUser::AddName(bool participant)
{
    auto* field = app_.Setting<QLineEdit>(participant ? "Edit2" : "Edit1");
    // About one time in twenty, Enter is pressed in the empty field, which should add nothing and
    // change no model state.
    const bool emptyEnter = Chance(0.05);
    const QString name = emptyEnter ? QString() : RandomName();
    if (!name.isEmpty()) {
        if (participant) {
            model_.participants.append(name);
            model_.saveListEnabled = true;
        } else {
            // Adding the first category ticks the banner box in the model.
            if (model_.categories.isEmpty())
                model_.bannerTicked = true;
            model_.categories.append(name);
        }
        settings::Type(field, name);
    }
    // An empty entry always goes by Return; otherwise Return is used three times in ten and the
    // add button the rest.
    if (emptyEnter || Chance(0.3))
        QTest::keyClick(field, Qt::Key_Return);
    else
        Click(app_.Setting(participant ? "Button3" : "Button1"));
    // Every way of adding, empty or not, must leave the field empty.
    if (!field->text().isEmpty())
        return Fail(QStringLiteral("the name field still holds \"%1\"").arg(field->text()));
    Done(QStringLiteral("add %1 \"%2\"").arg(participant ? "participant" : "category", name));
}

void SoakUser::SelectName(bool participant)
{
    auto* list = app_.Setting<QListWidget>(participant ? "ListBox2" : "ListBox1");
    // With an empty list there is no row to click; the action is still counted.
    if (list->count() == 0) {
        Done(QStringLiteral("nothing to select"));
        return;
    }
    const int row = Below(list->count());
    // The row is scrolled into view first, so that the click lands on it.
    list->scrollToItem(list->item(row));
    settings::ClickRow(list, row);
    (participant ? model_.selectedParticipant : model_.selectedCategory) = row;
    (participant ? model_.removeParticipantEnabled : model_.removeCategoryEnabled) = true;
    Done(QStringLiteral("select %1 row %2").arg(participant ? "participant" : "category").arg(row));
}

void SoakUser::RemoveName(bool participant)
{
    auto* list = app_.Setting<QListWidget>(participant ? "ListBox2" : "ListBox1");
    // Most removals select a row first; the rest click "Ta bort" with whatever the model holds as
    // selected, possibly nothing.
    if (list->count() > 0 && Chance(0.85))
        SelectName(participant);
    if (Failed())
        return;
    QStringList& names = participant ? model_.participants : model_.categories;
    std::optional<int>& selected = participant ? model_.selectedParticipant : model_.selectedCategory;
    // The model only changes when it holds the remove button as enabled; the click below is done
    // either way.
    if (participant ? model_.removeParticipantEnabled : model_.removeCategoryEnabled) {
        if (selected)
            names.removeAt(*selected);
        // A removal clears the selection even when none was held.
        selected.reset();
        // "Spara lista" stays enabled only while a participant is left; removing the last category
        // unticks the banner box.
        if (participant)
            model_.saveListEnabled = !names.isEmpty();
        else if (names.isEmpty())
            model_.bannerTicked = false;
    }
    Click(app_.Setting(participant ? "Button4" : "Button2"));
    Done(QStringLiteral("Ta bort %1 (%2 left)").arg(participant ? "participant" : "category").arg(names.size()));
}

void SoakUser::Toggle(const char* checkBox, bool& ticked)
{
    // The model is flipped before the click, so the comparison in Done sees the expected state.
    ticked = !ticked;
    settings::ClickMark(app_.Setting(checkBox));
    Done(QStringLiteral("%1 %2").arg(ticked ? "tick" : "untick", checkBox));
}

void SoakUser::TickTime()
{
    // Codes run 1 to 8 through TimeButtons: code 1 ticks "RadioButton8", code 2 "RadioButton1",
    // code 8 "RadioButton7".
    const int code = 1 + Below(8);
    // Only the ticked code changes here; the model's thinking time follows when the dialog is left
    // by OK or Esc.
    model_.tickedTimeCode = code;
    settings::ClickMark(app_.Setting(TimeButtons[code - 1]));
    Done(QStringLiteral("thinking time %1").arg(code));
}

void SoakUser::TickSound()
{
    const int sound = Below(4);
    model_.chosenSound = sound;
    settings::ClickMark(app_.Setting(SoundButtons[sound]));
    Done(QStringLiteral("Ljud %1").arg(sound + 1));
}

void SoakUser::Preview()
{
    const int sound = Below(4);
    QWidget* button = app_.Setting(PreviewButtons[sound]);
    const bool enabled = button->isEnabled();
    // The message is expected before the click, because it comes from the sound's own thread and
    // may appear while the click is still running.
    if (enabled && sound == BrokenSound)
        model_.messages.append(BrokenSoundMessage);
    Click(button);
    if (enabled && sound == BrokenSound)
        AwaitSoundMessages();
    // A sound that plays locks all four buttons until it ends.
    if (enabled && sound != BrokenSound) {
        for (const char* name : PreviewButtons) {
            if (app_.Setting(name)->isEnabled())
                return Fail(QStringLiteral("%1 is enabled while Ljud %2 plays").arg(name).arg(sound + 1));
        }
    }
    // A disabled preview button is clicked too, and nothing should follow.
    Done(QStringLiteral("preview Ljud %1%2").arg(sound + 1).arg(enabled ? "" : ", disabled"));
}

void SoakUser::SaveList()
{
    const bool cancel = Chance(0.2);
    // Only two file names, so later saves often replace an earlier file.
    const QString path = folder_.filePath(QStringLiteral("sparad%1.olu").arg(Below(2)));
    // An empty answer stands for the user cancelling the file chooser.
    app_.files.answer = cancel ? std::nullopt : std::optional<QString>(path);
    // A disabled "Spara lista" or a cancel writes nothing, so the file keeps what it held; insert
    // replaces the content kept for a path saved before.
    if (model_.saveListEnabled && !cancel)
        listFiles_.insert(path, model_.participants);
    Click(app_.Setting("Button5"));
    Done(QStringLiteral("Spara lista%1").arg(cancel ? ", cancelled" : ""));
}

void SoakUser::LoadList()
{
    // One time in ten the chooser is cancelled, one time in ten a file that is not there is
    // chosen, and otherwise a file saved or laid out before is loaded.
    const int way = Below(10);
    const QStringList paths = listFiles_.keys();
    if (way == 0) {
        app_.files.answer.reset();
    } else if (way == 1) {
        // A failed load leaves the list as it was.
        const QString missing = folder_.filePath(QStringLiteral("saknas.olu"));
        app_.files.answer = missing;
        model_.messages.append(QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    } else {
        const QString path = paths[Below(int(paths.size()))];
        app_.files.answer = path;
        // A loaded list replaces the participants and clears their selection.
        model_.participants = listFiles_.value(path);
        model_.selectedParticipant.reset();
    }
    Click(app_.Setting("Button6"));
    // Reports just the file name after the last slash, or "cancelled".
    Done(QStringLiteral("Hämta lista %1 (%2 participants)")
             .arg(app_.files.answer.value_or(QStringLiteral("cancelled")).section(u'/', -1))
             .arg(model_.participants.size()));
}

// ---------------------------------------------------------------- letters

void SoakUser::VisitLetters()
{
    // Shown from the settings dialog's button, so this modal loop runs nested inside the settings
    // one.
    ++dialogsOpen_;
    QTimer::singleShot(0, app_.letters, [this] { InsideLetters(); });
    Click(app_.Setting("Button7"));
    --dialogsOpen_;
    if (app_.letters->isVisible())
        return Fail(QStringLiteral("the letter dialog is still shown"));
    Done(QStringLiteral("back from Bokstavsurval"));
}

void SoakUser::InsideLetters()
{
    TBokstav& dialog = *app_.letters;
    // Up to 6 actions, stopping early once "Stäng" has closed the dialog or something has failed.
    const int actions = 1 + Below(6);
    for (int i = 0; i < actions && dialog.isVisible() && !Failed(); ++i)
        ActInLetters();
    if (!dialog.isVisible())
        return;
    // "Stäng" is used to leave only when enough letters are ticked, so that it closes the dialog;
    // otherwise the frame's button closes it.
    if (!Failed() && Ticked(model_.ticks) >= MinimumLetters && Chance(0.5))
        ClickStang();
    else
        dialog.close();  // the frame's close button: no refill
    if (dialog.isVisible()) {
        Fail(QStringLiteral("the letter dialog did not close"));
        // Forces the dialog shut so that the Click in VisitLetters returns.
        dialog.reject();
    }
}

void SoakUser::ActInLetters()
{
    ChooseAndDo({
        {6,
         [this] {
             const int button = 1 + Below(4);
             model_.ticks = Preset(button);
             // The preset buttons are named "Button1" to "Button4", matching Preset's numbers.
             Click(app_.Letter(QStringLiteral("Button%1").arg(button).toLatin1().constData()));
             Done(QStringLiteral("letter preset %1").arg(button));
         }},
        {8,
         [this] {
             const int index = Below(core::PoolSize);
             model_.ticks[index] = !model_.ticks[index];
             // Each letter's check box is named by the letter itself, taken from core::Alphabet.
             settings::ClickMark(app_.Letter(QString(QChar(core::Alphabet[index])).toUtf8().constData()));
             Done(QStringLiteral("%1 letter %2")
                      .arg(model_.ticks[index] ? "tick" : "untick")
                      .arg(QChar(core::Alphabet[index])));
         }},
        {3, [this] { ClickStang(); }},
    });
}

void SoakUser::ClickStang()
{
    // The pool is refilled first, whatever the count.
    model_.RefillPool();
    // With too few letters, "Stäng" should show this message; InsideLetters then sees the dialog
    // still open.
    if (Ticked(model_.ticks) < MinimumLetters)
        model_.messages.append(TooFewLettersMessage);
    Click(app_.Letter("Button5"));
    Done(QStringLiteral("Stäng with %1 letters").arg(Ticked(model_.ticks)));
}
