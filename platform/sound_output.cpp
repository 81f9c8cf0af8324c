#include "platform/sound_output.h"

#include "os/failure.h"
#include "platform/sound_file.h"

#include <QFileInfo>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// What the server holds ahead of what is heard: small, so that memory does
// not grow with the sound and a stop is heard at once.
constexpr pa_usec_t BufferUsec = 100'000;

// How long the object waits for its thread to end before leaving it behind.
constexpr std::chrono::milliseconds ThreadEndWait{100};

pa_proplist* Properties(const char* key, const std::string& value)
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, key, value.c_str());
    return properties;
}

// Items handed from one thread to the other, with an eventfd that is
// readable while any wait. The taker sleeps in poll on it, so an item put at
// any moment, even while the taker is busy with the ones before, wakes it.
template <typename Item>
class Mailbox {
public:
    Mailbox() : ready_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (ready_ < 0)
            throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    ~Mailbox() { ::close(ready_); }
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    int Ready() const { return ready_; }

    void Put(Item item)
    {
        const std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        eventfd_write(ready_, 1);
    }

    std::vector<Item> Take()
    {
        const std::lock_guard lock(mutex_);
        eventfd_t count = 0;
        eventfd_read(ready_, &count);
        return std::exchange(items_, {});
    }

private:
    const int ready_;
    std::mutex mutex_;
    std::vector<Item> items_;
};

struct Command {
    enum class Kind { Play, Stop, Quit } kind;
    SoundOutput::PlayId playId = 0;
    QStringList paths;
    QString name;
};

// The first path that names a file (a link counts when its target exists),
// else the first, which then says why it cannot be opened.
QString FirstFound(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            return path;
    }
    return paths.value(0);
}

}  // namespace

struct SoundOutput::Shared {
    Shared(std::string applicationName, std::chrono::milliseconds serverTimeout)
        : applicationName(std::move(applicationName)),
          serverTimeout(serverTimeout),
          loop(pa_mainloop_new(), &pa_mainloop_free)
    {
        if (!loop)
            throw std::runtime_error("pa_mainloop_new failed");
    }

    void AddReport(Report report) { reports.Put(std::move(report)); }

    const std::string applicationName;
    const std::chrono::milliseconds serverTimeout;
    Mailbox<Command> commands;
    Mailbox<Report> reports;
    // Runs on the thread; freed after the thread's connection.
    const std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop;
};

