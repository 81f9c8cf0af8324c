/*
 * Runs a pulseaudio server of its own with a null sink, stream restore and a unix socket in its
 * own folder, so tests can inspect and steer it. Start launches the process and polls pactl info
 * until the server answers. Stream listings come from pactl's sink-inputs split per stream, and
 * MuteRole writes a stream-restore entry through libpulse. Pause and Resume stop and continue the
 * process by signal; Kill, also run by the destructor, ends it. Every wait is bounded by the
 * patience given to the constructor.
 */
#include "fakes/private_sound_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <pulse/context.h>
#include <pulse/ext-stream-restore.h>
#include <pulse/mainloop.h>

#include <memory>
#include <optional>

#include <signal.h>
#include <sys/types.h>

namespace {

// pactl's answer to these arguments against the server, or nothing when it fails.
std::optional<QByteArray> Pactl(const QString& address, const QStringList& arguments, int patienceMs)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + address} + arguments);
    // A timeout, crash or non-zero exit each count as failure; the process is then killed and
    // reaped so it does not outlive the call.
    if (!pactl.waitForFinished(patienceMs) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
        pactl.kill();
        pactl.waitForFinished();
        return std::nullopt;
    }
    return pactl.readAllStandardOutput();
}

// The media name of one stream's listing.
QString MediaName(const QString& listing)
{
    // MultilineOption makes ^ and $ match at every line of a listing; the greedy capture runs to
    // the last quote on the line.
    static const QRegularExpression mediaName(QStringLiteral("^\\s*media\\.name = \"(.*)\"$"),
                                              QRegularExpression::MultilineOption);
    return mediaName.match(listing).captured(1);
}

}  // namespace

PrivateSoundServer::PrivateSoundServer(std::chrono::milliseconds patience) : patienceMs_(int(patience.count()))
{
    // The server's errors reach the test's own error output; its standard output is discarded.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.setStandardOutputFile(QProcess::nullDevice());
}

PrivateSoundServer::~PrivateSoundServer()
{
    Kill();
}

bool PrivateSoundServer::Start()
{
    // When the folder is not valid nothing is started.
    if (!folder_.isValid())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its lock, pid and socket live in the private folder, never in the session's.
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_.path());
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder_.path());
    // On the session's D-Bus it would claim the name of the session's own
    // server, and refuse to start where that is taken; with no bus to reach
    // it claims nothing.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("no-bus")));
    server_.setProcessEnvironment(environment);
    // --daemonize=no keeps the server as this QProcess's child, so Kill and the signals reach it;
    // -n skips the default configuration, so only the listed modules load; an exit idle time of -1
    // keeps it running without clients.
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                   QStringLiteral("--load=module-null-sink sink_name=private_null"),
                   // What a desktop's sound settings keep per application and media role.
                   QStringLiteral("--load=module-stream-restore restore_device=false"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       folder_.filePath(QStringLiteral("native"))});
    if (!server_.waitForStarted(patienceMs_))
        return false;
    // The socket opens some time after the process starts, so pactl info is retried every 50 ms
    // until it answers, the deadline passes or the server exits.
    const QDeadlineTimer deadline(patienceMs_);
    while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
        if (Pactl(Address(), {QStringLiteral("info")}, patienceMs_))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void PrivateSoundServer::Kill()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();  // SIGKILL ends a paused process too
    // Waiting reaps the process, so its state is NotRunning afterwards.
    server_.waitForFinished(patienceMs_);
}

// SIGSTOP freezes the server without ending it, so clients see it stop answering until Resume.
void PrivateSoundServer::Pause()
{
    ::kill(pid_t(server_.processId()), SIGSTOP);
}

void PrivateSoundServer::Resume()
{
    ::kill(pid_t(server_.processId()), SIGCONT);
}

QString PrivateSoundServer::Address() const
{
    return QStringLiteral("unix:") + folder_.filePath(QStringLiteral("native"));
}

QStringList PrivateSoundServer::StreamListings() const
{
    const std::optional<QByteArray> listing =
        Pactl(Address(), {QStringLiteral("list"), QStringLiteral("sink-inputs")}, patienceMs_);
    // When pactl fails the text is empty and the split yields one empty piece, which removeFirst
    // drops, leaving no streams.
    QStringList streams = QString::fromUtf8(listing.value_or("")).split(QStringLiteral("Sink Input #"));
    streams.removeFirst();  // what comes before the first stream
    return streams;
}

QStringList PrivateSoundServer::PlayingStreams() const
{
    QStringList names;
    for (const QString& listing : StreamListings())
        names.append(MediaName(listing));
    return names;
}

QStringList PrivateSoundServer::MutedStreams() const
{
    static const QRegularExpression muted(QStringLiteral("^\\s*Mute: yes$"), QRegularExpression::MultilineOption);
    QStringList names;
    for (const QString& listing : StreamListings()) {
        if (muted.match(listing).hasMatch())
            names.append(MediaName(listing));
    }
    return names;
}

bool PrivateSoundServer::MuteRole(const QString& role)
{
    // The mainloop is freed on leaving by unique_ptr; the context is released by hand after the
    // loop.
    const std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(pa_mainloop_new(), &pa_mainloop_free);
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop.get()), "private sound server");
    const QByteArray server = Address().toUtf8();
    // done stays empty until the outcome is known: true if the write succeeded, false when
    // connecting, writing or the context fails.
    std::optional<bool> done;
    const QByteArray name = "sink-input-by-media-role:" + role.toUtf8();
    pa_ext_stream_restore_info entry{};
    entry.name = name.constData();
    pa_channel_map_init_mono(&entry.channel_map);
    pa_cvolume_set(&entry.volume, 1, PA_VOLUME_NORM);
    entry.mute = 1;
    // The C callbacks cannot capture, so Step carries references to done and entry through the
    // userdata pointer; both outlive the loop below.
    struct Step {
        std::optional<bool>& done;
        pa_ext_stream_restore_info& entry;
    } step{done, entry};
    pa_context_set_state_callback(
        context,
        [](pa_context* context, void* data) {
            auto& [done, entry] = *static_cast<Step*>(data);
            const pa_context_state_t state = pa_context_get_state(context);
            // A failure after the write has already set done does not overwrite its result.
            if ((state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) && !done)
                done = false;
            if (state != PA_CONTEXT_READY)
                return;
            // The entry replaces any earlier one under the same key, and apply_immediately set to
            // 1 mutes streams of that role already playing.
            pa_operation* write = pa_ext_stream_restore_write(
                context, PA_UPDATE_REPLACE, &entry, 1, 1,
                [](pa_context*, int success, void* data) { static_cast<Step*>(data)->done = success != 0; }, data);
            if (write == nullptr)
                done = false;
            else
                pa_operation_unref(write);
        },
        &step);
    // PA_CONTEXT_NOAUTOSPAWN keeps libpulse from spawning a server of its own when this one does
    // not answer.
    if (pa_context_connect(context, server.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        done = false;
    const QDeadlineTimer deadline(patienceMs_);
    // Each pass waits at most 100 ms (100000 µs) for events, so the deadline is checked at least
    // that often.
    while (!done && !deadline.hasExpired()) {
        if (pa_mainloop_prepare(loop.get(), 100'000) < 0 || pa_mainloop_poll(loop.get()) < 0 ||
            pa_mainloop_dispatch(loop.get()) < 0)
            break;
    }
    // The callback is removed first, so the state change caused by disconnecting does not run it
    // again.
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    // A timeout leaves done empty, which counts as failure.
    return done.value_or(false);
}
