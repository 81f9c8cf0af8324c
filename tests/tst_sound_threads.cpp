// The window never waits on a sound's folder: the end sounds are looked for,
// opened and read only off the UI thread, at start-up, at a preview and at
// the end of the thinking time; a folder that does not answer is given up in
// time; and the player's end does not wait for a read that hangs.
//
// This suite puts its own open(), stat and pread() in front of the C
// library's (the program's code and its libraries call them through the
// dynamic linker, so these are found first). While a check runs, they note
// on which thread each call on a watched file was made, and can hold the
// reads of a watched file back, as a share that stopped answering does.

#include "os/failure.h"
#include "platform/sound_player.h"
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/wav.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <set>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the calls on the watched files saw.
struct FileWatch {
    std::mutex mutex;
    std::condition_variable changed;
    std::string folder;  // a path inside it is watched; empty when nothing is
    std::set<int> descriptors;
    int onUiThread = 0;
    int offUiThread = 0;
    bool holdReads = false;
    int readsHeld = 0;  // reads waiting now
};

FileWatch watch;
pthread_t uiThread;

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The C library's own calls, looked up once.
#define REAL(name, type) static const auto real = Real<type>(#name)

bool Watched(const char* path)
{
    return path != nullptr && !watch.folder.empty() && std::string_view(path).find(watch.folder) == 0;
}

void Note()
{
    if (pthread_equal(pthread_self(), uiThread))
        ++watch.onUiThread;
    else
        ++watch.offUiThread;
}

void NotePath(const char* path)
{
    const std::lock_guard lock(watch.mutex);
    if (Watched(path))
        Note();
}

int Opened(const char* path, int descriptor)
{
    const std::lock_guard lock(watch.mutex);
    if (Watched(path)) {
        Note();
        if (descriptor >= 0)
            watch.descriptors.insert(descriptor);
    }
    return descriptor;
}

// A read of a watched file waits while reads are held, as on a share that
// stopped answering, for the patience of the suite at most.
void BeforeRead(int descriptor)
{
    std::unique_lock lock(watch.mutex);
    if (watch.descriptors.count(descriptor) == 0)
        return;
    Note();
    ++watch.readsHeld;
    watch.changed.notify_all();
    watch.changed.wait_for(lock, std::chrono::milliseconds(patience::Wait()), [] { return !watch.holdReads; });
    --watch.readsHeld;
    watch.changed.notify_all();
}

// Watches the files in `folder` until the object goes; the reads held are let go then.
class Watching {
public:
    explicit Watching(const QString& folder)
    {
        const std::lock_guard lock(watch.mutex);
        watch.folder = QFile::encodeName(folder).toStdString();
        watch.descriptors.clear();
        watch.onUiThread = watch.offUiThread = 0;
    }
    ~Watching()
    {
        Hold(false);
        const std::lock_guard lock(watch.mutex);
        watch.folder.clear();
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    void Hold(bool hold)
    {
        const std::lock_guard lock(watch.mutex);
        watch.holdReads = hold;
        watch.changed.notify_all();
    }
    bool AwaitHeldRead()
    {
        std::unique_lock lock(watch.mutex);
        return watch.changed.wait_for(lock, std::chrono::milliseconds(patience::Wait()),
                                      [] { return watch.readsHeld > 0; });
    }
    int ReadsHeld()
    {
        const std::lock_guard lock(watch.mutex);
        return watch.readsHeld;
    }
    int OnUiThread()
    {
        const std::lock_guard lock(watch.mutex);
        return watch.onUiThread;
    }
    int OffUiThread()
    {
        const std::lock_guard lock(watch.mutex);
        return watch.offUiThread;
    }
};

int ModeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0;
}

}  // namespace

extern "C" {

#define OPEN(name)                                                                                                     \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        REAL(name, int (*)(const char*, int, ...));                                                                    \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const int mode = ModeOf(flags, arguments);                                                                     \
        va_end(arguments);                                                                                             \
        return Opened(path, real(path, flags, mode));                                                                  \
    }
#define OPENAT(name)                                                                                                   \
    int name(int folder, const char* path, int flags, ...)                                                             \
    {                                                                                                                  \
        REAL(name, int (*)(int, const char*, int, ...));                                                               \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const int mode = ModeOf(flags, arguments);                                                                     \
        va_end(arguments);                                                                                             \
        return Opened(path, real(folder, path, flags, mode));                                                          \
    }
#define STAT(name, type)                                                                                               \
    int name(const char* path, struct type* status)                                                                    \
    {                                                                                                                  \
        REAL(name, int (*)(const char*, struct type*));                                                                \
        NotePath(path);                                                                                                \
        return real(path, status);                                                                                     \
    }
