// The scoreboard view: opening it and its layout, going back, adding a
// participant on the spot, starting a new round, the banner copy, and the
// participants the board does not or cannot show.
#include "tests/support/app_suite.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "widgets/colours.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using scoreboard::Slot;

namespace {
// The exact text the board reports when there are more than forty participants; the tests compare
// it whole against the prompts' message list, so a one-character change in the product text makes
// them fail.
const QString TooManyMessage = QStringLiteral("Poängtavlan visar bara de 40 första deltagarna.");

// Returns a square whose top-left corner is (left, top), as the plus and minus buttons are laid
// out; for example, Box(40, 288, 20) spans x 40 to 59 and y 288 to 307.
QRect Box(int left, int top, int side)
{
    return QRect(left, top, side, side);
}

// Holds only if all four controls of the slot are visible; isVisible also needs every ancestor
// shown, so this is false whenever the scoreboard panel itself is hidden.
bool SlotShown(const TParticipantSlot& slot)
{
    return slot.NameLabel->isVisible() && slot.ScoreLabel->isVisible() && slot.PlusButton->isVisible() &&
           slot.MinusButton->isVisible();
}

// Uses isHidden, which looks only at each control's own flag, so it holds whether or not the panel
// is shown. It is not the negation of SlotShown: a slot with some controls shown and others hidden
// fails both checks.
bool SlotHidden(const TParticipantSlot& slot)
{
    return slot.NameLabel->isHidden() && slot.ScoreLabel->isHidden() && slot.PlusButton->isHidden() &&
           slot.MinusButton->isHidden();
}

// Walks the pool indexes 0 to PoolSize-1 and appends the alphabet letter for each selected index,
// so the string is in alphabet order with no gaps; newRound compares the refilled pool against it.
QString SelectedLetters(const AppFixture& app)
{
    const core::LetterSelection selection = app.letters->Selection();
    QString letters;
    for (int i = 0; i < core::PoolSize; ++i) {
        if (selection[i])
            letters.append(QChar(core::Alphabet[i]));
    }
    return letters;
}

// Whether a label of the main window can be seen, or lies beneath another control.
bool SeenOnTop(TMainform1& window, QWidget* label)
{
    // childAt returns the topmost child under the point, so another control stacked above the
    // label's centre makes this false. geometry() is relative to the label's parent while childAt
    // takes window coordinates, so the label must be a direct child of the window.
    return label->isVisible() && window.childAt(label->geometry().center()) == label;
}
}  // namespace

