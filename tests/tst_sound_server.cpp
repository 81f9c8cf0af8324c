// The sound player against a sound server that misbehaves: paused while a
// sound starts, killed and started again, and a sound far longer than the
// server ever buffers. The server is the test's own, so the session's is
// never touched.
#include "fakes/private_sound_server.h"
#include "platform/sound_player.h"
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/wav.h"
#include "tests/support/wav_bytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>

using platform::SoundPlayer;

namespace {

// The player's own patience with a server that does not answer.
constexpr std::chrono::milliseconds kServerTimeout = SoundPlayer::DefaultServerTimeout;

// Records the longest wait between the ticks of a fast timer on the UI thread.
class UiTicker {
public:
    UiTicker()
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longestGapMs = std::max(longestGapMs, clock_.restart()); });
        timer_.start(10);
    }
    qint64 longestGapMs = 0;

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

// A field of /proc/self/<file>, such as "rchar" of io or "VmHWM" of status, as a number.
qint64 ProcessCounter(const char* file, const QString& field)
{
    QFile counters(QStringLiteral("/proc/self/") + QLatin1String(file));
    if (!counters.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/%s", file);
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)").arg(field), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(counters.readAll()));
    if (!match.hasMatch())
        qFatal("no %s in /proc/self/%s", qPrintable(field), file);
    return match.captured(1).toLongLong();
}

qint64 ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

class TestSoundServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(server_.Start(), "the private sound server did not start");
        // Before any player connects, so that every one finds this server.
        qputenv("PULSE_SERVER", server_.Address().toUtf8());
    }

    // A 1 GB sound (a sparse file, so it costs no disk) starts playing at
    // once: only the header and the first blocks are read, and memory does
    // not grow with the file.
    void aLargeSoundStreamsFromItsFile()
    {
        const QString path = dir_.filePath(QStringLiteral("large.wav"));
        constexpr qint64 FileBytes = qint64(1) << 30;
        const WavShape headerOnly{
            .channels = 2, .sampleRate = 48000, .milliseconds = 0, .claimedDataBytes = quint32(FileBytes - 44)};
        QVERIFY(WriteBytes(path, WavBytes(headerOnly)));
        QVERIFY(QFile::resize(path, FileBytes));
        // Resets the peak below (VmHWM) to what is resident now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        QVERIFY(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
        clear.close();
        const qint64 residentKb = ProcessCounter("status", QStringLiteral("VmRSS"));
        const qint64 readBytes = ProcessCounter("io", QStringLiteral("rchar"));
        const qint64 processorMs = ProcessorMs();

        SoundPlayer player(QDir(dir_.path()));
        player.SetFileName(QStringLiteral("large.wav"));
        player.Open();
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().contains(QStringLiteral("large.wav")), patience::Wait());
        QTest::qWait(300);  // streaming on

        const qint64 grownKb = ProcessCounter("status", QStringLiteral("VmHWM")) - residentKb;
        const qint64 readKb = (ProcessCounter("io", QStringLiteral("rchar")) - readBytes) / 1024;
        const qint64 busyMs = ProcessorMs() - processorMs;
        QVERIFY2(grownKb < 16 * 1024, qPrintable(QStringLiteral("memory grew by %1 KB").arg(grownKb)));
        QVERIFY2(readKb < 8 * 1024, qPrintable(QStringLiteral("%1 KB were read").arg(readKb)));
        QVERIFY2(busyMs < 500, qPrintable(QStringLiteral("the start took %1 ms of processor time").arg(busyMs)));
        player.Close();
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().isEmpty(), patience::Wait());
    }

    // A server paused while sounds start (for longer than the player waits
    // for it) holds nothing up: the UI thread keeps ticking and each sound
    // ends in time. Once the server goes on, sound reaches it again, and no
    // stream of the paused time is left playing there.
    void aPausedServerHoldsNothingUp()
    {
        SoundPlayer player(QDir(dir_.path()));
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("short.wav")), 200));
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("long.wav")), 3000));
        player.SetFileName(QStringLiteral("short.wav"));
        player.Open();
        QSignalSpy notices(&player, &SoundPlayer::Notify);
        // Played once, so that the pause meets a live connection.
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());

        // Once the server goes on, nothing of the paused time stays on it,
        // and the next sound reaches it.
        const auto goOn = [&] {
            server_.Resume();
            QTest::qWait(300);  // the server works through what waited for it
            const QStringList left = server_.PlayingStreams();
            player.SetFileName(QStringLiteral("long.wav"));
            player.Open();
            player.Play();
            return left;
        };
        const auto heard = [&] {
            const bool playing =
                QTest::qWaitFor([&] { return server_.PlayingStreams().contains("long.wav"); }, patience::Wait());
            player.SetFileName(QStringLiteral("short.wav"));
            player.Open();
            QCoreApplication::sendPostedEvents(&player);  // the notice of the long sound's stop
            return playing;
        };
        UiTicker ticker;
        auto resume = qScopeGuard([this] { server_.Resume(); });

        // Stopped before the paused server could take it.
        server_.Pause();
        player.Play();
        player.Close();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, patience::Wait());
        QCOMPARE(goOn(), QStringList());
        QVERIFY(heard());

        // Its notice passes while the server is paused, for less than the
        // player waits for the server: the sound is dropped, never heard late.
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("medium.wav")), 1000));
        player.SetFileName(QStringLiteral("medium.wav"));
        player.Open();
        QCoreApplication::sendPostedEvents(&player);
        const qsizetype beforeLate = notices.count();
        server_.Pause();
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), beforeLate + 1, patience::Wait());
        QCOMPARE(goOn(), QStringList());
        QVERIFY(heard());

        // Played to the end while the server stays paused for longer than the player waits for it.
        server_.Pause();
        for (int played = 1; played <= 2; ++played) {
            const qsizetype before = notices.count();
            player.Play();
            QTRY_COMPARE_WITH_TIMEOUT(notices.count(), before + 1, patience::Wait());
        }
        QTest::qWait(int(kServerTimeout.count()) * 2);
        QCOMPARE(goOn(), QStringList());
        resume.dismiss();
        QVERIFY(heard());
        player.Close();
        // A UI thread that waited on the paused server would have stood still
        // until the player gave the server up. A busy machine holds it up for
        // a fraction of that at most.
        QVERIFY2(ticker.longestGapMs < kServerTimeout.count(),
                 qPrintable(QStringLiteral("the UI thread stood still for %1 ms").arg(ticker.longestGapMs)));
    }

    // A desktop that mutes its alert sounds (the "event" role, which GNOME's
    // "System Sounds" slider sets) does not mute the end of the thinking time.
    void theEndSoundIsNotMutedWithTheAlertSounds()
    {
        QVERIFY(server_.MuteRole(QStringLiteral("event")));
        SoundPlayer player(QDir(dir_.path()));
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("end.wav")), 3000));
        player.SetFileName(QStringLiteral("end.wav"));
        player.Open();
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().contains(QStringLiteral("end.wav")), patience::Wait());
        QCOMPARE(server_.MutedStreams(), QStringList());
        player.Close();
    }

    // A server that accepts the connection and never answers is given up
    // the player's time-out after it was first asked, however often the
    // teacher plays meanwhile: the next play connects anew.
    void aServerThatNeverAnswersIsGivenUpInTime()
    {
        QLocalServer silent;
        const QString socket = dir_.filePath(QStringLiteral("silent"));
        QVERIFY(silent.listen(socket));
        int connections = 0;
        QList<QLocalSocket*> accepted;
        connect(&silent, &QLocalServer::newConnection, &silent, [&] {
            while (QLocalSocket* client = silent.nextPendingConnection()) {
                ++connections;
                accepted.append(client);  // read nothing, answer nothing
            }
        });
        const QByteArray previous = qgetenv("PULSE_SERVER");
        const auto restore = qScopeGuard([&] { qputenv("PULSE_SERVER", previous); });
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));

        SoundPlayer player(QDir(dir_.path()), nullptr, std::chrono::milliseconds(300));
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("click.wav")), 100));
        player.SetFileName(QStringLiteral("click.wav"));
        player.Open();
        // A play every 100 ms, each well within the time-out of the one before.
        const bool connectedAnew = QTest::qWaitFor(
            [&] {
                player.Play();
                QTest::qWait(100);
                return connections >= 2;
            },
            patience::Wait());
        QVERIFY2(connectedAnew, "the silent server was never given up");
        QCOMPARE(accepted.first()->state(), QLocalSocket::UnconnectedState);
    }

    // A server that dies while a sound streams to it (it crashed, or the
    // desktop restarted it) ends that sound no later than its own length
    // would, and the program lives on: the broken connection raises nothing
    // that ends the process. The next sound reaches the server started anew.
    void aServerDyingMidSoundEndsItInTime()
    {
        constexpr int SoundMs = 3000;
        SoundPlayer player(QDir(dir_.path()));
        QVERIFY(WriteToneWav(dir_.filePath(QStringLiteral("streamed.wav")), SoundMs));
        player.SetFileName(QStringLiteral("streamed.wav"));
        player.Open();
        QSignalSpy notices(&player, &SoundPlayer::Notify);
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().contains(QStringLiteral("streamed.wav")), patience::Wait());
        // The server took the stream no later than now, so the sound ends
        // at the latest its length from now.
        QElapsedTimer sinceTaken;
        sinceTaken.start();
        QTest::qWait(300);  // streaming on

        // Mid-sound: the server still plays it.
        QCOMPARE(notices.count(), 0);
        QVERIFY(server_.PlayingStreams().contains(QStringLiteral("streamed.wav")));
        server_.Kill();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
        const int marginMs = patience::Ms(1000);
        QVERIFY2(
            sinceTaken.elapsed() < SoundMs + marginMs,
            qPrintable(QStringLiteral("the sound ended %1 ms after the server took it").arg(sinceTaken.elapsed())));

        QVERIFY(server_.Start());
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().contains(QStringLiteral("streamed.wav")), patience::Wait());
        player.Close();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, patience::Wait());
    }

    // With the server killed, a preview plays silently for the sound's
    // length; started again, the server gets the next preview.
    void aRestartedServerIsFoundAgain()
    {
        AppFixture app;
        QVERIFY(WriteToneWav(app.soundFolder.filePath(QStringLiteral("SLUT2.wav")), 3000));
        settings::Show(app);
        QWidget* const first = app.Setting("Pre1");
        AppFixture::Click(first);
        QTRY_VERIFY_WITH_TIMEOUT(first->isEnabled(), patience::Wait());

        server_.Kill();
        QElapsedTimer clock;
        clock.start();
        AppFixture::Click(app.Setting("Pre2"));
        QVERIFY(!first->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(first->isEnabled(), patience::Wait());
        // The fixture's sounds last a fifth of a second.
        QVERIFY2(clock.elapsed() >= 195, "the silent preview ended before its sound's length");

        QVERIFY(server_.Start());
        AppFixture::Click(app.Setting("Pre3"));
        QTRY_VERIFY_WITH_TIMEOUT(server_.PlayingStreams().contains(QStringLiteral("SLUT2.wav")), patience::Wait());
        AppFixture::Click(app.Setting("OKBtn"));
        QTRY_VERIFY_WITH_TIMEOUT(first->isEnabled(), patience::Wait());
        QCOMPARE(app.prompts.messages, QStringList());
    }

private:
    QTemporaryDir dir_;
    PrivateSoundServer server_{std::chrono::milliseconds(patience::Wait())};
};

ORDILUNA_TEST_MAIN(TestSoundServer)
#include "tst_sound_server.moc"
