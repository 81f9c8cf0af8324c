#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

// A PulseAudio server of the caller's own, playing into a null sink, on a
// socket in a private folder and off the session's D-Bus: it can be paused,
// killed and started again without touching the session's sound server, and
// runs beside it and beside other private servers.
class PrivateSoundServer {
public:
    // `patience`: how long to wait for the server or pactl to answer before
    // counting it as failed.
    explicit PrivateSoundServer(std::chrono::milliseconds patience = std::chrono::seconds(10));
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
    // The media names of those of them the server has muted.
    QStringList MutedStreams() const;

    // Mutes the streams of a media role ("event", the desktop's alert
    // sounds) in the server's stream-restore store, as a desktop's sound
    // settings do; false when the server refused.
    bool MuteRole(const QString& role);

private:
    // Each stream pactl lists, with the lines that describe it.
    QStringList StreamListings() const;

    const int patienceMs_;
    QTemporaryDir folder_;
    QProcess server_;
};
