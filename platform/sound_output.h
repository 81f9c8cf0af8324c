#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Opens sound files and streams them to the sound server (PulseAudio, or
// PipeWire's server for PulseAudio clients) from a thread of its own, so that
// no caller ever waits on the file's folder or on the server.
//
// The caller posts "play" and "stop"; the output answers with reports, read
// with TakeReports once the descriptor ReportsReady() becomes readable. The
// connection is made at the first play and kept. When the server is missing,
// dies, or shows no sign of life for the server time-out, counted from the
// first request it left unanswered, the play is reported as Silent and the
// next play connects anew.
class SoundOutput {
public:
    // Names one play in its reports.
    using PlayId = std::uint64_t;

    enum class Event {
        Opened,      // the file's header is read; `length` is the sound's length
        Unplayable,  // the file cannot be played; `message` says why, to the user
        Started,     // the server has taken the stream; the sound begins now
        Ended,       // the server has played the last sample
        Silent,      // no server plays it: missing, gone, refusing or not answering
    };
    struct Report {
        PlayId playId;
        Event event;
        std::chrono::milliseconds length{0};
        QString message;
    };

    SoundOutput(std::string applicationName, std::chrono::milliseconds serverTimeout);
    // Returns at once, whatever the thread is doing: a thread held up in a
    // read from a folder that does not answer ends on its own later, or with
    // the process, and holds nothing on the server meanwhile but a connection
    // the process's end closes.
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Stops whatever plays, then opens the first of `paths` that names a file
    // (else the first) and plays it from its start. `name` is how the user
    // knows the file.
    void Play(PlayId playId, const QStringList& paths, const QString& name);
    // Stops whatever plays, without a report; a stream the server has not
    // confirmed yet is dropped there with the connection.
    void Stop();

    // Readable while reports wait.
    int ReportsReady() const;
    std::vector<Report> TakeReports();

private:
    struct Shared;
    class Connection;

    static void Run(const std::shared_ptr<Shared>& shared, std::promise<void> finished);

    // Owned by the thread as much as by this object, so that a thread left
    // behind still has everything it uses.
    std::shared_ptr<Shared> shared_;
    std::future<void> finished_;
    std::thread thread_;
};

}  // namespace platform
