#include "platform/sound_output.h"

#include "platform/sound_file.h"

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
constexpr pa_usec_t kBufferUsec = 100'000;

pa_proplist* Properties(const char* key, const std::string& value)
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, key, value.c_str());
    return properties;
}

}  // namespace

// The connection to the server and the one play it streams; lives on the
// output thread, where every libpulse callback runs.
class SoundOutput::Connection {
public:
    Connection(pa_mainloop_api* api, SoundOutput& output) : api_(api), output_(output) {}
    ~Connection()
    {
        StopPlay();
        Disconnect();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Play(std::uint64_t play, std::shared_ptr<SoundFile> sound)
    {
        StopPlay();
        if (!sound->Rewind()) {
            output_.AddReport(play, Event::Ended);
            return;
        }
        playing_.emplace(Playing{play, std::move(sound)});
        Heard();
        if (context_ == nullptr)
            Connect();
        else if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            OpenStream();
        // Otherwise the stream opens once the connection is ready.
    }

    void Stop() { StopPlay(); }

    // Microseconds until the server time-out, -1 while nothing waits on the server.
    long long UsecUntilTimeout() const
    {
        if (!playing_)
            return -1;
        const auto left = lastHeard_ + output_.serverTimeout_ - Clock::now();
        return std::max<long long>(0, std::chrono::duration_cast<std::chrono::microseconds>(left).count());
    }

    // A server that has left a play unanswered for the time-out is given up:
    // the play is unheard, and the next one connects anew.
    void CheckServer()
    {
        if (playing_ && Clock::now() - lastHeard_ >= output_.serverTimeout_)
            GiveUp();
    }

private:
    struct Playing {
        std::uint64_t play;
        std::shared_ptr<SoundFile> sound;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
    };

    void Heard() { lastHeard_ = Clock::now(); }

    void Connect()
    {
        pa_proplist* properties = Properties(PA_PROP_APPLICATION_NAME, output_.applicationName_);
        context_ = pa_context_new_with_proplist(api_, output_.applicationName_.c_str(), properties);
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
    }

    void OpenStream()
    {
        Playing& playing = *playing_;
        const SoundFile& sound = *playing.sound;
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, std::uint32_t(sound.SampleRate()),
                                    std::uint8_t(sound.Channels())};
        pa_channel_map map;
        pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_WAVEEX);
        pa_proplist* properties = Properties(PA_PROP_MEDIA_NAME, sound.Name());
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        playing.stream = pa_stream_new_with_proplist(context_, sound.Name().c_str(), &format, &map, properties);
        pa_proplist_free(properties);
        if (playing.stream == nullptr) {
            Unheard();
            return;
        }
        pa_stream_set_state_callback(playing.stream, &Connection::OnStreamState, this);
        pa_stream_set_write_callback(playing.stream, &Connection::OnWrite, this);
        const auto unset = std::uint32_t(-1);
        const pa_buffer_attr buffer{unset, std::uint32_t(pa_usec_to_bytes(kBufferUsec, &format)), unset, unset, unset};
        const auto flags = PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_playback(playing.stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            Unheard();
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
                Unheard();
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
                    Unheard();
                return;
            }
        }
    }

    // The play goes unheard; the connection stays for the next one.
    void Unheard()
    {
        output_.AddReport(playing_->play, Event::Unheard);
        StopPlay();
    }

    // The connection is gone or no use: the play goes unheard, and the next play connects anew.
    void GiveUp()
    {
        if (playing_)
            Unheard();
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
        // it would play on, silent, for as long as the connection lasts.
        // Closing the connection is the one way to be rid of it.
        if (unconfirmed)
            Disconnect();
    }

    static void OnContextState(pa_context* context, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            connection.Heard();
            if (connection.playing_ && connection.playing_->stream == nullptr)
                connection.OpenStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: connection.GiveUp(); break;
        default: connection.Heard(); break;
        }
    }

    static void OnStreamState(pa_stream* stream, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            connection.Heard();
            connection.output_.AddReport(connection.playing_->play, Event::Started);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED: connection.Unheard(); break;
        default: break;
        }
    }

    static void OnWrite(pa_stream*, std::size_t bytes, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        connection.Heard();
        connection.Fill(bytes);
    }

    static void OnDrained(pa_stream*, int success, void* self)
    {
        auto& connection = *static_cast<Connection*>(self);
        connection.Heard();
        pa_operation_unref(std::exchange(connection.playing_->drain, nullptr));
        if (success == 0) {
            connection.Unheard();
            return;
        }
        connection.output_.AddReport(connection.playing_->play, Event::Ended);
        connection.StopPlay();
    }

    pa_mainloop_api* api_;
    SoundOutput& output_;
    pa_context* context_ = nullptr;
    std::optional<Playing> playing_;
    Clock::time_point lastHeard_;
};

