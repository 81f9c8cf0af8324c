#include "forms/main.h"

#include "core/draw.h"
#include "core/layout.h"
#include "files/files.h"
#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/name_field.h"
#include "os/failure.h"
#include "platform/bounded_call.h"
#include "platform/handlers.h"
#include "platform/pacer.h"
#include "platform/prompts.h"
#include "platform/random_source.h"
#include "platform/sound_file.h"
#include "widgets/anchors.h"
#include "widgets/auto_size_label.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <mutex>
#include <optional>

// Zero when the program starts: ResetMainModule alone sets them back.
int BlinkTicks;
int CountdownTicks;
bool CountdownRunning;
bool AboutPending;
bool ScoreboardBuilt;
std::array<TParticipantSlot, SlotCount> ParticipantSlots;

void ResetMainModule()
{
    BlinkTicks = 0;
    CountdownTicks = 0;
    CountdownRunning = false;
    AboutPending = false;
    ScoreboardBuilt = false;
    ParticipantSlots = {};
}

namespace {
constexpr int DesignedTimerIntervalMs = 500;
constexpr int MinimumOuterWidth = 640;
constexpr int MinimumOuterHeight = 480;

// The first plays at the end of the thinking time until the teacher chooses another.
const QStringList EndSounds = {QStringLiteral("SLUT0.wav"), QStringLiteral("SLUT1.wav"), QStringLiteral("SLUT2.wav"),
                               QStringLiteral("SLUT3.wav")};

// How long start-up waits, for all four together, on the sounds' folder: a
// school share that stopped answering must not keep the window from coming up.
constexpr std::chrono::milliseconds EndSoundCheckBound{2000};

// "a, b och c"
QString Listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.begin(), items.end() - 1).join(QStringLiteral(", ")) + QStringLiteral(" och ") +
           items.last();
}

QString MissingFileMessage(const QString& name, const QList<QDir>& folders)
{
    QStringList paths;
    for (const QDir& folder : folders)
        paths.append(QDir::toNativeSeparators(folder.absolutePath()));
    return QStringLiteral("Filen %1 saknas! Programmet letade i %2.").arg(name, Listed(paths));
}

QString NoAnswerMessage(const QStringList& names)
{
    return QStringLiteral("Mappen med ljuden svarade inte i tid, så %1 kan inte användas nu.").arg(Listed(names));
}

// What start-up learns of the end sounds.
struct EndSoundFindings {
    qsizetype answered = 0;  // how many of the sounds have been looked for, in order
    std::array<bool, 4> present{};
    QString firstUnplayable;  // why the first sound will not play, when it will not
};

// The first of the folders that holds the named file.
std::optional<QDir> FolderHolding(const QList<QDir>& folders, const QString& name)
{
    for (const QDir& folder : folders) {
        if (files::FileExists(folder, name))
            return folder;
    }
    return std::nullopt;
}

// Looks for the sounds in order on a thread of its own, and reads the first
// one's header, for the bound at most; what has not answered by then counts
// as unanswered.
EndSoundFindings LookForEndSounds(const QList<QDir>& folders)
{
    struct Shared {
        std::mutex mutex;
        EndSoundFindings findings;
    };
    const auto shared = std::make_shared<Shared>();
    platform::FinishesWithin(EndSoundCheckBound, [shared, folders] {
        for (qsizetype i = 0; i < EndSounds.size(); ++i) {
            const QString& name = EndSounds[i];
            const std::optional<QDir> folder = FolderHolding(folders, name);
            const bool present = folder.has_value();
            QString unplayable;
            if (i == 0 && present) {
                try {
                    platform::SoundFile::Open(folder->filePath(name), name);
                } catch (const os::Failure& failure) {
                    unplayable = failure.text();
                }
            }
            const std::lock_guard lock(shared->mutex);
            shared->findings.present[std::size_t(i)] = present;
            if (i == 0)
                shared->findings.firstUnplayable = unplayable;
            shared->findings.answered = i + 1;
        }
    });
    const std::lock_guard lock(shared->mutex);
    return shared->findings;
}
}  // namespace

