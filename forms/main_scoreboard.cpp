// The scoreboard: participant slots, scoring and the scoreboard view.
#include "forms/main.h"

#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/focus_during_lock.h"
#include "forms/name_field.h"
#include "platform/handlers.h"
#include "platform/prompts.h"
#include "widgets/auto_size_label.h"
#include "widgets/colours.h"
#include "widgets/elided_line.h"
#include "widgets/fonts.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include <initializer_list>
#include <vector>

namespace {
const QString SlotFontFamily = QStringLiteral("Arial");
constexpr int NamePointSize = 14;
// A name that does not fit its column is first set smaller, down to about
// seven tenths of its size, which the back row still reads, before it is cut.
constexpr int SmallestNamePointSize = 10;
constexpr int ScorePointSize = 24;

const QString NewRoundQuestion = QStringLiteral("Är det säkert att du vill starta en ny omgång?") + QChar(u'\r') +
                                 QStringLiteral("Alla resultat kommer att nollställas!");
const QString OnlyFirstParticipantsShown = QStringLiteral("Poängtavlan visar bara de 40 första deltagarna.");

// The slot labels size themselves to their caption; QLabel::setText alone would not.
void SetCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void SetLabelFont(QLabel* label, int points, QRgb colour)
{
    QFont font = label->font();
    font.setFamily(SlotFontFamily);
    label->setFont(font);
    widgets::SetFontPointSize(label, points);
    widgets::SetTextColour(label, colour);
}

int ScoreOf(const TParticipantSlot& slot)
{
    return slot.ScoreLabel->text().toInt();
}

void WriteScore(const TParticipantSlot& slot, int score)
{
    SetCaption(slot.ScoreLabel, QString::number(score));
}

// Labels lie beneath the panel's controls, the first of which is given: with
// four rows a name reaches over the bottom of the buttons above it, and those
// must still take the clicks.
QLabel* NewSlotLabel(QWidget* panel, QWidget* firstControl)
{
    auto* label = new widgets::AutoSizeLabel(panel);
    label->setTextFormat(Qt::PlainText);  // a name is shown as typed, markup included
    label->hide();
    label->stackUnder(firstControl);
    return label;
}

// A tooltip is one line, read at most as wide as the screen; a name that
// looks like markup is shown as typed.
QString NameTip(const QWidget* label, const QString& name)
{
    const QString line =
        widgets::ElidedLine(name, QFontMetrics(QToolTip::font()), label->screen()->availableGeometry().width());
    if (!Qt::mightBeRichText(line))
        return line;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(line.toHtmlEscaped());
}

// A name wider than its column is set smaller, then cut short of the next
// one, which stays readable; the whole name is the label's tooltip and what
// a screen reader says.
void ShowName(QLabel* label, const QString& name, const widgets::FittedLine& line)
{
    widgets::SetFontPointSize(label, line.pointSize);
    SetCaption(label, line.text);
    label->setToolTip(NameTip(label, name));
    label->setAccessibleName(name);
}

// Who a slot's controls speak of to a screen reader: the name it shows, or
// its place on the board when the name is blank.
QString SpokenParticipant(const QString& name, int participant)
{
    return name.trimmed().isEmpty() ? QStringLiteral("deltagare %1").arg(participant + 1) : name;
}

// "+" and "-" look alike on every slot; their accessible names say whose
// score they change. Renewed with each layout, so that they follow the
// participant the slot shows. The name label is named by ShowName.
void NameSlotControls(const TParticipantSlot& slot, const QString& participant)
{
    slot.NameLabel->setAccessibleDescription(QStringLiteral("Deltagare"));
    slot.ScoreLabel->setAccessibleDescription(QStringLiteral("Poäng för ") + participant);
    slot.PlusButton->setAccessibleName(QStringLiteral("Ge en poäng till ") + participant);
    slot.MinusButton->setAccessibleName(QStringLiteral("Ta bort en poäng från ") + participant);
}

void HideSlot(const TParticipantSlot& slot)
{
    slot.NameLabel->hide();
    slot.ScoreLabel->hide();
    slot.PlusButton->hide();
    slot.MinusButton->hide();
}
}  // namespace

void TMainform1::CreateParticipantSlots()
{
    for (TParticipantSlot& slot : ParticipantSlots) {
        slot.NameLabel = NewSlotLabel(Panel4, Button5);
        slot.ScoreLabel = NewSlotLabel(Panel4, Button5);
        slot.PlusButton = new QPushButton(QStringLiteral("+"), Panel4);
        slot.PlusButton->hide();
        slot.MinusButton = new QPushButton(QStringLiteral("-"), Panel4);
        slot.MinusButton->hide();
    }
}

void TMainform1::FreeParticipantSlots()
{
    for (TParticipantSlot& slot : ParticipantSlots) {
        delete slot.NameLabel;
        delete slot.ScoreLabel;
        delete slot.PlusButton;
        delete slot.MinusButton;
    }
}

