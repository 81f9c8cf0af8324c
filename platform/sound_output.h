#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pa_mainloop;

namespace platform {

class SoundFile;

// Streams sounds to the sound server (PulseAudio, or PipeWire's server for
// PulseAudio clients) from a thread of its own, so that no caller ever waits
// on the server.
//
// The caller posts "play" and "stop"; the output answers with reports, read
// with TakeReports once the descriptor ReportsReady() becomes readable. The
// connection is made at the first play and kept; when the server is missing,
// dies, or leaves a play unanswered for the server time-out, the play is
// reported as Unheard and the next play connects anew.
class SoundOutput {
public:
    enum class Event {
        Started,  // the server has taken the stream; the sound begins now
        Ended,    // the server has played the last sample
        Unheard,  // no server plays it: missing, gone, refusing or not answering
    };
    struct Report {
        std::uint64_t play;
        Event event;
    };

    SoundOutput(std::string applicationName, std::chrono::milliseconds serverTimeout);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Stops whatever plays and plays the sound from its start; `play` names
    // this play in its reports.
    void Play(std::uint64_t play, std::shared_ptr<SoundFile> sound);
    // Stops whatever plays, without a report.
    void Stop();

    // Readable while reports wait.
    int ReportsReady() const { return reportsReady_; }
    std::vector<Report> TakeReports();

private:
    struct Command {
        enum class Kind { Play, Stop, Quit } kind;
        std::uint64_t play = 0;
        std::shared_ptr<SoundFile> sound;
    };
    class Connection;

    void Post(Command command);
    void Run();
    void AddReport(std::uint64_t play, Event event);

    const std::string applicationName_;
    const std::chrono::milliseconds serverTimeout_;
    int reportsReady_ = -1;  // an eventfd

    pa_mainloop* loop_ = nullptr;  // runs on the thread; only woken up from elsewhere

    std::mutex mutex_;  // guards the two queues
    std::deque<Command> commands_;
    std::vector<Report> reports_;

    std::thread thread_;
};

}  // namespace platform
