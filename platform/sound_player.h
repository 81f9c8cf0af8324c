#pragma once

#include "platform/sound_output.h"

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace platform {

// Plays one WAV file at a time, by name, from the first of its folders that
// holds a file of that name.
//
// Nothing here touches the file or waits on the sound server: Play hands the
// file's name to the sound output's own thread, which opens it, reads its
// header and streams it to the server, so that a folder on a share that
// answers slowly or not at all never holds up the window.
//
// A file that cannot be played is reported by Unplayable, whose handler
// calls RaiseUnplayable for the message that names the file and says why;
// the play then ends at once. The end of playback, or its being stopped by Close, is reported by
// Notify as a queued event on the UI thread: when the server has played the
// sound, and at the latest a short margin after the sound's length, whatever
// the server does. A sound the server has not begun by then is dropped there
// rather than heard late; one it has begun plays out what it holds (Close
// after the notice does not cut it off, a new Play does). Without a sound
// server the player behaves the same, silently: the notice comes after the
// sound's length. A server that was missing, died or was restarted is found
// again at the next Play.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // How long a play waits for a server that shows no sign of life, or for
    // its file to open, before it gives the server or the file up; the next
    // play connects, or opens, anew.
    static constexpr std::chrono::milliseconds DefaultServerTimeout{3000};

    explicit SoundPlayer(const QList<QDir>& folders, QObject* parent = nullptr,
                         std::chrono::milliseconds serverTimeout = DefaultServerTimeout);
    explicit SoundPlayer(const QDir& folder, QObject* parent = nullptr,
                         std::chrono::milliseconds serverTimeout = DefaultServerTimeout);
    ~SoundPlayer() override;

    QString FileName() const;
    void SetFileName(const QString& name);

    // Takes the file name as it is now for the plays to come. The file itself
    // is opened by each Play, away from the UI thread.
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

    // Throws the os::Failure that says why the play reported by
    // Unplayable could not be played, for the handler of that signal.
    [[noreturn]] void RaiseUnplayable() const;

signals:
    void Notify();
    // The play's file cannot be played; Notify follows.
    void Unplayable();

private:
    void StartOutput();
    void TakeReports();
    void OnReport(const SoundOutput::Report& report);
    void TimeUp();
    void PlaySilently();
    void Finish();
    void PostNotice();

    QList<QDir> folders_;
    QString fileName_;
    bool enabled_ = true;
    std::chrono::milliseconds serverTimeout_;

    QString openName_;  // the file's name as opened; empty while closed
    bool playing_ = false;
    // Counts Play calls, so that a report about an earlier play cannot end a later one.
    SoundOutput::PlayId playId_ = 0;
    // What the current play's reports have told.
    bool opened_ = false;
    bool started_ = false;
    std::chrono::milliseconds length_{0};
    QElapsedTimer clock_;  // since the sound began, or since it opened while the server is silent
    QTimer endTimer_;
    QString unplayable_;

    std::unique_ptr<SoundOutput> output_;  // made at the first Play
    QSocketNotifier* reports_ = nullptr;
};

}  // namespace platform