int TMainform1::SlotsInUse() const
{
    return core::ParticipantsOnBoard(companions_.settings->ParticipantCount());
}

void TMainform1::AssignScoreHandler(QPushButton* button, void (TMainform1::*handler)(QPushButton*))
{
    // Assigning replaces the handler a previous layout gave, so a click runs it once.
    const platform::Handlers on(this, *services_.prompts);
    on.Replace(button, &QPushButton::clicked, [this, button, handler] { (this->*handler)(button); });
}

void TMainform1::addclick(QPushButton* sender)
{
    FocusDuringLock focus({sender});
    int clicked = 1;
    for (int k = 1; k <= SlotsInUse(); ++k) {
        const TParticipantSlot& slot = ParticipantSlots[k - 1];
        if (slot.PlusButton != sender)
            continue;
        slot.PlusButton->setEnabled(false);
        WriteScore(slot, ScoreOf(slot) + 1);
        clicked = k;
        slot.MinusButton->setEnabled(true);
    }
    MarkLeaders();
    Delay(core::ScoreClickLockMs);
    // The window may have been closed during the wait, and the slots freed with it.
    if (QPushButton* plus = ParticipantSlots[clicked - 1].PlusButton)
        plus->setEnabled(true);
    focus.Release();
}

void TMainform1::subclick(QPushButton* sender)
{
    FocusDuringLock focus({sender});
    QPointer<QPushButton> samePlus;
    for (int k = 1; k <= SlotsInUse(); ++k) {
        const TParticipantSlot& slot = ParticipantSlots[k - 1];
        if (slot.MinusButton != sender)
            continue;
        slot.MinusButton->setEnabled(false);
        const int score = ScoreOf(slot) - 1;
        WriteScore(slot, score);
        slot.MinusButton->setEnabled(score > 0);
        samePlus = slot.PlusButton;
    }
    MarkLeaders();
    Delay(core::ScoreClickLockMs);
    // A "-" that reached 0 stays disabled: the focus goes to its slot's "+".
    focus.Release(samePlus);
}

void TMainform1::MarkLeaders()
{
    // A slot without a score text has not been laid out since its participant
    // joined the list; it is not on the board and has no score to compare.
    std::vector<QLabel*> labels;
    std::vector<int> scores;
    for (int k = 1; k <= SlotsInUse(); ++k) {
        const TParticipantSlot& slot = ParticipantSlots[k - 1];
        if (slot.ScoreLabel->text().isEmpty())
            continue;
        labels.push_back(slot.ScoreLabel);
        scores.push_back(ScoreOf(slot));
    }
    const std::vector<bool> leading = core::Leaders(scores);
    const bool marking = companions_.settings->MarkLeader();
    for (std::size_t i = 0; i < labels.size(); ++i)
        widgets::SetTextColour(labels[i], marking && leading[i] ? widgets::colour::Red : widgets::colour::Blue);
}

// Opening the board lays every participant out at 0. Adding one keeps each
// participant's score with the participant, wherever the list has moved
// them since the last layout; the new one starts at 0.
void TMainform1::LayOutSlots(core::NameTopRule rule)
{
    const int count = SlotsInUse();
    QStringList names;
    std::vector<std::u16string> keys;
    for (int participant = 0; participant < count; ++participant) {
        names.append(companions_.settings->Participant(participant));
        keys.push_back(names.last().toStdU16String());
    }
    const std::vector<std::optional<int>> scores = rule == core::NameTopRule::Adding
                                                       ? core::ScoresFollowingNames(Board(), keys)
                                                       : std::vector<std::optional<int>>(keys.size());
    const core::GridShape grid = core::ScoreboardGrid(count);
    QFont nameFont = font();
    nameFont.setFamily(SlotFontFamily);
    nameFont.setPointSize(NamePointSize);
    const std::vector<widgets::FittedLine> lines =
        widgets::FitLines(names, nameFont, SmallestNamePointSize, core::NameWidthLimit(width(), grid));
    for (int participant = 0; participant < count; ++participant)
        PlaceSlot(participant, grid, rule, scores[std::size_t(participant)], lines[std::size_t(participant)]);
    // Participants removed from the list must not linger on the board.
    for (int participant = count; participant < SlotCount; ++participant)
        HideSlot(ParticipantSlots[participant]);
}

// Each slot laid out since the board was last laid out, with the name it shows.
std::vector<core::BoardEntry> TMainform1::Board() const
{
    std::vector<core::BoardEntry> board;
    for (const TParticipantSlot& slot : ParticipantSlots) {
        if (slot.NameLabel->isHidden())
            break;
        const QString score = slot.ScoreLabel->text();
        board.push_back({slot.NameLabel->accessibleName().toStdU16String(),
                         score.isEmpty() ? std::nullopt : std::optional(score.toInt())});
    }
    return board;
}

