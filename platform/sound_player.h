#pragma once

#include <QDir>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// Plays one WAV file at a time, by name, from a fixed folder.
//
// Open decodes the whole file at once, so a missing or unplayable file fails
// right there with the sound library's own text (a PlatformError). Play
// starts the sound and returns at once. The end of playback, or its being
// stopped by Close, is reported by Notify as a queued event on the UI thread.
// On a machine without any audio output the player behaves the same, silently:
// the notice comes after the sound's length.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(const QDir& folder, QObject* parent = nullptr);
    ~SoundPlayer() override;

    QString FileName() const;
    void SetFileName(const QString& name);

    // Throws PlatformError when the file is missing or cannot be played.
    void Open();
    // Starts playing the open sound; does nothing when nothing is open.
    void Play();
    // Stops and releases the sound; does nothing when nothing is open.
    void Close();

    bool IsOpen() const;
    bool IsPlaying() const;

    // The enabled flag: an on/off switch that the owner reads; the player itself ignores it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

signals:
    void Notify();

private:
    class Playback;

    void StartSink();
    void PlaySilently();
    void WaitForTail();
    void Finish();
    void ReleaseSink();
    void PostNotice();

    QDir folder_;
    QString fileName_;
    bool enabled_ = true;
    std::unique_ptr<Playback> playback_;
};

}  // namespace platform