// The connection to the server and the one play it streams; lives on the
// output thread, where every libpulse callback runs.
class SoundOutput::Connection {
public:
    Connection(pa_mainloop_api* api, Shared& shared) : api_(api), shared_(shared) {}
    ~Connection()
    {
        StopPlay();
        Disconnect();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Play(PlayId playId, const QStringList& paths, const QString& name)
    {
        StopPlay();
        std::shared_ptr<SoundFile> sound;
        try {
            sound = SoundFile::Open(FirstFound(paths), name);
        } catch (const os::Failure& failure) {
            shared_.AddReport({playId, Event::Unplayable, {}, failure.text()});
            return;
        }
        shared_.AddReport({playId, Event::Opened, sound->Length(), {}});
        playing_.emplace(Playing{playId, std::move(sound)});
        AwaitAnswer();
        if (context_ == nullptr)
            Connect();
        else if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            OpenStream();
        // Otherwise the stream opens once the connection is ready.
    }

    void Stop()
    {
        StopPlay();
        SettleWait();
    }

    // Microseconds until the server time-out, -1 while nothing waits on the server.
    long long UsecUntilTimeout() const
    {
        if (!waitingSince_)
            return -1;
        const auto left = *waitingSince_ + shared_.serverTimeout - Clock::now();
        return std::max<long long>(0, std::chrono::duration_cast<std::chrono::microseconds>(left).count());
    }

    // A server that has shown no sign of life for the time-out since it was
    // first asked for something is given up: the play is silent, and the
    // next one connects anew.
    void CheckServer()
    {
        if (waitingSince_ && Clock::now() - *waitingSince_ >= shared_.serverTimeout)
            GiveUp();
    }

private:
    struct Playing {
        PlayId playId;
        std::shared_ptr<SoundFile> sound;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
    };

    // Whether an answer from the server is due: a connection being made, or
    // a play that the server is to take, ask data for, or report the end of.
    bool Expecting() const
    {
        return playing_ || (context_ != nullptr && pa_context_get_state(context_) != PA_CONTEXT_READY);
    }

    // A request goes out: the wait for an answer starts now, unless one is
    // already due, whose wait goes on. A play posted again and again cannot
    // keep a silent server alive.
    void AwaitAnswer()
    {
        if (!waitingSince_)
            waitingSince_ = Clock::now();
    }

    // The server showed a sign of life: the wait starts again if more is due.
    void Answered()
    {
        waitingSince_.reset();
        SettleWait();
    }

    void SettleWait()
    {
        if (!Expecting())
            waitingSince_.reset();
        else if (!waitingSince_)
            waitingSince_ = Clock::now();
    }

    void Connect()
    {
        pa_proplist* properties = Properties(PA_PROP_APPLICATION_NAME, shared_.applicationName);
        context_ = pa_context_new_with_proplist(api_, shared_.applicationName.c_str(), properties);
        pa_proplist_free(properties);
        if (context_ == nullptr) {
            GiveUp();
            return;
        }
        pa_context_set_state_callback(context_, &Connection::OnContextState, this);
        // A classroom program does not start a sound server of its own.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            GiveUp();
    }

    void Disconnect()
    {
        if (context_ == nullptr)
            return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
        SettleWait();
    }

    void OpenStream()
    {
        Playing& playing = *playing_;
        const SoundFile& sound = *playing.sound;
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, std::uint32_t(sound.SampleRate()),
                                    std::uint8_t(sound.Channels())};
        pa_channel_map map;
        pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_WAVEEX);
        // No media role: desktops file the "event" role under their alert
        // sounds, which many classroom computers mute. Without one, the
        // stream follows the output's main volume (and the program's own
        // slider, where the teacher set one).
        pa_proplist* properties = Properties(PA_PROP_MEDIA_NAME, sound.Name());
        playing.stream = pa_stream_new_with_proplist(context_, sound.Name().c_str(), &format, &map, properties);
        pa_proplist_free(properties);
        if (playing.stream == nullptr) {
            Silent();
            return;
        }
        pa_stream_set_state_callback(playing.stream, &Connection::OnStreamState, this);
        pa_stream_set_write_callback(playing.stream, &Connection::OnWrite, this);
        const auto unset = std::uint32_t(-1);
        const pa_buffer_attr buffer{unset, std::uint32_t(pa_usec_to_bytes(BufferUsec, &format)), unset, unset, unset};
        const auto flags = PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_playback(playing.stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            Silent();
    }

    // Hands the server as many frames as it asks for, straight from the file
    // into the server's own buffer; after the last one, waits for it to be heard.
    void Fill(std::size_t bytes)
    {
        Playing& playing = *playing_;
        const std::size_t frameBytes = sizeof(float) * std::size_t(playing.sound->Channels());
        while (playing.drain == nullptr && bytes >= frameBytes) {
            void* data = nullptr;
            std::size_t size = bytes;
            if (pa_stream_begin_write(playing.stream, &data, &size) < 0 || data == nullptr) {
                Silent();
                return;
            }
            const std::size_t frames = size / frameBytes;
            const std::size_t got = frames == 0 ? 0 : playing.sound->Read(static_cast<float*>(data), frames);
            if (got > 0)
                pa_stream_write(playing.stream, data, got * frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
            else
                pa_stream_cancel_write(playing.stream);
            if (frames == 0)
                return;
            bytes -= std::min(bytes, got * frameBytes);
            if (got < frames) {
                playing.drain = pa_stream_drain(playing.stream, &Connection::OnDrained, this);
                if (playing.drain == nullptr)
                    Silent();
                return;
            }
        }
    }

    // The play goes silent; the connection stays for the next one.
    void Silent()
    {
        shared_.AddReport({playing_->playId, Event::Silent, {}, {}});
        StopPlay();
        SettleWait();
    }

    // The connection is gone or no use: the play goes silent, and the next play connects anew.
    void GiveUp()
    {
        if (playing_)
            Silent();
        Disconnect();
    }

    void StopPlay()
    {
        if (!playing_)
            return;
        if (playing_->drain != nullptr) {
            pa_operation_cancel(playing_->drain);
            pa_operation_unref(playing_->drain);
        }
        pa_stream* stream = playing_->stream;
        playing_.reset();
        if (stream == nullptr)
            return;
        const bool unconfirmed = pa_stream_get_state(stream) == PA_STREAM_CREATING;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        // A stream the server has not confirmed yet cannot be deleted there:
        // it would play on, silent or late, for as long as the connection
        // lasts. Closing the connection is the one way to be rid of it.
        if (unconfirmed)
            Disconnect();
    }

    static void OnContextState(pa_context* context, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            connection.Answered();
            if (connection.playing_ && connection.playing_->stream == nullptr)
                connection.OpenStream();
            break;
        // The server's first answer; the states before it are the client's own.
        case PA_CONTEXT_SETTING_NAME: connection.Answered(); break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: connection.GiveUp(); break;
        default: break;
        }
    }

