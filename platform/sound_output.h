#pragma once

#include <chrono>
#include <cstdint>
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
    int ReportsReady() const { return reports_.Ready(); }
    std::vector<Report> TakeReports();

private:
    struct Command {
        enum class Kind { Play, Stop, Quit } kind;
        std::uint64_t play = 0;
        std::shared_ptr<SoundFile> sound;
    };
    class Connection;

    // Items handed from one thread to the other, with an eventfd that is
    // readable while any wait. The taker sleeps in poll on it, so an item
    // put at any moment, even while the taker is busy with the ones before,
    // wakes it.
    template <typename Item>
    class Mailbox {
    public:
        Mailbox();
        ~Mailbox();
        Mailbox(const Mailbox&) = delete;
        Mailbox& operator=(const Mailbox&) = delete;
        int Ready() const { return ready_; }
        void Put(Item item);
        std::vector<Item> Take();

    private:
        const int ready_;
        std::mutex mutex_;
        std::vector<Item> items_;
    };

    void Run();
    void CarryOutCommands();
    void AddReport(std::uint64_t play, Event event) { reports_.Put({play, event}); }

    const std::string applicationName_;
    const std::chrono::milliseconds serverTimeout_;
    Mailbox<Command> commands_;
    Mailbox<Report> reports_;
    // Runs on the thread; freed once the thread has ended.
    std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop_;
    Connection* connection_ = nullptr;  // the thread's own, while it runs
    std::thread thread_;
};

}  // namespace platform
