#include "platform/sound_player.h"

#include "os/failure.h"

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
constexpr std::chrono::milliseconds EndMargin{60};

int Ms(std::chrono::milliseconds duration)
{
    return int(std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, INT_MAX));
}

QString NoAnswerMessage(const QString& name)
{
    return QStringLiteral("Ljudet %1 kan inte spelas: mappen svarar inte.").arg(name);
}

}  // namespace

SoundPlayer::SoundPlayer(const QDir& folder, QObject* parent, std::chrono::milliseconds serverTimeout)
    : SoundPlayer(QList<QDir>{folder}, parent, serverTimeout)
{
}

SoundPlayer::SoundPlayer(const QList<QDir>& folders, QObject* parent, std::chrono::milliseconds serverTimeout)
    : QObject(parent), folders_(folders), serverTimeout_(serverTimeout)
{
    endTimer_.setSingleShot(true);
    endTimer_.setTimerType(Qt::PreciseTimer);
    connect(&endTimer_, &QTimer::timeout, this, &SoundPlayer::TimeUp);
}

// Notices still queued die with the object, so none arrives after this.
SoundPlayer::~SoundPlayer()
{
    delete reports_;  // before the descriptor it watches can close
    output_.reset();  // stops the sound; never waits for a thread held up by its folder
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
    openName_ = fileName_;
}

void SoundPlayer::Play()
{
    if (!IsOpen())
        return;
    if (playing_ && output_)
        output_->Stop();
    ++playId_;
    playing_ = true;
    opened_ = false;
    started_ = false;
    // Until the file has opened, the server time-out bounds the wait for it.
    endTimer_.start(Ms(serverTimeout_));
    StartOutput();
    QStringList paths;
    for (const QDir& folder : folders_)
        paths.append(folder.filePath(openName_));
    if (output_)
        output_->Play(playId_, paths, openName_);
    else
        Finish();  // no thread to open the file on: the play ends at once, silently
}

void SoundPlayer::Close()
{
    if (!IsOpen())
        return;
    if (playing_ && output_)
        output_->Stop();
    Finish();
    openName_.clear();
}

bool SoundPlayer::IsOpen() const
{
    return !openName_.isEmpty();
}

bool SoundPlayer::IsPlaying() const
{
    return playing_;
}

void SoundPlayer::RaiseUnplayable() const
{
    throw os::Failure(unplayable_);
}

void SoundPlayer::StartOutput()
{
    if (output_)
        return;
    try {
        output_ = std::make_unique<SoundOutput>(QCoreApplication::applicationName().toStdString(), serverTimeout_);
    } catch (const std::exception&) {
        return;  // no thread to be had
    }
    reports_ = new QSocketNotifier(output_->ReportsReady(), QSocketNotifier::Read, this);
    connect(reports_, &QSocketNotifier::activated, this, &SoundPlayer::TakeReports);
}

void SoundPlayer::TakeReports()
{
    for (const SoundOutput::Report& report : output_->TakeReports()) {
        if (playing_ && report.playId == playId_)
            OnReport(report);
    }
}

void SoundPlayer::OnReport(const SoundOutput::Report& report)
{
    switch (report.event) {
    case SoundOutput::Event::Opened:
        // Until the server has taken the sound, its length and the margin
        // bound the wait, so that a silent server cannot hold the notice back.
        opened_ = true;
        length_ = report.length;
        clock_.start();
        endTimer_.start(Ms(length_ + EndMargin));
        break;
    case SoundOutput::Event::Unplayable:
        unplayable_ = report.message;
        Finish();
        emit Unplayable();
        break;
    case SoundOutput::Event::Started:
        started_ = true;
        clock_.start();
        endTimer_.start(Ms(length_ + EndMargin));
        break;
    case SoundOutput::Event::Ended: Finish(); break;
    case SoundOutput::Event::Silent: PlaySilently(); break;
    }
}

// The notice's time has come before the output reported the end.
void SoundPlayer::TimeUp()
{
    if (!playing_)
        return;
    if (!opened_) {
        // The file's folder has not answered within the time-out.
        output_->Stop();
        unplayable_ = NoAnswerMessage(openName_);
        Finish();
        emit Unplayable();
        return;
    }
    // A sound the server has not begun by now would be heard late, after
    // its notice: it goes. One that has begun plays out what the server holds.
    if (!started_)
        output_->Stop();
    Finish();
}

// Without a server to play it, the sound "plays" for its length (what is
// left of it, when the server went midway), so the notice comes as it would.
void SoundPlayer::PlaySilently()
{
    endTimer_.start(Ms(length_ - std::chrono::milliseconds(clock_.elapsed())));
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