template <typename Item>
SoundOutput::Mailbox<Item>::Mailbox() : ready_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (ready_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

template <typename Item>
SoundOutput::Mailbox<Item>::~Mailbox()
{
    ::close(ready_);
}

template <typename Item>
void SoundOutput::Mailbox<Item>::Put(Item item)
{
    const std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    eventfd_write(ready_, 1);
}

template <typename Item>
std::vector<Item> SoundOutput::Mailbox<Item>::Take()
{
    const std::lock_guard lock(mutex_);
    eventfd_t count = 0;
    eventfd_read(ready_, &count);
    return std::exchange(items_, {});
}

SoundOutput::SoundOutput(std::string applicationName, std::chrono::milliseconds serverTimeout)
    : applicationName_(std::move(applicationName)),
      serverTimeout_(serverTimeout),
      loop_(pa_mainloop_new(), &pa_mainloop_free)
{
    if (!loop_)
        throw std::runtime_error("pa_mainloop_new failed");
    thread_ = std::thread(&SoundOutput::Run, this);
}

SoundOutput::~SoundOutput()
{
    commands_.Put({Command::Kind::Quit, 0, nullptr});
    thread_.join();
}

void SoundOutput::Play(std::uint64_t play, std::shared_ptr<SoundFile> sound)
{
    commands_.Put({Command::Kind::Play, play, std::move(sound)});
}

void SoundOutput::Stop()
{
    commands_.Put({Command::Kind::Stop, 0, nullptr});
}

std::vector<SoundOutput::Report> SoundOutput::TakeReports()
{
    return reports_.Take();
}

// The thread: sleeps in the main loop until the server, a posted command or
// the server time-out wakes it. The commands are one more source of events
// for the loop, so none waits while the thread sleeps.
void SoundOutput::Run()
{
    pa_mainloop_api* api = pa_mainloop_get_api(loop_.get());
    Connection connection(api, *this);
    connection_ = &connection;
    pa_io_event* commands = api->io_new(
        api, commands_.Ready(), PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self) {
            static_cast<SoundOutput*>(self)->CarryOutCommands();
        },
        this);
    for (;;) {
        connection.CheckServer();
        if (pa_mainloop_prepare(loop_.get(), int(std::min<long long>(connection.UsecUntilTimeout(), INT_MAX))) < 0 ||
            pa_mainloop_poll(loop_.get()) < 0 || pa_mainloop_dispatch(loop_.get()) < 0)
            break;
    }
    api->io_free(commands);
}

// On the thread, in the order posted.
void SoundOutput::CarryOutCommands()
{
    for (Command& command : commands_.Take()) {
        switch (command.kind) {
        case Command::Kind::Play: connection_->Play(command.play, std::move(command.sound)); break;
        case Command::Kind::Stop: connection_->Stop(); break;
        case Command::Kind::Quit: pa_mainloop_quit(loop_.get(), 0); return;
        }
    }
}

}  // namespace platform
