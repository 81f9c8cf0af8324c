#include "platform/sound_player.h"

#include "platform/sound_file.h"
#include "platform/sound_output.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <exception>

namespace platform {

namespace {

// How long after its length, counted from when the server took it, a sound
// ends at the latest. The server's own report of the end comes earlier on an
// ordinary output; a null sink, which renders in blocks of up to two seconds
// while idle, or a slow Bluetooth output reports it later, and the notice
// does not wait for that: what the server still holds plays out.
constexpr std::chrono::milliseconds kEndMargin{60};

int Ms(std::chrono::milliseconds duration)
{
    return int(std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, INT_MAX));
}

}  // namespace

SoundPlayer::SoundPlayer(const QDir& folder, QObject* parent, std::chrono::milliseconds serverTimeout)
    : QObject(parent), folder_(folder), serverTimeout_(serverTimeout)
{
    endTimer_.setSingleShot(true);
    endTimer_.setTimerType(Qt::PreciseTimer);
    connect(&endTimer_, &QTimer::timeout, this, &SoundPlayer::Finish);
}

// Notices still queued die with the object, so none arrives after this.
SoundPlayer::~SoundPlayer()
{
    delete reports_;  // before the descriptor it watches closes
    output_.reset();  // stops the sound and ends the output's thread
}

QString SoundPlayer::FileName() const
{
    return fileName_;
}

void SoundPlayer::SetFileName(const QString& name)
{
    fileName_ = name;
}

void SoundPlayer::Open()
{
    Close();
    sound_ = SoundFile::Open(folder_.filePath(fileName_), fileName_);
}

void SoundPlayer::Play()
{
    if (!sound_)
        return;
    ++play_;
    playing_ = true;
    clock_.start();
    // Until the server has taken the sound, its length and the margin bound
    // the wait, so that a silent server cannot hold the notice back.
    endTimer_.start(Ms(sound_->Length() + kEndMargin));
    StartOutput();
    if (output_)
        output_->Play(play_, sound_);
    else
        PlaySilently();
}

void SoundPlayer::Close()
{
    if (!sound_)
        return;
    if (playing_ && output_)
        output_->Stop();
    Finish();
    sound_.reset();
}

bool SoundPlayer::IsOpen() const
{
    return sound_ != nullptr;
}

bool SoundPlayer::IsPlaying() const
{
    return playing_;
}

void SoundPlayer::StartOutput()
{
    if (output_)
        return;
    try {
        output_ = std::make_unique<SoundOutput>(QCoreApplication::applicationName().toStdString(), serverTimeout_);
    } catch (const std::exception&) {
        return;  // no thread to be had: the sounds play silently
    }
    reports_ = new QSocketNotifier(output_->ReportsReady(), QSocketNotifier::Read, this);
    connect(reports_, &QSocketNotifier::activated, this, &SoundPlayer::TakeReports);
}

void SoundPlayer::TakeReports()
{
    for (const SoundOutput::Report& report : output_->TakeReports()) {
        if (!playing_ || report.play != play_)
            continue;
        switch (report.event) {
        case SoundOutput::Event::Started:
            clock_.start();
            endTimer_.start(Ms(sound_->Length() + kEndMargin));
            break;
        case SoundOutput::Event::Ended: Finish(); break;
        case SoundOutput::Event::Unheard: PlaySilently(); break;
        }
    }
}

// Without a server to play it, the sound "plays" for its length (what is
// left of it, when the server went midway), so the notice comes as it would.
void SoundPlayer::PlaySilently()
{
    endTimer_.start(Ms(sound_->Length() - std::chrono::milliseconds(clock_.elapsed())));
}

void SoundPlayer::Finish()
{
    if (!playing_)
        return;
    playing_ = false;
    endTimer_.stop();
    PostNotice();
}

// Always queued: a listener may Close or Play again from its handler, and
// must not do so from inside Close.
void SoundPlayer::PostNotice()
{
    QMetaObject::invokeMethod(this, &SoundPlayer::Notify, Qt::QueuedConnection);
}

}  // namespace platform