TMainform1::TMainform1(const platform::Services& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      Timer1(DesignedTimerIntervalMs, this),
      blinktimer(DesignedTimerIntervalMs, this),
      PlayEndSound(services.soundFolders, this)
{
    widgets::BuildFromDesign(this, [this] { setupUi(this); });
    new widgets::Anchors(this);
    ConnectHandlers();
    FormCreate();
}

TMainform1::~TMainform1() = default;

void TMainform1::ConnectHandlers()
{
    const platform::Handlers on(this, *services_.prompts);
    on(Button1, &QPushButton::clicked, &TMainform1::Button1Click);
    on(Button2, &QPushButton::clicked, &TMainform1::Button2Click);
    on(Button3, &QPushButton::clicked, &TMainform1::Button3Click);
    on(Button4, &QPushButton::clicked, &TMainform1::Button4Click);
    on(Button5, &QPushButton::clicked, &TMainform1::Button5Click);
    on(Button6, &QPushButton::clicked, &TMainform1::Button6Click);
    on(Button7, &QPushButton::clicked, &TMainform1::Button7Click);
    on(Edit1, &QLineEdit::textChanged, &TMainform1::Edit1Change);
    name_field::HandKeys(Edit1, *services_.prompts, [this](int key) { return Edit1KeyPress(key); });
    on(&Timer1, &platform::Timer::Tick, &TMainform1::Timer1Timer);
    on(&blinktimer, &platform::Timer::Tick, &TMainform1::blinktimerTimer);
    on(&PlayEndSound, &platform::SoundPlayer::Unplayable, [this] { PlayEndSound.RaiseUnplayable(); });
}

void TMainform1::FormCreate()
{
    // Restored, the window sits centred on the screen; moving it first keeps
    // the request to be shown maximised.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(windowState() | Qt::WindowMaximized);
    FindEndSounds();
    CreateParticipantSlots();
    // The About box comes up once, at the blink timer's first tick.
    AboutPending = true;
    blinktimer.SetEnabled(true);
}

void TMainform1::FindEndSounds()
{
    const EndSoundFindings findings = LookForEndSounds(services_.soundFolders);
    // The first sound plays at every end while the teacher has chosen no other.
    if (findings.answered > 0 && findings.present[0]) {
        PlayEndSound.SetFileName(EndSounds[0]);
        PlayEndSound.Open();
    } else {
        PlayEndSound.SetEnabled(false);
    }
    for (qsizetype i = 0; i < findings.answered; ++i) {
        if (!findings.present[std::size_t(i)])
            services_.prompts->ShowMessage(MissingFileMessage(EndSounds[i], services_.soundFolders));
        // A file that is there but will not play is reported; start-up goes on
        // and the end sound stays switched on, since another choice may still work.
        else if (i == 0 && !findings.firstUnplayable.isEmpty())
            services_.prompts->ShowMessage(findings.firstUnplayable);
    }
    if (findings.answered < EndSounds.size())
        services_.prompts->ShowMessage(NoAnswerMessage(EndSounds.mid(findings.answered)));
}

void TMainform1::Delay(int msecs)
{
    services_.pacer->Wait(msecs);
}

void TMainform1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    if (event->type() == QEvent::WindowStateChange)
        KeepOuterSizeAtLeastMinimum();
}

void TMainform1::FormActivate()
{
    // Setting the interval it already has leaves a running countdown undisturbed.
    SetChosenTickInterval();
}

void TMainform1::SetChosenTickInterval()
{
    Timer1.SetInterval(core::TickIntervalForChoice(companions_.settings->ThinkingTimeChoice()));
}

void TMainform1::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    // Showing resizes the window twice before anything is painted (to its
    // designed size, then to the minimum), and each resize scales the letter
    // and the warning. They are measured once, for the size the window shows
    // at, and centred again with the sizes they took.
    {
        const widgets::DeferredLabelSizing sizeOnceShown(this);
        QWidget::setVisible(true);
    }
    FormResize();
}

void TMainform1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    KeepOuterSizeAtLeastMinimum();
}

// The limit is for the outer size, and the frame is known only once the
// window manager has framed the window, some time after it is shown; each
// move or resize may bring it. A limit set while the frame is not yet known
// counts too little of it and makes the restored window taller than designed
// for good, so it is set only while the window is restored: a maximised or
// full-screen window is larger than the limit anyway.
void TMainform1::KeepOuterSizeAtLeastMinimum()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize least(MinimumOuterWidth - frame.width(), MinimumOuterHeight - frame.height());
    setMinimumSize(least);
    // Not every platform keeps to the limit when it restores the window.
    if (width() < least.width() || height() < least.height())
        resize(size().expandedTo(least));
}

void TMainform1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    KeepOuterSizeAtLeastMinimum();
}