    static void OnStreamState(pa_stream* stream, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            connection.Answered();
            connection.shared_.AddReport({connection.playing_->playId, Event::Started, {}, {}});
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED: connection.Silent(); break;
        default: break;
        }
    }

    static void OnWrite(pa_stream*, std::size_t bytes, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        connection.Answered();
        connection.Fill(bytes);
    }

    static void OnDrained(pa_stream*, int success, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        pa_operation_unref(std::exchange(connection.playing_->drain, nullptr));
        if (success == 0) {
            connection.Silent();
            return;
        }
        connection.shared_.AddReport({connection.playing_->playId, Event::Ended, {}, {}});
        connection.StopPlay();
        connection.Answered();
    }

    pa_mainloop_api* api_;
    Shared& shared_;
    pa_context* context_ = nullptr;
    std::optional<Playing> playing_;
    // Since when an answer of the server is due and has not come.
    std::optional<Clock::time_point> waitingSince_;
};

SoundOutput::SoundOutput(std::string applicationName, std::chrono::milliseconds serverTimeout)
    : shared_(std::make_shared<Shared>(std::move(applicationName), serverTimeout))
{
    std::promise<void> finished;
    finished_ = finished.get_future();
    thread_ = std::thread(&SoundOutput::Run, shared_, std::move(finished));
}

SoundOutput::~SoundOutput()
{
    shared_->commands.Put({Command::Kind::Quit, 0, {}, {}});
    if (finished_.wait_for(ThreadEndWait) == std::future_status::ready)
        thread_.join();
    else
        thread_.detach();
}

void SoundOutput::Play(PlayId playId, const QStringList& paths, const QString& name)
{
    shared_->commands.Put({Command::Kind::Play, playId, paths, name});
}

void SoundOutput::Stop()
{
    shared_->commands.Put({Command::Kind::Stop, 0, {}, {}});
}

int SoundOutput::ReportsReady() const
{
    return shared_->reports.Ready();
}

std::vector<SoundOutput::Report> SoundOutput::TakeReports()
{
    return shared_->reports.Take();
}

// The thread: sleeps in the main loop until the server, a posted command or
// the server time-out wakes it. The commands are one more source of events
// for the loop, so none waits while the thread sleeps.
void SoundOutput::Run(const std::shared_ptr<Shared>& shared, std::promise<void> finished)
{
    pa_mainloop* loop = shared->loop.get();
    pa_mainloop_api* api = pa_mainloop_get_api(loop);
    {
        Connection connection(api, *shared);
        struct Context {
            Shared& shared;
            Connection& connection;
        } context{*shared, connection};
        pa_io_event* commands = api->io_new(
            api, shared->commands.Ready(), PA_IO_EVENT_INPUT,
            [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* data) {
                auto& [shared, connection] = *static_cast<Context*>(data);
                for (Command& command : shared.commands.Take()) {
                    switch (command.kind) {
                    case Command::Kind::Play: connection.Play(command.playId, command.paths, command.name); break;
                    case Command::Kind::Stop: connection.Stop(); break;
                    case Command::Kind::Quit: pa_mainloop_quit(shared.loop.get(), 0); return;
                    }
                }
            },
            &context);
        for (;;) {
            connection.CheckServer();
            const int timeout = int(std::min<long long>(connection.UsecUntilTimeout(), INT_MAX));
            if (pa_mainloop_prepare(loop, timeout) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
                break;
        }
        api->io_free(commands);
    }
    finished.set_value();
}

}  // namespace platform
