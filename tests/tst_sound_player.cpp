#include "os/failure.h"
#include "platform/sound_file.h"
#include "platform/sound_output.h"
#include "platform/sound_player.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"
#include "tests/support/wav_bytes.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include <poll.h>
#include <sys/stat.h>

using os::Failure;
using platform::SoundFile;
using platform::SoundOutput;
using platform::SoundPlayer;

namespace {

enum class Fixture { Missing, File, Directory, Fifo, Device };

// Set in the child process that runs a check with the sound server out of reach.
constexpr char NoAudioChild[] = "ORDILUNA_TEST_NO_AUDIO_CHILD";

struct ChildRun {
    bool passed;
    QByteArray output;
};

// Runs one test function of this program again, in a child process that
// cannot reach a sound server, so that the check holds even where one runs.
ChildRun RunWithoutServer(const char* testFunction)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(NoAudioChild, "1");
    env.insert("PULSE_SERVER", "unix:/nonexistent/ordiluna-test-no-server");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testFunction});
    const bool finished = child.waitForFinished(patience::Wait());
    return {finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll()};
}

// Whether the output reports `event` about play `playId`, waiting up to `timeoutMs` for it.
bool AwaitReport(SoundOutput& output, SoundOutput::PlayId playId, SoundOutput::Event event, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        pollfd ready{output.ReportsReady(), POLLIN, 0};
        ::poll(&ready, 1, int(deadline.remainingTime()));
        for (const SoundOutput::Report& report : output.TakeReports()) {
            if (report.playId == playId && report.event == event)
                return true;
        }
    } while (!deadline.hasExpired());
    return false;
}

// A 16-bit PCM WAV holding `ms` of a quiet tone. `claimedDataBytes` >= 0 makes
// the header lie about how much sample data follows.
QByteArray WavBytes(int ms, int rate = 22050, int channels = 1, qint64 claimedDataBytes = -1)
{
    return WavBytes(WavShape{
        .channels = quint16(channels),
        .sampleRate = quint32(rate),
        .milliseconds = ms,
        .claimedDataBytes = claimedDataBytes >= 0 ? std::optional(quint32(claimedDataBytes)) : std::nullopt,
    });
}

}  // namespace

Q_DECLARE_METATYPE(Fixture)

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void openFailure_data();
    void openFailure();
    void opensReadableFiles_data();
    void opensReadableFiles();
    void repositorySounds_data();
    void repositorySounds();
    void resolvesNamesAgainstItsFolder();

    void playNotifiesOnceAtTheEnd();
    void stoppingPlaybackNotifiesOnceLater_data();
    void stoppingPlaybackNotifiesOnceLater();
    void listenerMayCloseFromItsHandler();
    void closedPlayerIsInert();
    void destroyingWhilePlayingIsQuiet();
    void silentFallback();
    void playPostedRightAfterAStopIsCarriedOut();

private:
    QString WriteWav(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
};

void TestSoundPlayer::initTestCase()
{
    QVERIFY2(dir_.isValid(), qPrintable(dir_.errorString()));
}

