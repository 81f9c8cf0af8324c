#pragma once

#include "ui_main.h"

#include "core/scoreboard.h"
#include "forms/focus_during_lock.h"
#include "platform/services.h"
#include "platform/sound_player.h"
#include "platform/timer.h"
#include "widgets/announcer.h"
#include "widgets/elided_line.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QPushButton;
class TForm2;
class TSettingForm;
class TBokstav;

// One participant's controls on the scoreboard; the record owns nothing.
struct TParticipantSlot {
    QPointer<QLabel> NameLabel;
    QPointer<QLabel> ScoreLabel;
    QPointer<QPushButton> PlusButton;
    QPointer<QPushButton> MinusButton;
};

inline constexpr int SlotCount = 40;

// Module state of the main window, zero when the program starts:
// ProgramWindows calls ResetMainModule before it builds the windows, and
// FormCreate then takes its designed start-up steps.
extern int BlinkTicks;
extern int CountdownTicks;
extern bool CountdownRunning;
extern bool AboutPending;
extern bool ScoreboardBuilt;
// Slot k (1 to 40) is ParticipantSlots[k - 1].
extern std::array<TParticipantSlot, SlotCount> ParticipantSlots;

void ResetMainModule();

// The main window: the drawn letter, the time column, the four commands and,
// when asked for, the scoreboard laid over everything.
class TMainform1 : public QWidget, private Ui::TMainform1 {
    Q_OBJECT
public:
    // The windows created after this one, which its handlers use.
    struct Companions {
        TForm2* about = nullptr;
        TSettingForm* settings = nullptr;
        TBokstav* letters = nullptr;
    };

    explicit TMainform1(const platform::Services& services, QWidget* parent = nullptr);
    ~TMainform1() override;

    void SetCompanions(const Companions& companions) { companions_ = companions; }

    platform::Timer& Timer1Component() { return Timer1; }
    platform::Timer& BlinkTimerComponent() { return blinktimer; }
    platform::SoundPlayer& PlayEndSoundComponent() { return PlayEndSound; }

    // The pacing wait: handles events until msecs have passed.
    void Delay(int msecs);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // main.cpp: start-up, activation, resizing, closing, exit and the draw.
    void FormCreate();
    void FormActivate();
    void FormResize();
    void FormClose();
    void ConnectHandlers();
    void KeepOuterSizeAtLeastMinimum();

    // Start-up's check of the end-sound files.
    void FindEndSounds();

    // Timer1's interval for the thinking time the settings dialog holds now.
    void SetChosenTickInterval();

    // "Slumpa" / "Döda tiden".
    void Button1Click();
    bool EnsureLettersToDraw();
    void DrawLetter();
    // The time column as a draw starts it: a green block at the top of a white column.
    void ShowColumnAtDrawStart();
    void StartCountdown();
    void CutCountdownShort();
    void Button2Click();

    // main_countdown.cpp: the thinking time, its end and the blinking warning.
    void Timer1Timer();
    void EndCountdown();
    void PlayChosenEndSound();
    void blinktimerTimer();

    // main_banner.cpp: the hand-off to the settings and the category banner.
    void Button3Click();
    void LayOutBanner();

    // main_scoreboard.cpp: the participant slots, scoring and the scoreboard view.
    void CreateParticipantSlots();
    void FreeParticipantSlots();
    void addclick(QPushButton* sender);
    void subclick(QPushButton* sender);
    void MarkLeaders();
    // How many slots the passes and layouts cover: one per participant, at most 40.
    int SlotsInUse() const;
    // Places slots 1 to N, giving "0" to participants from firstNew on, and
    // hides the slots beyond N.
    void LayOutSlots(core::NameTopRule rule);
    std::vector<core::BoardEntry> Board() const;
    void PlaceSlot(int participant, const core::GridShape& grid, core::NameTopRule rule, std::optional<int> score,
                   const widgets::FittedLine& nameLine);
    void AssignScoreHandler(QPushButton* button, void (TMainform1::*handler)(QPushButton*));
    void Button4Click();
    // The scoreboard lies over the drawing view. Out of sight, the drawing
    // view is out of reach as well: hidden, its commands take no keyboard
    // focus and screen readers do not offer them. A focus left behind moves
    // to the first command of the view in front.
    void CoverDrawingView(bool covered);
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Edit1Change();
    // Gives true when the key is swallowed.
    bool Edit1KeyPress(int key);

    bool HasParticipants() const;

    // main_keyboard.cpp: Enter on a command, full screen and the presenter's "next".
    bool DrawingViewInFront() const;
    void ToggleFullScreen();
    void PresentNext();

    platform::Services services_;
    Companions companions_;
    platform::Timer Timer1;
    platform::Timer blinktimer;
    platform::SoundPlayer PlayEndSound;
    // The command that had the keyboard focus when a draw locked it.
    FocusDuringLock drawFocus_;
    // The drawn letter and the end warning, told to a screen reader.
    widgets::Announcer announcer_{*this};
};