// `score` is the participant's own from the last layout; a participant
// without one starts at 0.
void TMainform1::PlaceSlot(int participant, const core::GridShape& grid, core::NameTopRule rule,
                           std::optional<int> score, const widgets::FittedLine& nameLine)
{
    const TParticipantSlot& slot = ParticipantSlots[participant];
    const QString name = companions_.settings->Participant(participant);
    // The slot is placed by the name's designed size, whatever size it shows in.
    SetLabelFont(slot.NameLabel, NamePointSize, widgets::colour::Black);
    const int nameFontHeight = widgets::FontHeight(slot.NameLabel);
    ShowName(slot.NameLabel, name, nameLine);
    NameSlotControls(slot, SpokenParticipant(name, participant));
    WriteScore(slot, score.value_or(0));
    SetLabelFont(slot.ScoreLabel, ScorePointSize, widgets::colour::Blue);

    const core::SlotPlacement place = core::PlaceSlot({
        .participant = participant,
        .grid = grid,
        .clientWidth = width(),
        .clientHeight = height(),
        .rule = rule,
        .bannerTop = Label4->y(),
        .nameFontHeight = nameFontHeight,
        .scoreFontHeight = widgets::FontHeight(slot.ScoreLabel),
    });
    slot.NameLabel->move(place.left, place.nameTop);
    slot.ScoreLabel->move(place.left, place.scoreTop);

    slot.PlusButton->setGeometry(place.left, place.buttonTop, place.buttonSide, place.buttonSide);
    widgets::SetFontPointSize(slot.PlusButton, place.buttonPointSize);
    AssignScoreHandler(slot.PlusButton, &TMainform1::addclick);

    slot.MinusButton->setGeometry(place.minusLeft, place.buttonTop, place.buttonSide, place.buttonSide);
    slot.MinusButton->setEnabled(score.value_or(0) > 0);
    widgets::SetFontPointSize(slot.MinusButton, place.buttonPointSize);
    AssignScoreHandler(slot.MinusButton, &TMainform1::subclick);

    slot.NameLabel->show();
    slot.ScoreLabel->show();
    slot.PlusButton->show();
    slot.MinusButton->show();
}

void TMainform1::Button4Click()
{
    Label3->hide();
    Panel4->setGeometry(rect());
    const bool fullLayout = !ScoreboardBuilt;
    if (fullLayout) {
        LayOutSlots(core::NameTopRule::Opening);
        ScoreboardBuilt = true;
    }
    // The copy follows the layout, so a full layout uses the banner's top of
    // the previous opening (or the designed one at the first).
    Label4->setFont(Label3->font());
    widgets::SetTextColour(Label4, widgets::TextColour(Label3));
    Label4->setText(Label3->text());
    Label4->move(Label3->pos());
    Label4->setVisible(companions_.settings->ShowBanner());
    Panel4->show();
    CoverDrawingView(true);
    // Said with the board in view, so the teacher sees who is on it.
    if (fullLayout && companions_.settings->ParticipantCount() > core::ScoreboardCapacity)
        services_.prompts->ShowMessage(OnlyFirstParticipantsShown);
}

void TMainform1::CoverDrawingView(bool covered)
{
    QWidget* const focused = focusWidget();
    const bool focusBehind = focused != nullptr && Panel4->isAncestorOf(focused) != covered;
    for (QWidget* control : std::initializer_list<QWidget*>{Panel1, Panel2, Button1, Button2, Button3, Button4})
        control->setVisible(!covered);
    QPushButton* const first = covered ? Button5 : Button1;
    if (focusBehind && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

void TMainform1::Button5Click()
{
    ShowColumnAtDrawStart();
    CoverDrawingView(false);
    Panel4->hide();
    // Shown even when switched off: the letter panel then lies over it.
    Label3->show();
}

void TMainform1::Button6Click()
{
    TSettingForm& settings = *companions_.settings;
    if (settings.ParticipantCount() >= core::ScoreboardCapacity)
        return;
    settings.AppendParticipant(Edit1->text());
    // The emptied field disables this button: pressed from the keyboard, the
    // focus goes to the field for the next name, not on to "Börja om".
    FocusDuringLock focus({Button6});
    Edit1->clear();
    focus.Release(Edit1);
    LayOutSlots(core::NameTopRule::Adding);
    MarkLeaders();
}

void TMainform1::Button7Click()
{
    if (!services_.prompts->Confirm(NewRoundQuestion))
        return;
    ScoreboardBuilt = false;
    Button4Click();
    companions_.letters->RefillPool();
}

void TMainform1::Edit1Change()
{
    name_field::FollowText(Edit1, Button6);
}

bool TMainform1::Edit1KeyPress(int key)
{
    return name_field::AddOnEnter(key, Edit1, [this] { Button6Click(); });
}