QString TestSoundPlayer::WriteWav(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_.filePath(name);
    if (!WriteBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return name;
}

void TestSoundPlayer::openFailure_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QString notASound = QStringLiteral("filen är inte en ljudfil som kan spelas");
    QTest::newRow("missing") << Fixture::Missing << QByteArray() << QStringLiteral("filen finns inte");
    QTest::newRow("empty") << Fixture::File << QByteArray() << notASound;
    QTest::newRow("RIFF and a length only") << Fixture::File << QByteArray("RIFF\x24\0\0\0", 8) << notASound;
    QTest::newRow("text named .wav") << Fixture::File << QByteArray("Hej! Det här är ingen ljudfil.\n") << notASound;
    QTest::newRow("directory") << Fixture::Directory << QByteArray() << QStringLiteral("det är en mapp, inte en fil");
    // Opening either for reading in the ordinary way would wait for ever.
    QTest::newRow("FIFO") << Fixture::Fifo << QByteArray() << QStringLiteral("det är ingen vanlig fil");
    QTest::newRow("device") << Fixture::Device << QByteArray() << QStringLiteral("det är ingen vanlig fil");
    QTest::newRow("header without samples")
        << Fixture::File << WavBytes(0) << QStringLiteral("filen innehåller inget ljud");
    QTest::newRow("100 channels") << Fixture::File << WavBytes(20, 22050, 100)
                                  << QStringLiteral("ljudet har fler än 8 kanaler");
    // 600 samples at 1 Hz would lock the previews for ten minutes.
    QTest::newRow("1 Hz") << Fixture::File << WavBytes({.sampleRate = 1, .milliseconds = 600'000})
                          << QStringLiteral("samplingsfrekvensen 1 Hz ligger utanför 1000–384000 Hz");
    QTest::newRow("999 Hz") << Fixture::File << WavBytes(100, 999)
                            << QStringLiteral("samplingsfrekvensen 999 Hz ligger utanför 1000–384000 Hz");
    QTest::newRow("384001 Hz") << Fixture::File << WavBytes(1, 384001)
                               << QStringLiteral("samplingsfrekvensen 384001 Hz ligger utanför 1000–384000 Hz");
}

// A file that cannot be played is found out on the output's thread; the
// player reports it, with the message, and the play ends at once.
void TestSoundPlayer::openFailure()
{
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString name = QStringLiteral("bad_%1.wav").arg(QTest::currentDataTag()).replace(' ', '_');
    const QString path = dir_.filePath(name);
    if (fixture == Fixture::File)
        WriteWav(name, content);
    else if (fixture == Fixture::Directory)
        QVERIFY(QDir(dir_.path()).mkpath(name));
    else if (fixture == Fixture::Fifo)
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (fixture == Fixture::Device)
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    SoundPlayer player(QDir(dir_.path()));
    QSignalSpy unplayable(&player, &SoundPlayer::Unplayable);
    QSignalSpy notices(&player, &SoundPlayer::Notify);
    player.SetFileName(name);
    player.Open();
    player.Play();
    QVERIFY(player.IsPlaying());
    QVERIFY(unplayable.wait(patience::Wait()));
    QVERIFY(!player.IsPlaying());
    try {
        player.RaiseUnplayable();
    } catch (const Failure& error) {
        QCOMPARE(error.text(), QStringLiteral("Ljudet %1 kan inte spelas: %2.").arg(name, reason));
    }
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    QCOMPARE(unplayable.count(), 1);
}

void TestSoundPlayer::opensReadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lengthMs");

    QTest::newRow("mono 22050 Hz") << WavBytes(150) << 150;
    QTest::newRow("stereo 44100 Hz") << WavBytes(100, 44100, 2) << 100;
    QTest::newRow("header claims more data than there is") << WavBytes(100, 22050, 1, 1'000'000'000) << 100;
    QTest::newRow("cut off inside a frame") << WavBytes(100, 22050, 2).chopped(1) << 99;
    QTest::newRow("lowest rate") << WavBytes(1000, 1000) << 1000;
    QTest::newRow("highest rate") << WavBytes(10, 384000) << 10;
}

void TestSoundPlayer::opensReadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, lengthMs);

    const QString name =
        WriteWav(QStringLiteral("good_%1.wav").arg(QTest::currentDataTag()).replace(' ', '_'), content);
    const std::shared_ptr<SoundFile> sound = SoundFile::Open(dir_.filePath(name), name);
    // The length in whole milliseconds, of a whole number of frames.
    QVERIFY2(qAbs(sound->Length().count() - lengthMs) <= 1, qPrintable(QString::number(sound->Length().count())));
    std::vector<float> samples(std::size_t(sound->Channels()) * 64);
    QVERIFY(sound->Read(samples.data(), 64) > 0);
}

void TestSoundPlayer::repositorySounds_data()
{
    QTest::addColumn<QString>("name");
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("SLUT%1.wav").arg(i);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestSoundPlayer::repositorySounds()
{
    QFETCH(QString, name);

    const std::shared_ptr<SoundFile> sound =
        SoundFile::Open(QDir(QStringLiteral(ORDILUNA_SOUNDS_DIR)).filePath(name), name);
    QVERIFY(sound->Length() > std::chrono::milliseconds(0));
}

// The file played is the one in the player's folder, whatever the working folder is by then.
void TestSoundPlayer::resolvesNamesAgainstItsFolder()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(WriteBytes(elsewhere.filePath("only_in_cwd.wav"), WavBytes(50)));
    WriteWav("only_in_folder.wav", WavBytes(50));

    const QString previous = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    SoundPlayer player(QDir(dir_.path()));
    QSignalSpy unplayable(&player, &SoundPlayer::Unplayable);
    QSignalSpy notices(&player, &SoundPlayer::Notify);
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    player.SetFileName("only_in_folder.wav");
    player.Open();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    QCOMPARE(unplayable.count(), 0);

    player.SetFileName("only_in_cwd.wav");
    player.Open();
    player.Play();
    QVERIFY(unplayable.wait(patience::Wait()));
}

void TestSoundPlayer::playNotifiesOnceAtTheEnd()
{
    SoundPlayer player(QDir(dir_.path()));
    player.SetFileName(WriteWav("play.wav", WavBytes(300)));
    player.Open();
    QSignalSpy notices(&player, &SoundPlayer::Notify);
    QElapsedTimer clock;

    clock.start();
    player.Play();
    QVERIFY(player.IsPlaying());
    QCOMPARE(notices.count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    // The audio system takes the last samples before they are heard; the
    // notice must still wait for the sound's end.
    QVERIFY2(clock.elapsed() >= 250, "the notice came before the sound could have ended");
    QVERIFY(!player.IsPlaying());
    QVERIFY(player.IsOpen());
    QTest::qWait(200);
    QCOMPARE(notices.count(), 1);
}

void TestSoundPlayer::stoppingPlaybackNotifiesOnceLater_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("Close") << false;
    QTest::newRow("Open again") << true;
}

