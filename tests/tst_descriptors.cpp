// Every file the program opens is closed once, by the program, whatever a
// library does with it. A second close of the same number would close
// whatever another thread opened under that number meanwhile: a sound
// connection's shared memory, a mailbox's eventfd, a list being saved.
//
// This suite puts its own close() in front of the C library's (the program's
// libraries call it through the dynamic linker, so this one is found first).
// While a check runs, every successful close on the checking thread is at
// once followed by the opening of a "bystander" file, which takes the number
// just freed, as another thread could. After the check each bystander must
// still be open on its own file: a second close of the number would have
// closed it, or left the number naming another bystander.

#include "files/text_file.h"
#include "os/failure.h"
#include "platform/sound_file.h"
#include "tests/support/test_main.h"
#include "tests/support/wav_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Bystander {
    int descriptor;
    dev_t device;
    ino_t inode;
};

// What the watched close saw, on the thread that armed it.
struct CloseWatch {
    bool armed = false;
    QByteArray bystanderPath;
    std::vector<Bystander> bystanders;
    int refusedCloses = 0;  // closes of a number that was not open
};

thread_local CloseWatch watch;

int RealClose(int descriptor)
{
    using Close = int (*)(int);
    static const auto real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
    return real(descriptor);
}

void OpenBystander()
{
    const int descriptor = ::open(watch.bystanderPath.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        qFatal("bystander: %s", strerror(errno));
    watch.bystanders.push_back({descriptor, status.st_dev, status.st_ino});
}

// Runs `check` with the watch armed; returns the bystanders that are no
// longer open on their own file.
int LostBystanders(const QByteArray& bystanderPath, const std::function<void()>& check)
{
    watch = CloseWatch{true, bystanderPath, {}, 0};
    check();
    watch.armed = false;
    int lost = 0;
    for (const Bystander& bystander : watch.bystanders) {
        struct stat status = {};
        const bool same = ::fstat(bystander.descriptor, &status) == 0 && status.st_dev == bystander.device &&
                          status.st_ino == bystander.inode;
        if (same)
            RealClose(bystander.descriptor);
        else
            ++lost;
    }
    return lost;
}

}  // namespace

extern "C" int close(int descriptor)
{
    const int result = RealClose(descriptor);
    if (watch.armed) {
        const int error = errno;
        if (result != 0 && error == EBADF)
            ++watch.refusedCloses;
        if (result == 0)
            OpenBystander();
        errno = error;
    }
    return result;
}

class TestDescriptors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void soundFileClosesOnce_data();
    void soundFileClosesOnce();
    void listFileClosesOnce_data();
    void listFileClosesOnce();

private:
    void Check(const std::function<void()>& step);

    QTemporaryDir dir_;
    QByteArray bystanderPath_;
};

void TestDescriptors::initTestCase()
{
    QVERIFY(dir_.isValid());
    bystanderPath_ = QFile::encodeName(dir_.filePath("bystander"));
    QVERIFY(WriteBytes(dir_.filePath("bystander"), "someone else's file"));
}

// Runs the step under the watch: no bystander lost, no close refused.
void TestDescriptors::Check(const std::function<void()>& step)
{
    const int lost = LostBystanders(bystanderPath_, [&] {
        try {
            step();
        } catch (const os::Failure&) {
            // a refusal is expected for the damaged files; what matters is the descriptors
        }
    });
    QCOMPARE(lost, 0);
    QCOMPARE(watch.refusedCloses, 0);
    QVERIFY(!watch.bystanders.empty());  // the file was opened and closed
}

void TestDescriptors::soundFileClosesOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray cutHeader = WavBytes();
    cutHeader.truncate(30);
    QByteArray wrongFormat = WavBytes({.formatTag = 0x1234});

    QTest::newRow("a text named .wav") << QByteArray("Ali\r\nBea\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header cut short") << cutHeader;
    QTest::newRow("unknown format") << wrongFormat;
    QTest::newRow("header without samples") << WavBytes({.milliseconds = 0});
    QTest::newRow("a good sound") << WavBytes();
}

void TestDescriptors::soundFileClosesOnce()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir_.filePath("SLUT1.wav");
    QVERIFY(WriteBytes(path, bytes));
    // Several opens in a row, as previews clicked one after another.
    Check([&] {
        for (int round = 0; round < 3; ++round) {
            try {
                platform::SoundFile::Open(path, "SLUT1.wav");
            } catch (const os::Failure&) {
            }
        }
    });
}

void TestDescriptors::listFileClosesOnce_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("load") << false << QByteArray("Ali\r\nBea\r\n");
    QTest::newRow("save") << true << QByteArray("Cem\r\n");
}

void TestDescriptors::listFileClosesOnce()
{
    QFETCH(bool, save);
    QFETCH(QByteArray, bytes);
    const QString path = dir_.filePath("klass.olu");
    QVERIFY(WriteBytes(path, "Ali\r\nBea\r\n"));
    Check([&] {
        if (save)
            QVERIFY(!files::ReplaceWholeFile(path, bytes));  // saved, and confirmed on the disk
        else
            QCOMPARE(files::ReadWholeFile(path), bytes);
    });
}

ORDILUNA_TEST_MAIN(TestDescriptors)
#include "tst_descriptors.moc"
