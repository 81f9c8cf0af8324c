#include "fakes/private_sound_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <optional>

#include <signal.h>
#include <sys/types.h>

namespace {

// pactl's answer to these arguments against the server, or nothing when it fails.
std::optional<QByteArray> Pactl(const QString& address, const QStringList& arguments, int patienceMs)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + address} + arguments);
    if (!pactl.waitForFinished(patienceMs) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
        pactl.kill();
        pactl.waitForFinished();
        return std::nullopt;
    }
    return pactl.readAllStandardOutput();
}

}  // namespace

PrivateSoundServer::PrivateSoundServer(std::chrono::milliseconds patience) : patienceMs_(int(patience.count()))
{
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.setStandardOutputFile(QProcess::nullDevice());
}

PrivateSoundServer::~PrivateSoundServer()
{
    Kill();
}

bool PrivateSoundServer::Start()
{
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
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                   QStringLiteral("--load=module-null-sink sink_name=private_null"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       folder_.filePath(QStringLiteral("native"))});
    if (!server_.waitForStarted(patienceMs_))
        return false;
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
    server_.waitForFinished(patienceMs_);
}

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

QStringList PrivateSoundServer::PlayingStreams() const
{
    QStringList names;
    const std::optional<QByteArray> listing =
        Pactl(Address(), {QStringLiteral("list"), QStringLiteral("sink-inputs")}, patienceMs_);
    static const QRegularExpression mediaName(QStringLiteral("^\\s*media\\.name = \"(.*)\"$"),
                                              QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : mediaName.globalMatch(QString::fromUtf8(listing.value_or(""))))
        names.append(match.captured(1));
    return names;
}
