// The scoreboard: participant slots, scoring and the scoreboard view.
#include "forms/main.h"

#include "forms/Letters.h"
#include "forms/Settings.h"

#include <QPushButton>

void TMainform1::CreateParticipantSlots()
{
    for (TParticipantSlot& slot : ParticipantSlots) {
        slot.NameLabel = new QLabel(Panel4);
        slot.NameLabel->hide();
        slot.ScoreLabel = new QLabel(Panel4);
        slot.ScoreLabel->hide();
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

void TMainform1::addclick(QPushButton* /*sender*/) {}
void TMainform1::subclick(QPushButton* /*sender*/) {}
void TMainform1::MarkLeaders() {}
void TMainform1::Button4Click() {}
void TMainform1::Button5Click() {}
void TMainform1::Button6Click() {}
void TMainform1::Button7Click() {}
void TMainform1::Edit1Change() {}
bool TMainform1::Edit1KeyPress(int /*key*/) { return false; }
