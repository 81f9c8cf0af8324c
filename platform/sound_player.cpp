#include "platform/sound_player.h"

#include "platform/failure.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace platform {

namespace {

// Beyond 7.1 there is no standard speaker layout to hand to the audio system.
constexpr int kMaxChannels = 8;
// The highest rate PulseAudio accepts; anything above it is a damaged header.
constexpr int kMaxSampleRate = 384000;
constexpr sf_count_t kChunkFrames = 4096;

struct Decoded {
    QByteArray pcm;  // interleaved native-endian 16-bit samples
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;
};

Decoded Decode(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        throw PlatformError(QString::fromLocal8Bit(sf_strerror(nullptr)));
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, &sf_close);

    if (info.channels < 1 || info.channels > kMaxChannels)
        throw PlatformError(QStringLiteral("The sound has %1 channels; at most %2 can be played.")
                                .arg(info.channels)
                                .arg(kMaxChannels));
    if (info.samplerate < 1 || info.samplerate > kMaxSampleRate)
        throw PlatformError(
            QStringLiteral("The sound's sample rate (%1 Hz) cannot be played.").arg(info.samplerate));

    // Read until the library stops giving frames rather than trusting the
    // header's count: a damaged file may claim far more than it holds.
    Decoded sound{QByteArray(), info.samplerate, info.channels, 0};
    const qsizetype frameBytes = qsizetype(sizeof(short)) * info.channels;
    for (;;) {
        const qsizetype used = sound.pcm.size();
        sound.pcm.resize(used + kChunkFrames * frameBytes);
        const sf_count_t got =
            sf_readf_short(file, reinterpret_cast<short*>(sound.pcm.data() + used), kChunkFrames);
        sound.pcm.resize(used + std::max<sf_count_t>(got, 0) * frameBytes);
        if (got <= 0)
            break;
        sound.frames += got;
    }
    if (sound.frames == 0)
        throw PlatformError(QStringLiteral("The sound file contains no sound."));
    sound.pcm.squeeze();
    return sound;
}

}  // namespace

// The open sound and, while it plays, its audio sink. The end timer ends the
// playback: after the sink's last buffered samples, or, without a working
// output, after the sound's length.
class SoundPlayer::Playback {
public:
    explicit Playback(Decoded decoded) : sound(std::move(decoded))
    {
        format.setSampleRate(sound.sampleRate);
        format.setChannelCount(sound.channels);
        format.setChannelConfig(QAudioFormat::defaultChannelConfigForChannelCount(sound.channels));
        format.setSampleFormat(QAudioFormat::Int16);
        lengthMs = int(std::min<qint64>(sound.frames * 1000 / sound.sampleRate, INT_MAX));
        endTimer.setSingleShot(true);
        endTimer.setTimerType(Qt::PreciseTimer);
    }

    Decoded sound;
    QAudioFormat format;
    int lengthMs = 0;

    bool playing = false;
    // Counts Play calls, so that a state change queued by an earlier sink
    // cannot end a later playback.
    quint64 run = 0;
    QElapsedTimer clock;
    QAudioSink* sink = nullptr;  // owns source; released with deleteLater, never deleted here
    QBuffer* source = nullptr;
    QTimer endTimer;
};

SoundPlayer::SoundPlayer(const QDir& folder, QObject* parent) : QObject(parent), folder_(folder) {}

// Notices still queued die with the object, so none arrives after this.
SoundPlayer::~SoundPlayer()
{
    if (playback_)
        ReleaseSink();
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
    auto opened = std::make_unique<Playback>(Decode(folder_.filePath(fileName_)));
    connect(&opened->endTimer, &QTimer::timeout, this, &SoundPlayer::Finish);
    playback_ = std::move(opened);
}

void SoundPlayer::Play()
{
    if (!playback_)
        return;
    ReleaseSink();
    playback_->endTimer.stop();
    playback_->playing = true;
    ++playback_->run;
    playback_->clock.start();
    StartSink();
}

void SoundPlayer::Close()
{
    if (!playback_)
        return;
    const bool wasPlaying = playback_->playing;
    ReleaseSink();
    playback_.reset();
    if (wasPlaying)
        PostNotice();
}

bool SoundPlayer::IsOpen() const
{
    return playback_ != nullptr;
}

bool SoundPlayer::IsPlaying() const
{
    return playback_ && playback_->playing;
}

void SoundPlayer::StartSink()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (QMediaDevices::audioOutputs().isEmpty() || device.isNull()) {
        PlaySilently();
        return;
    }

    Playback& p = *playback_;
    // No parent, and only ever deleteLater: the sink's destructor processes
    // events, which must not happen inside Close or our own destructor.
    p.sink = new QAudioSink(device, p.format);
    p.source = new QBuffer(p.sink);
    p.source->setData(p.sound.pcm);  // shared, not copied
    p.source->open(QIODevice::ReadOnly);

    // PulseAudio may report from its own thread; the connection then queues.
    connect(p.sink, &QAudioSink::stateChanged, this, [this, run = p.run](QAudio::State state) {
        if (!playback_ || !playback_->playing || playback_->run != run || !playback_->sink)
            return;
        // Idle also means a passing underrun; only after the last byte is it the end.
        if (state == QAudio::IdleState && playback_->source->atEnd())
            WaitForTail();
        else if (state == QAudio::StoppedState && playback_->sink->error() != QAudio::NoError)
            PlaySilently();
    });

    QAudioSink* started = p.sink;
    started->start(p.source);
    // A failure inside start may already have been handled by the slot above.
    if (p.sink == started && (started->error() != QAudio::NoError || started->state() == QAudio::StoppedState))
        PlaySilently();
}

// Without a working output the sound "plays" for its length (what is left
// of it, when the output failed midway), so the notice comes as it would.
void SoundPlayer::PlaySilently()
{
    ReleaseSink();
    const qint64 left = playback_->lengthMs - playback_->clock.elapsed();
    playback_->endTimer.start(int(std::max<qint64>(left, 0)));
}

// The sink goes idle when it has taken the last byte, with up to a buffer's
// worth still to be heard; stopping it now would cut that tail off.
void SoundPlayer::WaitForTail()
{
    const qint64 heardMs = playback_->sink->processedUSecs() / 1000;
    playback_->endTimer.start(int(std::clamp<qint64>(playback_->lengthMs - heardMs, 0, playback_->lengthMs)));
}

void SoundPlayer::Finish()
{
    if (!playback_ || !playback_->playing)
        return;
    playback_->playing = false;
    playback_->endTimer.stop();
    ReleaseSink();
    PostNotice();
}

// Safe from inside the sink's own signals: the sink is only stopped here and
// deleted later, together with the buffer it reads.
void SoundPlayer::ReleaseSink()
{
    Playback& p = *playback_;
    if (!p.sink)
        return;
    p.sink->disconnect(this);
    p.sink->stop();
    p.sink->deleteLater();
    p.sink = nullptr;
    p.source = nullptr;
}

// Always queued: a listener may Close or Play again from its handler, and
// must not do so from inside Close or the sink's signals.
void SoundPlayer::PostNotice()
{
    QMetaObject::invokeMethod(this, &SoundPlayer::Notify, Qt::QueuedConnection);
}

}  // namespace platform
