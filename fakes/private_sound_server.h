#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PulseAudio server of the caller's own, playing into a null sink, on a
// socket in a private folder: it can be paused, killed and started again
// without touching the session's sound server.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server and waits until it answers; false when it does not.
    bool Start();
    void Kill();
    // Stops and continues the server's process (SIGSTOP, SIGCONT).
    void Pause();
    void Resume();

    // The address for PULSE_SERVER; the same across restarts.
    QString Address() const;
    // The media names of the streams the server is playing, as pactl lists them.
    QStringList PlayingStreams() const;

private:
    QTemporaryDir folder_;
    QProcess server_;
    bool paused_ = false;
};
