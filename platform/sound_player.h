#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace platform {

class SoundFile;
class SoundOutput;

// Plays one WAV file at a time, by name, from a fixed folder.
//
// Open reads only the file's header, so a missing or unplayable file fails
// right there, with a message that names the file and says why (a
// PlatformError). Play starts the sound and returns at once: the sound is
// streamed to the sound server from a thread of its own, and nothing here
// ever waits on the server. The end of playback, or its being stopped by
// Close, is reported by Notify as a queued event on the UI thread: when the
// server has played the sound, and at the latest a short margin after the
// sound's length, whatever the server does (what it still holds then plays
// out; Close after the notice does not cut it off, a new Play does).
// Without a sound server the player behaves the same, silently: the
// notice comes after the sound's length. A server that was missing, died or
// was restarted is found again at the next Play.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // How long a play waits for a server that does not answer before it
    // gives the server up; the next play then connects anew.
    static constexpr std::chrono::milliseconds DefaultServerTimeout{3000};

    explicit SoundPlayer(const QDir& folder, QObject* parent = nullptr,
                         std::chrono::milliseconds serverTimeout = DefaultServerTimeout);
    ~SoundPlayer() override;

    QString FileName() const;
    void SetFileName(const QString& name);

    // Throws PlatformError when the file is missing or cannot be played.
    void Open();
    // Starts playing the open sound from its start; does nothing when nothing is open.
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
    void StartOutput();
    void TakeReports();
    void PlaySilently();
    void Finish();
    void PostNotice();

    QDir folder_;
    QString fileName_;
    bool enabled_ = true;
    std::chrono::milliseconds serverTimeout_;

    std::shared_ptr<SoundFile> sound_;
    bool playing_ = false;
    // Counts Play calls, so that a report about an earlier play cannot end a later one.
    std::uint64_t play_ = 0;
    QElapsedTimer clock_;  // since the sound began, or since Play while the server is silent
    QTimer endTimer_;

    std::unique_ptr<SoundOutput> output_;  // made at the first Play
    QSocketNotifier* reports_ = nullptr;
};

}  // namespace platform