void TMainform1::resizeEvent(QResizeEvent* event)
{
    // The anchors have already placed the anchored controls by now.
    QWidget::resizeEvent(event);
    FormResize();
    KeepOuterSizeAtLeastMinimum();
}

void TMainform1::FormResize()
{
    const int outerHeight = frameGeometry().height();
    widgets::SetFontPointSize(Label1, core::LetterPointSize(outerHeight));
    widgets::SetFontPointSize(Label2, core::WarningPointSize(outerHeight));
    Label1->move(core::CentredOffset(Panel1->width(), Label1->width()), Label1->y());
    Label2->move(core::CentredOffset(Panel1->width(), Label2->width()),
                 core::CentredOffset(Panel1->height(), Label2->height()));
}

void TMainform1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TMainform1::FormClose()
{
    FreeParticipantSlots();
}

void TMainform1::Button2Click()
{
    if (services_.prompts->Confirm(QStringLiteral("Vill du sluta nu?")))
        close();
}

void TMainform1::Button1Click()
{
    Timer1.SetEnabled(false);
    if (CountdownRunning) {
        CutCountdownShort();
        return;
    }
    if (!EnsureLettersToDraw())
        return;
    DrawLetter();
}

bool TMainform1::EnsureLettersToDraw()
{
    // The selection may have been left empty through the letter dialog's frame;
    // a draw from an empty pool would never end.
    TBokstav& letters = *companions_.letters;
    if (letters.Pool().CountPoolLetters() == 0)
        letters.RefillPool();
    if (letters.Pool().CountPoolLetters() > 0)
        return true;
    services_.prompts->ShowMessage(
        QStringLiteral("Det finns inga bokstäver att slumpa. Välj bokstäver under Inställningar, Bokstavsurval."));
    return false;
}

void TMainform1::DrawLetter()
{
    platform::RandomSource& random = *services_.random;
    TBokstav& letters = *companions_.letters;
    const core::LetterPool& pool = letters.Pool();
    SetChosenTickInterval();
    drawFocus_ = FocusDuringLock({Button3, Button4, Button1});
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    Button1->setEnabled(false);
    random.ReseedFromClock();
    ShowColumnAtDrawStart();
    Panel3->show();
    const int steps = core::DrawStepCount(random.Below(core::DrawStepChoices));
    const int barStep = core::DrawBarStep(Panel2->height(), Panel3->height(), steps);
    const auto uniformBelow = [&random](int n) { return random.Below(n); };
    int drawnIndex = 0;
    for (int step = 0; step < steps; ++step) {
        drawnIndex = pool.PickPoolIndex(uniformBelow);
        Label1->setText(QString(QChar(pool.entry(drawnIndex))));
        Label1->move(core::CentredOffset(Panel1->width(), Label1->width()), Label1->y());
        Panel3->move(Panel3->x(), Panel3->y() + barStep);
        Delay(core::DrawStepPauseMs);
    }
    widgets::SetPanelColour(Panel2, widgets::colour::LightGreen);
    letters.EmptyPoolEntry(drawnIndex);
    if (pool.CountPoolLetters() < core::RefillBelow)
        letters.RefillPool();
    StartCountdown();
}

void TMainform1::ShowColumnAtDrawStart()
{
    Panel3->setGeometry(Panel3->x(), 0, Panel3->width(), core::DrawBlockHeight);
    widgets::SetPanelColour(Panel3, widgets::colour::Green);
    widgets::SetPanelColour(Panel2, widgets::colour::White);
}

void TMainform1::StartCountdown()
{
    widgets::SetPanelColour(Panel3, widgets::colour::Red);
    Panel3->setGeometry(Panel3->x(), 0, Panel3->width(), 0);
    Panel3->show();
    CountdownTicks = 0;
    CountdownRunning = true;
    Button1->setText(QStringLiteral("Döda tiden"));
    Button1->setEnabled(true);
    // "Slumpa" pressed from the keyboard: the next key press is "Döda tiden".
    drawFocus_.GiveBack();
    announcer_.Announce(Label1->text());
    Timer1.SetEnabled(true);
}

void TMainform1::CutCountdownShort()
{
    CountdownTicks = core::CountdownTicksInAll;
    Timer1.SetInterval(core::CutShortIntervalMs);
    Timer1.SetEnabled(true);
}

bool TMainform1::HasParticipants() const
{
    return companions_.settings->ParticipantCount() > 0;
}
