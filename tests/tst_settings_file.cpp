// The one setting kept between runs, the folder last used for lists, and
// where the file dialogs start. Whatever the settings file is (a FIFO, a
// folder, a huge file, a link to a device, locked in a read-only folder),
// whatever the toolkit's own settings file is, and wherever the remembered
// folder lies (a share that has stopped answering, the kernel's folders), a
// dialog opens at once, in a folder that answers, and nothing hangs later.
#include "tests/support/file_dialogs.h"
#include "tests/support/list_files.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include "platform/folder_memory.h"
#include "platform/start_folder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <condition_variable>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using listfiles::WriteFile;

void MakeFifo(const QString& path)
{
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
}

mode_t KindOf(const QString& path)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

// A lock file as Qt leaves it when the program that held it is gone.
const QByteArray StaleLock = "999999999\nordiluna\nsomewhere\n";

// A folder in which nobody can make or remove a file while the object
// lives, although the files in it can still be written, as a read-only
// ~/.config holding a file of the user's: for root, whom permissions do not
// stop, through the immutable attribute (chattr +i); for anyone else through
// the folder's permissions. `layOut` fills it first.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString& path, const std::function<void()>& layOut) : path_(QFile::encodeName(path))
    {
        layOut();
        if (geteuid() != 0) {
            madeReadOnly_ = chmod(path_.constData(), 0555) == 0;
            return;
        }
        const int folder = open(path_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        madeReadOnly_ = folder >= 0 && ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags |= FS_IMMUTABLE_FL, ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0);
        if (folder >= 0)
            close(folder);
    }
    ~ReadOnlyFolder()
    {
        if (geteuid() != 0) {
            chmod(path_.constData(), 0755);
            return;
        }
        const int folder = open(path_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (folder >= 0 && ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(folder, FS_IOC_SETFLAGS, &flags);
        }
        if (folder >= 0)
            close(folder);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool readOnly() const { return madeReadOnly_; }

private:
    QByteArray path_;
    bool madeReadOnly_ = false;
};

// A network share that has stopped answering: a FUSE file system whose
// server never replies, so that anything that looks into it waits. Only root
// can mount one. It answers again (with an error) when the object goes, or
// after the test's patience, so that a test that fails cannot hang.
class StalledShare {
public:
    explicit StalledShare(const QString& mountPoint) : mountPoint_(QFile::encodeName(mountPoint))
    {
        connection_ = open("/dev/fuse", O_RDWR | O_CLOEXEC);
        const QByteArray options = "fd=" + QByteArray::number(connection_) + ",rootmode=40000,user_id=0,group_id=0";
        mounted_ = connection_ >= 0 && mount("ordiluna-stalled", mountPoint_.constData(), "fuse.ordiluna",
                                             MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (mounted_)
            watchdog_ = std::thread([this] {
                std::unique_lock lock(mutex_);
                ended_.wait_for(lock, std::chrono::milliseconds(patience::Wait()), [this] { return ending_; });
                Answer();
            });
    }
    ~StalledShare()
    {
        if (watchdog_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                ending_ = true;
            }
            ended_.notify_all();
            watchdog_.join();
        }
        if (mounted_)
            umount2(mountPoint_.constData(), MNT_DETACH);
        if (connection_ >= 0)
            close(connection_);
    }
    StalledShare(const StalledShare&) = delete;
    StalledShare& operator=(const StalledShare&) = delete;

    bool mounted() const { return mounted_; }

private:
    // Closing the server's end makes every waiting call fail at once.
    void Answer()
    {
        umount2(mountPoint_.constData(), MNT_DETACH);
        const int connection = std::exchange(connection_, -1);
        if (connection >= 0)
            close(connection);
    }

    QByteArray mountPoint_;
    int connection_ = -1;
    bool mounted_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool ending_ = false;
    std::thread watchdog_;
};

}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString home_;
    QString documents_;
    QString classFolder_;

    QString ConfigFolder() const { return home_ + "/.config"; }
    QString SettingsFile() const { return ConfigFolder() + "/ordiluna.conf"; }
    QStringList ConfigEntries() const
    {
        return QDir(ConfigFolder())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    // The first dialog of a process loads what every later one uses.
    void initTestCase()
    {
        QTemporaryDir folder;
        const HomeOfItsOwn home(folder.filePath("hem"));
        platform::QtFileChooser chooser(folder.filePath("ordiluna.conf"));
        QVERIFY(RunDialog(chooser, false, ListDialog(), "lista").chosen.has_value());
    }

    // The home, the documents folder and a class folder, two levels down so
    // that no dialog lists the temporary folder's neighbours.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        home_ = folder_->filePath("hem");
        documents_ = home_ + "/Documents";
        classFolder_ = home_ + "/klass 7B";
        QVERIFY(QDir().mkpath(documents_) && QDir().mkpath(classFolder_) && QDir().mkpath(ConfigFolder()));
    }

    // Each state opens the dialog at once, in the documents folder (or the
    // folder a readable file remembers); a folder remembered afterwards is
    // offered by the next run where the file could be replaced. Qt's own
    // settings file is never touched.
    void settingsFileStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("replaced");  // the next run starts where a list was saved
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a link to /dev/zero") << "zero" << false;
        QTest::newRow("its lock a folder") << "lock folder" << true;
        QTest::newRow("50 MiB of junk") << "junk" << true;
        QTest::newRow("a stale lock in a read-only folder") << "read-only" << false;
        QTest::newRow("Qt's settings file a FIFO, its lock a folder") << "toolkit" << true;
    }
    void settingsFileStates()
    {
        QFETCH(QString, state);
        QFETCH(bool, replaced);
        const HomeOfItsOwn home(home_);
        const QString earlierFolder = home_ + "/klass 6A";
        QVERIFY(QDir().mkpath(earlierFolder));
        const QString toolkitFile = ConfigFolder() + "/QtProject.conf";
        std::unique_ptr<ReadOnlyFolder> readOnly;
        QString startsIn = documents_;
        QString zero;
        if (state == "fifo") {
            MakeFifo(SettingsFile());
        } else if (state == "folder") {
            QVERIFY(QDir().mkpath(SettingsFile()));
        } else if (state == "zero") {
            // Root's is a device of the test's own, so that a fault could harm nothing else.
            zero = geteuid() == 0 ? folder_->filePath("zero") : QStringLiteral("/dev/zero");
            if (geteuid() == 0 && mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
                QSKIP("this system does not let root make a device");
            QVERIFY(QFile::link(zero, SettingsFile()));
        } else if (state == "lock folder") {
            QVERIFY(QDir().mkpath(SettingsFile() + ".lock"));
        } else if (state == "junk") {
            // Each line a setting of its own, as a broken program might leave them.
            QByteArray junk;
            for (int line = 0; junk.size() < 50 * 1024 * 1024; ++line)
                junk += "skräp" + QByteArray::number(line) + "=" + QByteArray(40, 'x') + "\n";
            WriteFile(SettingsFile(), junk);
        } else if (state == "read-only") {
            readOnly = std::make_unique<ReadOnlyFolder>(ConfigFolder(), [&] {
                WriteFile(SettingsFile(), platform::FolderMemory::TextFor(earlierFolder));
                WriteFile(SettingsFile() + ".lock", StaleLock);
                WriteFile(toolkitFile, "[FileDialog]\nlastVisited=file:///\n");
                WriteFile(toolkitFile + ".lock", StaleLock);
            });
            if (!readOnly->readOnly())
                QSKIP("this system does not let the test make a read-only folder");
            startsIn = earlierFolder;
        } else if (state == "toolkit") {
            MakeFifo(toolkitFile);
            QVERIFY(QDir().mkpath(toolkitFile + ".lock"));
        }
        const QStringList before = ConfigEntries();

        platform::QtFileChooser firstRun;
        const DialogRun run = RunDialog(firstRun, false, ListDialog(), "lista", classFolder_);
        QVERIFY2(run.openedAfter < patience::Ms(1000), qPrintable(QString::number(run.openedAfter) + " ms"));
        QCOMPARE(run.folder, startsIn);
        // A list was loaded there: remembered, where the file can be written.
        firstRun.RememberFolderOf(*run.chosen);
        QCOMPARE(RunDialog(firstRun, false, ListDialog(), "lista").folder, classFolder_);

        platform::QtFileChooser nextRun;
        const DialogRun next = RunDialog(nextRun, false, ListDialog(), "lista");
        QVERIFY2(next.openedAfter < patience::Ms(1000), qPrintable(QString::number(next.openedAfter) + " ms"));
        QCOMPARE(next.folder, replaced ? classFolder_ : startsIn);

        if (state == "fifo" || state == "toolkit")
            QCOMPARE(KindOf(state == "fifo" ? SettingsFile() : toolkitFile), mode_t(S_IFIFO));
        if (state == "zero")
            QCOMPARE(KindOf(zero), mode_t(S_IFCHR));
        if (state == "junk")
            QVERIFY(QFileInfo(SettingsFile()).size() < 1024);
        // Nothing beside it: no lock, no half-written file.
        QStringList expected = before;
        if (replaced && !expected.contains("ordiluna.conf"))
            expected.append("ordiluna.conf");
        expected.sort();
        QCOMPARE(ConfigEntries(), expected);
    }

    // A remembered folder, or the folder of the file a dialog offers, on a
    // share that no longer answers is passed over for the documents folder
    // after a short wait; the file's name is still offered.
    void aShareThatStoppedAnswering_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("the remembered folder") << false;
        QTest::newRow("the offered file's folder") << true;
    }
    void aShareThatStoppedAnswering()
    {
        QFETCH(bool, offered);
        if (geteuid() != 0)
            QSKIP("only root can mount the file system that stands for the share");
        const HomeOfItsOwn home(home_);
        const QString mountPoint = folder_->filePath("skolan");
        QVERIFY(QDir().mkpath(mountPoint));
        const StalledShare share(mountPoint);
        if (!share.mounted())
            QSKIP("this system does not let the test mount a FUSE file system");
        const QString classOnShare = mountPoint + "/klass 7B";
        WriteFile(SettingsFile(), platform::FolderMemory::TextFor(classOnShare));

        platform::QtFileChooser chooser;
        const DialogRun run =
            RunDialog(chooser, true, ListDialog(offered ? classOnShare + "/lista.olu" : QString()), "ny");
        QVERIFY2(run.openedAfter < patience::Ms(1000) + int(platform::FolderPatience.count()),
                 qPrintable(QString::number(run.openedAfter) + " ms"));
        QCOMPARE(run.folder, documents_);
        QCOMPARE(run.offeredName, offered ? QStringLiteral("lista.olu") : QString());
        QCOMPARE(run.chosen, std::optional<QString>(documents_ + "/ny.olu"));
    }

    // A dialog never starts in a kernel's pseudo-file-system, whose files Qt
    // would read (and /proc/kmsg never ends), even where a list was loaded.
    void neverInAKernelFolder_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("offeredFile");
        QTest::addColumn<QString>("offeredName");
        QTest::newRow("/proc remembered") << "/proc" << QString() << QString();
        QTest::newRow("/sys/kernel remembered") << "/sys/kernel" << QString() << QString();
        QTest::newRow("/dev remembered") << "/dev" << QString() << QString();
        QTest::newRow("/dev/shm remembered") << "/dev/shm" << QString() << QString();
        QTest::newRow("/proc/version offered") << QString() << "/proc/version"
                                               << "version";
    }
    void neverInAKernelFolder()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, offeredFile);
        QFETCH(QString, offeredName);
        const HomeOfItsOwn home(home_);
        if (!remembered.isEmpty())
            WriteFile(SettingsFile(), platform::FolderMemory::TextFor(remembered));
        platform::QtFileChooser chooser;
        const DialogRun run = RunDialog(chooser, true, ListDialog(offeredFile), "ny");
        QCOMPARE(run.folder, documents_);
        QCOMPARE(run.offeredName, offeredName);
    }

    // XDG_CONFIG_HOME counts only as an absolute path; a relative one is
    // ignored, as the XDG rules say, and never leads into the working folder.
    void aRelativeConfigFolderIsIgnored()
    {
        const EnvironmentVariable homeVariable("HOME", QFile::encodeName(home_));
        const EnvironmentVariable config("XDG_CONFIG_HOME", "einstellungen/relativ");
        const QString working = folder_->filePath("arbete");
        QVERIFY(QDir().mkpath(working));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working));
        QCOMPARE(platform::FolderMemory::DefaultSettingsFile(), SettingsFile());
        platform::QtFileChooser chooser;
        chooser.RememberFolderOf(classFolder_ + "/lista.olu");
        QDir::setCurrent(before);
        QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(platform::FolderMemory(SettingsFile()).Read(), std::optional<QString>(classFolder_));
    }

    // A HOME that names a missing folder is never made, and the dialog does
    // not start in the working folder, which is the program's own when it is
    // installed. A missing settings folder in an existing home is made.
    void theHomeFolderIsNeverMade_data()
    {
        QTest::addColumn<bool>("homeExists");
        QTest::newRow("a missing home") << false;
        QTest::newRow("a home without .config") << true;
    }
    void theHomeFolderIsNeverMade()
    {
        QFETCH(bool, homeExists);
        const QString missingHome = folder_->filePath("saknas");
        if (homeExists)
            QVERIFY(QDir().mkpath(missingHome));
        const EnvironmentVariable homeVariable("HOME", QFile::encodeName(missingHome));
        const EnvironmentVariable config("XDG_CONFIG_HOME", QByteArray());
        const QString working = folder_->filePath("arbete");
        QVERIFY(QDir().mkpath(working));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working));
        platform::QtFileChooser chooser;
        const DialogRun run = RunDialog(chooser, true, ListDialog(), "ny", classFolder_);
        chooser.RememberFolderOf(classFolder_ + "/ny.olu");
        QDir::setCurrent(before);
        QCOMPARE(run.folder, homeExists ? missingHome : QDir::rootPath());
        QCOMPARE(QFileInfo::exists(missingHome), homeExists);
        QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (homeExists) {
            QCOMPARE(KindOf(missingHome + "/.config"), mode_t(S_IFDIR));
            // Only the user's, as the XDG rules ask.
            QCOMPARE(QFile::permissions(missingHome + "/.config") & 0x0077, QFileDevice::Permissions());
            QCOMPARE(platform::FolderMemory(missingHome + "/.config/ordiluna.conf").Read(),
                     std::optional<QString>(classFolder_));
        }
    }

    // The file is in Qt's INI form: a file that an earlier version wrote
    // through QSettings reads, and QSettings reads what is written now.
    void theFileReadsAsQtWroteIt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "/home/lärare/Dokument/Klass 7B";
        QTest::newRow("comma, semicolon, equals") << "/skola/a,b;c=d";
        QTest::newRow("quotes and backslashes") << "/skola/\"citat\"\\omvänt\\";
        QTest::newRow("leading @") << "/@skola";
        QTest::newRow("spaces at the ends") << "/ klass ";
        QTest::newRow("a line break and a tab") << "/klass\n7B\tnu";
        QTest::newRow("a control character before a hex digit") << QString("/a") + QChar(0x1F) + "Fb";
        QTest::newRow("beyond the basic plane") << "/klass 😀";
    }
    void theFileReadsAsQtWroteIt()
    {
        QFETCH(QString, folder);
        const QString written = folder_->filePath("ny.conf");
        WriteFile(written, platform::FolderMemory::TextFor(folder));
        QCOMPARE(QSettings(written, QSettings::IniFormat).value("listFolder").toString(), folder);

        const QString byQt = folder_->filePath("qt.conf");
        {
            QSettings settings(byQt, QSettings::IniFormat);
            settings.setValue("listFolder", folder);
        }
        QFile file(byQt);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(platform::FolderMemory::FolderIn(file.readAll()), std::optional<QString>(folder));
    }
};

ORDILUNA_TEST_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
