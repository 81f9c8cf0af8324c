// The thinking-time countdown, its end signal and the blinking warning.
#include "forms/main.h"

#include "core/draw.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "widgets/owned_window.h"

namespace {
constexpr int BlinkTicksInAll = 20;
}  // namespace

void TMainform1::Timer1Timer()
{
    ++CountdownTicks;
    // The column's height is read at every tick, so the bar follows a resize.
    Panel3->setGeometry(Panel3->x(), 0, Panel3->width(), core::CountdownBarHeight(Panel2->height(), CountdownTicks));
    if (CountdownTicks < core::CountdownTicksInAll)
        return;
    EndCountdown();
}

void TMainform1::EndCountdown()
{
    Timer1.SetEnabled(false);
    // Enabling a running blink timer changes nothing, so an end during a
    // blinking does not restart it.
    blinktimer.SetEnabled(true);
    CountdownRunning = false;
    Button3->setEnabled(true);
    Button4->setEnabled(HasParticipants());
    Button1->setText(QStringLiteral("Slumpa"));
    drawFocus_.Release(Button1);
    announcer_.Announce(Label2->text());
    PlayChosenEndSound();
}

void TMainform1::PlayChosenEndSound()
{
    // Switched off for the whole run when the first sound was missing at start-up.
    if (!PlayEndSound.Enabled())
        return;
    const TSettingForm& settings = *companions_.settings;
    if (!settings.EndSoundWanted())
        return;
    PlayEndSound.Close();
    if (const auto file = settings.ChosenEndSoundFile())
        PlayEndSound.SetFileName(*file);
    PlayEndSound.Open();
    // A sound that cannot be played is reported once the end is complete: the blinking runs.
    PlayEndSound.Play();
}

void TMainform1::blinktimerTimer()
{
    if (AboutPending) {
        blinktimer.SetEnabled(false);
        AboutPending = false;
        widgets::BelongTo(*companions_.about, *this);
        companions_.about->show();
        return;
    }
    ++BlinkTicks;
    Label2->setVisible(BlinkTicks % 2 != 0);
    if (BlinkTicks >= BlinkTicksInAll) {
        blinktimer.SetEnabled(false);
        BlinkTicks = 0;
    }
}