#define PREAD(name, offset_type)                                                                                       \
    ssize_t name(int descriptor, void* buffer, size_t count, offset_type offset)                                       \
    {                                                                                                                  \
        REAL(name, ssize_t (*)(int, void*, size_t, offset_type));                                                      \
        BeforeRead(descriptor);                                                                                        \
        return real(descriptor, buffer, count, offset);                                                                \
    }

OPEN(open)
OPEN(open64)
OPENAT(openat)
OPENAT(openat64)
STAT(stat, stat)
STAT(stat64, stat64)
PREAD(pread, off_t)
PREAD(pread64, off64_t)

int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* status)
{
    REAL(statx, int (*)(int, const char*, int, unsigned int, struct statx*));
    NotePath(path);
    return real(folder, path, flags, mask, status);
}

}  // extern "C"

class TestSoundThreads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { uiThread = pthread_self(); }

    // Start-up's look for the sounds, a preview and the end of the
    // thinking time: the sound files are touched, but never on the UI thread.
    void soundFilesAreTouchedOffTheUiThread_data()
    {
        QTest::addColumn<int>("moment");
        QTest::newRow("start-up") << 0;
        QTest::newRow("preview") << 1;
        QTest::newRow("end of the thinking time") << 2;
    }
    void soundFilesAreTouchedOffTheUiThread()
    {
        QFETCH(int, moment);
        AppFixture app;
        app.PassTheAboutBox();
        platform::SoundPlayer& endSound = app.mainform->PlayEndSoundComponent();
        platform::SoundPlayer& preview = app.settings->PreComponent();
        QSignalSpy endNotices(&endSound, &platform::SoundPlayer::Notify);
        QSignalSpy previewNotices(&preview, &platform::SoundPlayer::Notify);
        Watching watching(app.soundFolder.path());
        switch (moment) {
        case 0: app.Restart(); break;
        case 1:
            app.VisitSettings([&] {
                AppFixture::Click(app.Setting("Pre2"));
                QTRY_COMPARE_WITH_TIMEOUT(previewNotices.count(), 1, patience::Wait());
            });
            break;
        case 2:
            app.mainform->show();
            AppFixture::Click(app.Slumpa());
            AppFixture::Click(app.Slumpa());  // "Döda tiden"
            emit app.mainform->Timer1Component().Tick();
            QTRY_COMPARE_WITH_TIMEOUT(endNotices.count(), 1, patience::Wait());
            break;
        }
        QVERIFY(watching.OffUiThread() > 0);
        QCOMPARE(watching.OnUiThread(), 0);
        QCOMPARE(app.prompts.messages, QStringList());
    }

    // A share that stops answering in the middle of a sound's header: the
    // play is given up after the player's time-out with a message that says
    // so, while the read still hangs.
    void aFolderThatDoesNotAnswerIsGivenUp()
    {
        QTemporaryDir folder;
        QVERIFY(WriteToneWav(folder.filePath(QStringLiteral("SLUT1.wav")), 200));
        platform::SoundPlayer player(QDir(folder.path()), nullptr, std::chrono::milliseconds(300));
        QSignalSpy unplayable(&player, &platform::SoundPlayer::Unplayable);
        QSignalSpy notices(&player, &platform::SoundPlayer::Notify);
        Watching watching(folder.path());
        watching.Hold(true);
        player.SetFileName(QStringLiteral("SLUT1.wav"));
        player.Open();
        player.Play();
        QVERIFY(watching.AwaitHeldRead());
        QVERIFY(unplayable.wait(patience::Wait()));
        QCOMPARE(watching.ReadsHeld(), 1);
        QVERIFY_THROWS_EXCEPTION(os::Failure, player.RaiseUnplayable());
        try {
            player.RaiseUnplayable();
        } catch (const os::Failure& error) {
            QCOMPARE(error.text(), QStringLiteral("Ljudet SLUT1.wav kan inte spelas: mappen svarar inte."));
        }
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, patience::Wait());
    }

    // The player goes, as at the program's end, while its output's thread
    // hangs in a read: it goes at once, not when the read returns.
    void aPlayerGoesWhileAReadHangs()
    {
        QTemporaryDir folder;
        QVERIFY(WriteToneWav(folder.filePath(QStringLiteral("SLUT2.wav")), 200));
        Watching watching(folder.path());
        watching.Hold(true);
        {
            platform::SoundPlayer player{QDir(folder.path())};
            player.SetFileName(QStringLiteral("SLUT2.wav"));
            player.Open();
            player.Play();
            QVERIFY(watching.AwaitHeldRead());
        }
        QCOMPARE(watching.ReadsHeld(), 1);
    }
};

ORDILUNA_TEST_MAIN(TestSoundThreads)
#include "tst_sound_threads.moc"