void TestSoundPlayer::stoppingPlaybackNotifiesOnceLater()
{
    QFETCH(bool, reopen);

    SoundPlayer player(QDir(dir_.path()));
    player.SetFileName(WriteWav("long.wav", WavBytes(3000)));
    player.Open();
    QSignalSpy notices(&player, &SoundPlayer::Notify);
    player.Play();

    if (reopen)
        player.Open();
    else
        player.Close();
    QCOMPARE(notices.count(), 0);
    QCOMPARE(player.IsOpen(), reopen);
    QVERIFY(!player.IsPlaying());

    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    QTest::qWait(200);
    QCOMPARE(notices.count(), 1);
}

void TestSoundPlayer::listenerMayCloseFromItsHandler()
{
    SoundPlayer player(QDir(dir_.path()));
    player.SetFileName(WriteWav("handler.wav", WavBytes(100)));
    player.Open();
    int notices = 0;
    connect(&player, &SoundPlayer::Notify, &player, [&] {
        ++notices;
        player.Close();
    });

    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(notices, 1, patience::Wait());
    QVERIFY(!player.IsOpen());

    // Open, play, and stop again: the handler's Close now meets a closed player.
    player.Open();
    player.Play();
    player.Close();
    QTRY_COMPARE_WITH_TIMEOUT(notices, 2, patience::Wait());
    QTest::qWait(100);
    QCOMPARE(notices, 2);
}

void TestSoundPlayer::closedPlayerIsInert()
{
    SoundPlayer player(QDir(dir_.path()));
    player.SetFileName(WriteWav("inert.wav", WavBytes(50)));
    QSignalSpy notices(&player, &SoundPlayer::Notify);

    player.Close();
    player.Play();
    QVERIFY(!player.IsPlaying());

    // Opened but never played: closing it is not the end of a playback.
    player.Open();
    player.Close();
    player.Close();
    QVERIFY(!player.IsOpen());

    QTest::qWait(50);
    QCOMPARE(notices.count(), 0);
}

void TestSoundPlayer::destroyingWhilePlayingIsQuiet()
{
    auto player = std::make_unique<SoundPlayer>(QDir(dir_.path()));
    player->SetFileName(WriteWav("destroyed.wav", WavBytes(100)));
    player->Open();
    int notices = 0;
    connect(player.get(), &SoundPlayer::Notify, this, [&] { ++notices; });

    player->Play();
    QTest::qWait(20);
    player->Close();  // a notice is queued now...
    player->Open();
    player->Play();
    player.reset();  // ...and dies with the player, as does the new playback

    QTest::qWait(400);
    QCOMPARE(notices, 0);
}

// The fallback must be exercised even where a sound server runs, so the
// check runs in a child process that cannot reach one.
void TestSoundPlayer::silentFallback()
{
    if (!qEnvironmentVariableIsSet(NoAudioChild)) {
        const ChildRun child = RunWithoutServer("silentFallback");
        QVERIFY2(child.passed, child.output.constData());
        return;
    }

    SoundPlayer player(QDir(dir_.path()));
    player.SetFileName(WriteWav("silent.wav", WavBytes(300)));
    player.Open();
    QSignalSpy notices(&player, &SoundPlayer::Notify);
    QElapsedTimer clock;

    clock.start();
    player.Play();
    QVERIFY(player.IsPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    QVERIFY2(clock.elapsed() >= 295, "the notice came before the sound's length had passed");
    QVERIFY(!player.IsPlaying());

    // Playing again midway restarts: one notice, a full length after the restart.
    player.Play();
    QTest::qWait(150);
    clock.start();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, patience::Wait());
    QVERIFY2(clock.elapsed() >= 295, "the restarted sound ended early");
    QTest::qWait(100);
    QCOMPARE(notices.count(), 2);
}

// A play posted while the output's thread is still busy with the stop just
// before it is carried out at once, not left waiting for the next post. With
// no server to reach, each play is reported silent straight away.
void TestSoundPlayer::playPostedRightAfterAStopIsCarriedOut()
{
    if (!qEnvironmentVariableIsSet(NoAudioChild)) {
        const ChildRun child = RunWithoutServer("playPostedRightAfterAStopIsCarriedOut");
        QVERIFY2(child.passed, child.output.constData());
        return;
    }

    const QString name = WriteWav("posted.wav", WavBytes(50));
    SoundOutput output("tst_sound_player", SoundPlayer::DefaultServerTimeout);
    for (SoundOutput::PlayId playId = 1; playId <= 200; ++playId) {
        output.Stop();
        output.Play(playId, {dir_.filePath(name)}, name);
        QVERIFY2(AwaitReport(output, playId, SoundOutput::Event::Silent, patience::Wait()),
                 qPrintable(QStringLiteral("play %1 was not carried out").arg(playId)));
    }
}

ORDILUNA_TEST_MAIN(TestSoundPlayer)
#include "tst_sound_player.moc"