// Each test works on the fixture held in app_ and builds its own window, participants and answers
// before acting.
class TestScoreboard : public AppSuite {
    Q_OBJECT
private slots:
    void firstOpeningLaysOutTheGrid()
    {
        AppFixture& app = *app_;
        // The expected positions below are tied to this 800 by 600 window; tests that give no size
        // check no positions that depend on it.
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        scoreboard::AddParticipants(app, 7);
        QVERIFY(scoreboard::Open(app));
        QVERIFY(ScoreboardBuilt);
        QCOMPARE(app.Scoreboard()->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(app.Banner()->isHidden());

        const TParticipantSlot& first = Slot(0);
        QCOMPARE(first.NameLabel->text(), QStringLiteral("Elev 1"));
        // The expected values put the score label 28 pixels below the name, the buttons 48 below
        // the score, and the minus button 20 to the right of the plus. Columns are 72 apart: slot
        // 6 sits at x 184 = 40 + 2 × 72.
        QCOMPARE(first.NameLabel->pos(), QPoint(40, 212));
        QCOMPARE(first.ScoreLabel->pos(), QPoint(40, 240));
        QCOMPARE(first.PlusButton->geometry(), Box(40, 288, 20));
        QCOMPARE(first.MinusButton->geometry(), Box(60, 288, 20));
        QCOMPARE(first.PlusButton->font().pointSize(), 6);
        QCOMPARE(first.MinusButton->font().pointSize(), 6);
        QCOMPARE(first.NameLabel->font().family(), QStringLiteral("Arial"));
        QCOMPARE(first.NameLabel->font().pointSize(), 14);
        QCOMPARE(first.ScoreLabel->font().pointSize(), 24);
        QCOMPARE(widgets::TextColour(first.NameLabel), widgets::colour::Black);
        QCOMPARE(Slot(6).NameLabel->text(), QStringLiteral("Elev 7"));
        QCOMPARE(Slot(6).NameLabel->pos(), QPoint(184, 392));

        QCOMPARE(scoreboard::Scores(7), QStringList(7, QStringLiteral("0")));
        QCOMPARE(scoreboard::Colours(7), QStringLiteral("BBBBBBB"));
        for (int participant = 0; participant < 7; ++participant) {
            QVERIFY(SlotShown(Slot(participant)));
            // At a score of zero only minus is disabled, so a score can never be taken below zero
            // from the board.
            QVERIFY(!Slot(participant).MinusButton->isEnabled());
            QVERIFY(Slot(participant).PlusButton->isEnabled());
        }
        // Slots from the eighth up to SlotCount exist but must stay hidden, because there are only
        // seven participants.
        for (int participant = 7; participant < SlotCount; ++participant)
            QVERIFY(SlotHidden(Slot(participant)));
        // The commands keep to the bottom right corner of the panel.
        const QRect back = app.AterTillSlumpning()->geometry();
        // QRect::right() is left + width − 1, so subtracting it and one more from the width gives
        // the gap in pixels; a right() of 791 gives 800 − 791 − 1 = 8.
        QCOMPARE(800 - back.right() - 1, 8);
        QCOMPARE(600 - back.bottom() - 1, 14);
        // Seven participants is within the limit, so opening the board reports nothing.
        QVERIFY(app.prompts.messages.isEmpty());
    }

    void theScoreboardCoversTheLetter()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 1);
        QVERIFY(scoreboard::Open(app));
        // The big letter lies under the panel; the panel paints its own face over it.
        QWidget* letter = app.DrawnLetter();
        // mapTo needs the main window to be an ancestor of the letter; the result is the letter's
        // centre in the coordinates of the grabbed image.
        const QPoint middle = letter->mapTo(app.mainform, letter->rect().center());
        const QImage shown = app.mainform->grab().toImage();
        const QColor face = app.Scoreboard()->palette().color(QPalette::Window);
        // Compares a rendered pixel, not stacking order, so it passes only if the panel really
        // paints its window colour over the letter.
        QCOMPARE(shown.pixelColor(middle), face);
    }

    void addingPlacesTheGridAnew_data()
    {
        QTest::addColumn<int>("firstPoints");
        QTest::addColumn<QString>("colours");
        QTest::newRow("nobody has a point") << 0 << "RRRRRRR";
        QTest::newRow("one has two") << 2 << "RBBBBBB";
    }
    void addingPlacesTheGridAnew()
    {
        QFETCH(int, firstPoints);
        QFETCH(QString, colours);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        scoreboard::AddParticipants(app, 6);
        QVERIFY(scoreboard::Open(app));
        // ClickPlus is given the slot and the number of clicks; with firstPoints 0 nobody scores
        // before the name is added.
        scoreboard::ClickPlus(0, firstPoints);
        scoreboard::AddOnTheSpot(app, QStringLiteral("Gustav"));

        QCOMPARE(app.settings->ParticipantCount(), 7);
        QCOMPARE(app.settings->Participant(6), QStringLiteral("Gustav"));
        // Adding clears the name field, and an empty field disables the add button, as
        // addButtonFollowsTheNameField shows.
        QVERIFY(app.ScoreboardNameField()->text().isEmpty());
        QVERIFY(!app.LaggTillDeltagare()->isEnabled());
        // Slot 0 is no longer at its first-opening place (40, 212), which shows that adding lays
        // out the grid again; slot 6 keeps the 72-pixel column step: 184 = 40 + 2 × 72.
        QCOMPARE(Slot(0).NameLabel->pos(), QPoint(40, 125));
        QCOMPARE(Slot(0).ScoreLabel->pos(), QPoint(40, 153));
        QCOMPARE(Slot(6).NameLabel->pos(), QPoint(184, 350));
        QCOMPARE(Slot(6).NameLabel->text(), QStringLiteral("Gustav"));
        QVERIFY(SlotShown(Slot(6)));
        // Only the new participant starts from "0"; the others keep their scores.
        QCOMPARE(Slot(0).ScoreLabel->text(), QString::number(firstPoints));
        // The minus button is enabled exactly when the score is above zero: disabled in the row
        // with 0 points, enabled in the row with 2.
        QCOMPARE(Slot(0).MinusButton->isEnabled(), firstPoints > 0);
        QCOMPARE(Slot(6).ScoreLabel->text(), QStringLiteral("0"));
        QVERIFY(!Slot(6).MinusButton->isEnabled());
        QCOMPARE(scoreboard::Colours(7), colours);
    }

    void scoresStayWhenGoingBackAndOpeningAgain()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        scoreboard::AddParticipants(app, 3);
        QVERIFY(scoreboard::Open(app));
        scoreboard::ClickPlus(0, 3);
        // Going back hides the panel but keeps the slots and scores for the next opening.
        AppFixture::Click(app.AterTillSlumpning());

        QVERIFY(app.Scoreboard()->isHidden());
        QWidget* block = app.TimeBar();
        QCOMPARE(block->y(), 0);
        QCOMPARE(block->height(), 17);
        QCOMPARE(widgets::PanelColour(block), widgets::colour::Green);
        QCOMPARE(widgets::PanelColour(app.TimeColumn()), widgets::colour::White);

        // A different window size would move the slots if they were laid out anew.
        app.mainform->resize(900, 700);
        AppFixture::Click(app.Poang());
        QVERIFY(app.Scoreboard()->isVisible());
        QCOMPARE(scoreboard::Scores(3), (QStringList{"3", "0", "0"}));
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("RBB"));
        QVERIFY(Slot(0).MinusButton->isEnabled());
        QCOMPARE(Slot(0).NameLabel->pos(), QPoint(40, 392));
        QCOMPARE(app.Scoreboard()->geometry(), QRect(0, 0, 900, 700));
    }

    void newRound_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void newRound()
    {
        QFETCH(bool, yes);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        scoreboard::AddParticipants(app, 3);
        QVERIFY(scoreboard::Open(app));
        scoreboard::ClickPlus(0, 2);
        scoreboard::ClickPlus(1);
        // Emptying two pool entries makes a refill by a new round visible: after yes the pool must
        // equal the full selection again.
        LetterPool.EmptyPoolEntry(1);
        LetterPool.EmptyPoolEntry(2);
        const QString poolBefore = AppFixture::PoolLetters();
        // The fake prompts take their answers from this list, one for each question asked; the
        // question text uses \r as its line break.
        app.prompts.answers = {yes};
        AppFixture::Click(app.BorjaOm());

        QCOMPARE(app.prompts.questions,
                 QStringList{"Är det säkert att du vill starta en ny omgång?\rAlla resultat kommer att nollställas!"});
        QVERIFY(app.Scoreboard()->isVisible());
        if (yes) {
            QCOMPARE(scoreboard::Scores(3), (QStringList{"0", "0", "0"}));
            QCOMPARE(scoreboard::Colours(3), QStringLiteral("BBB"));
            for (int participant = 0; participant < 3; ++participant)
                QVERIFY(!Slot(participant).MinusButton->isEnabled());
            QCOMPARE(AppFixture::PoolLetters(), SelectedLetters(app));
            // A new round leaves the board built and shown; it resets scores and the pool but does
            // not close the panel.
            QVERIFY(ScoreboardBuilt);
        } else {
            QCOMPARE(scoreboard::Scores(3), (QStringList{"2", "1", "0"}));
            QCOMPARE(scoreboard::Colours(3), QStringLiteral("RBB"));
            QCOMPARE(AppFixture::PoolLetters(), poolBefore);
        }
    }

    // Every layout assigns the score handlers again; a click must still count once.
    void aClickCountsOnceAfterSeveralLayouts()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 2);
        // Opening, adding Cecilia and the new round each lay out the board, so the handlers of
        // slot 2 have been assigned at least twice before the click.
        QVERIFY(scoreboard::Open(app));
        scoreboard::AddOnTheSpot(app, QStringLiteral("Cecilia"));
        app.prompts.answers = {true};
        AppFixture::Click(app.BorjaOm());
        // Clearing the recorded waits first means the single 300 ms entry can only come from this
        // one click; a handler connected twice would record two waits and add two points.
        app.pacer.waits.clear();
        scoreboard::ClickPlus(2);
        QCOMPARE(Slot(2).ScoreLabel->text(), QStringLiteral("1"));
        QCOMPARE(app.pacer.waits, QList<int>{300});
        scoreboard::ClickMinus(2);
        QCOMPARE(Slot(2).ScoreLabel->text(), QStringLiteral("0"));
    }

    void theFortiethIsAddedAndTheFortyFirstRefused()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        // 39 plus the one added on the spot reaches the limit of 40 exactly; the next addition
        // must be refused.
        scoreboard::AddParticipants(app, 39);
        QVERIFY(scoreboard::Open(app));
        scoreboard::AddOnTheSpot(app, QStringLiteral("Nummer 40"));
        QCOMPARE(app.settings->ParticipantCount(), 40);
        // 4 rows of 10: the 40th sits in the last column of the last row,
        // too narrow for the whole name.
        QCOMPARE(Slot(39).NameLabel->accessibleName(), QStringLiteral("Nummer 40"));
        QCOMPARE(Slot(39).NameLabel->pos(), QPoint(688, 350));
        QCOMPARE(Slot(39).ScoreLabel->text(), QStringLiteral("0"));
        QVERIFY(SlotShown(Slot(39)));

        scoreboard::AddOnTheSpot(app, QStringLiteral("Nummer 41"));
        QCOMPARE(app.settings->ParticipantCount(), 40);
        // A refused addition keeps the typed name in the field and reports nothing, unlike an
        // accepted one, which clears it.
        QCOMPARE(app.ScoreboardNameField()->text(), QStringLiteral("Nummer 41"));
        QVERIFY(app.prompts.messages.isEmpty());
    }

    void addButtonFollowsTheNameField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a space") << " " << true;
        QTest::newRow("a name") << "Ida" << true;
    }
    void addButtonFollowsTheNameField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 1);
        QVERIFY(scoreboard::Open(app));
        auto* field = app.ScoreboardNameField();
        // Typing a leading "x" and deleting it again makes the field pass through a non-empty
        // state first, so the empty row checks that the button turns off again. A lone space
        // counts as a name.
        QTest::keyClicks(field, QStringLiteral("x") + typed);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), typed);
        QCOMPARE(app.LaggTillDeltagare()->isEnabled(), enabled);
    }

    void enterInTheNameField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("Return with a name") << "Ida" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter with a name") << "Ida" << int(Qt::Key_Enter);
        QTest::newRow("Return in the empty field") << "" << int(Qt::Key_Return);
    }
    void enterInTheNameField()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 2);
        QVERIFY(scoreboard::Open(app));
        auto* field = app.ScoreboardNameField();
        QSignalSpy fieldSawEnter(field, &QLineEdit::returnPressed);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key(key));

        // The field must never emit returnPressed: the key is taken before the line edit handles
        // it, yet the field is still cleared in every case, even when empty.
        QCOMPARE(fieldSawEnter.count(), 0);
        QVERIFY(field->text().isEmpty());
        if (typed.isEmpty()) {
            QCOMPARE(app.settings->ParticipantCount(), 2);
            // An empty field adds nobody, so the third slot stays hidden.
            QVERIFY(SlotHidden(Slot(2)));
        } else {
            QCOMPARE(app.settings->ParticipantCount(), 3);
            QCOMPARE(Slot(2).NameLabel->text(), typed);
            QVERIFY(SlotShown(Slot(2)));
        }
    }

    void bannerCopy_data()
    {
        QTest::addColumn<bool>("bannerOn");
        QTest::newRow("banner on") << true;
        QTest::newRow("banner off") << false;
    }
    void bannerCopy()
    {
        QFETCH(bool, bannerOn);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 2);
        app.VisitSettings([&] {
            auto* categories = app.Setting<QListWidget>("ListBox1");
            // The categories and the banner switch are set in the settings; "Städer" is later
            // expected inside the banner text.
            categories->addItems({QStringLiteral("Djur"), QStringLiteral("Städer"), QStringLiteral("Växter")});
            app.Setting<QCheckBox>("CheckBox1")->setChecked(bannerOn);
        });
        auto* banner = app.Banner();
        auto* copy = app.Main<QLabel>("Label4");
        // Two openings check that the copy is refreshed on reopening as well, not only when the
        // board is first built.
        for (int opening = 0; opening < 2; ++opening) {
            AppFixture::Click(app.Poang());
            QCOMPARE(copy->isVisible(), bannerOn);
            QCOMPARE(copy->text(), banner->text());
            QCOMPARE(copy->font(), banner->font());
            QCOMPARE(widgets::TextColour(copy), widgets::TextColour(banner));
            QCOMPARE(copy->pos(), banner->pos());

            AppFixture::Click(app.AterTillSlumpning());
            // Going back shows the banner; switched off, it lies beneath the letter panel.
            QVERIFY(banner->isVisible());
            // When switched off, the banner is still shown after going back but is covered, so
            // only stacking order tells the two rows apart.
            QCOMPARE(SeenOnTop(*app.mainform, banner), bannerOn);
        }
        QVERIFY(banner->text().contains(QStringLiteral("Städer")));
    }

    // With four rows the next row's names reach down over the bottom of the
    // buttons above them; the labels lie beneath, so the buttons stay clickable.
    void namesLieBeneathTheButtons()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, QSize(800, 600));
        scoreboard::AddParticipants(app, 40);
        QVERIFY(scoreboard::Open(app));
        QPushButton* plus = Slot(0).PlusButton;
        // QRect::bottomLeft() lies inside the rectangle, so going 5 right and 1 up gives a point
        // in the button's last pixel row. Slot 10 starts the second row of ten.
        const QPoint nearTheBottom = plus->geometry().bottomLeft() + QPoint(5, -1);
        QVERIFY(Slot(10).NameLabel->geometry().contains(nearTheBottom));
        // The name label covers the point, yet childAt returns the plus button, so the button is
        // stacked above the label. Both share the panel's coordinates.
        QCOMPARE(app.Scoreboard()->childAt(nearTheBottom), plus);
    }

    // Participants past the 40th have no slot: the board says so once per full layout.
    void moreThanFortyParticipants()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 45);
        QVERIFY(scoreboard::Open(app));
        // With 45 participants, opening reports the limit once, and the first forty still get
        // working slots.
        QCOMPARE(app.prompts.messages, QStringList{TooManyMessage});
        QCOMPARE(Slot(39).NameLabel->text(), QStringLiteral("Elev 40"));
        QVERIFY(SlotShown(Slot(39)));
        scoreboard::ClickPlus(39);
        QCOMPARE(Slot(39).ScoreLabel->text(), QStringLiteral("1"));
        QCOMPARE(scoreboard::Colours(40), QString(39, u'B') + u'R');

        AppFixture::Click(app.AterTillSlumpning());
        AppFixture::Click(app.Poang());
        // Reopening after going back does not lay the board out again, so the message list still
        // holds one entry.
        QCOMPARE(app.prompts.messages, QStringList{TooManyMessage});

        scoreboard::AddOnTheSpot(app, QStringLiteral("Ny"));
        // On the spot, a participant past the fortieth is refused: the count stays 45 and the name
        // stays in the field.
        QCOMPARE(app.settings->ParticipantCount(), 45);
        QCOMPARE(app.ScoreboardNameField()->text(), QStringLiteral("Ny"));
    }

    // Participants added in the settings while the board stays built have no
    // score yet; the next layout starts them at "0".
    void participantsAddedInTheSettingsStartAtZero()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 3);
        QVERIFY(scoreboard::Open(app));
        scoreboard::ClickPlus(0);
        AppFixture::Click(app.AterTillSlumpning());
        app.VisitSettings([&] { scoreboard::AddParticipants(app, 2); });
        AppFixture::Click(app.Poang());
        // The two new participants have no slot yet, because reopening does not lay out the board
        // again.
        QVERIFY(SlotHidden(Slot(3)));
        // A click now passes over the two slots that have no score yet.
        scoreboard::ClickPlus(0);
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("RBB"));

        scoreboard::AddOnTheSpot(app, QStringLiteral("Frida"));
        // Adding Frida lays out all six: the existing score 2 is kept, and the two from the
        // settings and Frida start at "0".
        QCOMPARE(scoreboard::Scores(6), (QStringList{"2", "0", "0", "0", "0", "0"}));
        QCOMPARE(Slot(3).NameLabel->text(), QStringLiteral("Elev 4"));
        for (int participant = 3; participant < 6; ++participant) {
            QVERIFY(SlotShown(Slot(participant)));
            QVERIFY(!Slot(participant).MinusButton->isEnabled());
        }
        QCOMPARE(scoreboard::Colours(6), QStringLiteral("RBBBBB"));
    }

    // Points follow their pupils, not the places on the board: a pupil
    // removed in the settings takes their points along, and the pupils
    // behind them keep their own when a new pupil is added.
    void pointsFollowTheirPupils()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        app.VisitSettings([&] {
            for (const char* name : {"Anna-Karin", "Maximilian", "Sven-Erik"})
                settings::AddParticipant(app, QString::fromUtf8(name));
        });
        QVERIFY(scoreboard::Open(app));
        // Anna-Karin gets 4 points and Maximilian 1; removing row 0 must take the 4 away with her
        // rather than leave them on slot 0.
        scoreboard::ClickPlus(0, 4);
        scoreboard::ClickPlus(1);
        AppFixture::Click(app.AterTillSlumpning());
        app.VisitSettings([&] {
            settings::ClickRow(app.Setting<QListWidget>("ListBox2"), 0);
            AppFixture::Click(app.Setting("Button4"));  // "Ta bort"
        });
        AppFixture::Click(app.Poang());
        scoreboard::AddOnTheSpot(app, QStringLiteral("Nyelev"));
        QCOMPARE(Slot(0).NameLabel->accessibleName(), QStringLiteral("Maximilian"));
        // The order is now Maximilian, Sven-Erik, Nyelev; only Maximilian carries a point, so only
        // his minus button is enabled.
        QCOMPARE(scoreboard::Scores(3), (QStringList{"1", "0", "0"}));
        QVERIFY(Slot(0).MinusButton->isEnabled());
        QVERIFY(!Slot(1).MinusButton->isEnabled());
        QVERIFY(!Slot(2).MinusButton->isEnabled());
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("RBB"));
        QVERIFY(SlotHidden(Slot(3)));
    }

    // Participants removed in the settings leave the board at the next layout.
    void removedParticipantsAreHiddenAtTheNextLayout_data()
    {
        QTest::addColumn<bool>("byNewRound");
        QTest::addColumn<int>("shown");
        QTest::newRow("adding on the spot") << false << 3;
        QTest::newRow("new round") << true << 2;
    }
    void removedParticipantsAreHiddenAtTheNextLayout()
    {
        QFETCH(bool, byNewRound);
        QFETCH(int, shown);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        scoreboard::AddParticipants(app, 4);
        QVERIFY(scoreboard::Open(app));
        AppFixture::Click(app.AterTillSlumpning());
        app.VisitSettings([&] {
            auto* participants = app.Setting<QListWidget>("ListBox2");
            // Index 3 is taken before index 2 so that each index still names the intended item; in
            // the opposite order the fourth item would shift down to index 2 and takeItem(3) would
            // find nothing.
            delete participants->takeItem(3);
            delete participants->takeItem(2);
        });
        AppFixture::Click(app.Poang());
        // A new round lays the board out with the two remaining participants; adding on the spot
        // lays it out with three, so slot 3 must be hidden either way.
        if (byNewRound) {
            app.prompts.answers = {true};
            AppFixture::Click(app.BorjaOm());
        } else {
            scoreboard::AddOnTheSpot(app, QStringLiteral("Ny"));
        }
        for (int participant = 0; participant < shown; ++participant)
            QVERIFY(SlotShown(Slot(participant)));
        for (int participant = shown; participant < 4; ++participant)
            QVERIFY(SlotHidden(Slot(participant)));
    }
};

ORDILUNA_TEST_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
