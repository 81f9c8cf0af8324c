// A participant list that other programs use too: two programs saving the
// same list at once, "Hämta lista" and "Spara lista" while another program is
// in the middle of saving it, a link that a colleague planted in a shared
// folder, and a save beyond the file-size limit the program was started with.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/list_files.h"
#include "tests/support/patience.h"
#include "tests/support/save_child.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SaveList = QStringLiteral(SAVE_LIST);
const QString ProgramSave = QStringLiteral(PROGRAM_SAVE);
const QString SaveAsUser = QStringLiteral(SAVE_AS_USER);

using listfiles::AllEntries;
using listfiles::HardLink;
using listfiles::LoadBusy;
using listfiles::ReadFile;
using listfiles::SaveBusy;
using listfiles::Utf16List;
using listfiles::Utf8List;
using listfiles::WriteFile;
using settings::LoadFrom;
using settings::SaveTo;

QStringList Numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(stem + QString::number(i));
    return names;
}

// A save that strace stops at the first flush of its list, with the list's
// lock held, until it is let go on.
class StoppedSave {
public:
    StoppedSave(const QString& strace, const QString& path, const QByteArray& bytes, const QString& trace)
        : trace_(trace)
    {
        savechild::PrepareForStrace(child_);
        child_.start(strace, {QStringLiteral("-qq"), QStringLiteral("-o"), trace, QStringLiteral("-e"),
                              QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                              QStringLiteral("inject=fsync:signal=STOP:when=1"), SaveList, path,
                              QString::fromLatin1(bytes.toHex())});
    }
    ~StoppedSave()
    {
        if (child_.state() != QProcess::NotRunning) {
            Go();
            child_.waitForFinished(patience::Wait());
        }
    }
    StoppedSave(const StoppedSave&) = delete;
    StoppedSave& operator=(const StoppedSave&) = delete;

    // Waits until the save has stopped.
    bool Stopped()
    {
        const QDeadlineTimer deadline(patience::Wait());
        child_.waitForStarted(patience::Wait());
        while (!deadline.hasExpired() && child_.state() == QProcess::Running) {
            QFile trace(trace_);
            if (trace.open(QIODevice::ReadOnly) && trace.readAll().contains("stopped by SIGSTOP"))
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    // Lets the save go on to its end.
    bool Finish()
    {
        Go();
        return child_.waitForFinished(patience::Wait()) && child_.exitStatus() == QProcess::NormalExit &&
               child_.exitCode() == 0;
    }

private:
    // The saving child is strace's only child.
    void Go()
    {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(child_.processId()));
        if (children.open(QIODevice::ReadOnly))
            kill(pid_t(children.readAll().trimmed().toLongLong()), SIGCONT);
    }

    QString trace_;
    QProcess child_;
};

// The school's shared folders, with users that need no accounts.
constexpr uid_t Colleague = 4242;
constexpr uid_t Teacher = 4343;
constexpr gid_t SharedGroup = 4444;

void SetOwnerAndMode(const QString& path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    if (lchown(name.constData(), owner, group) != 0 || (mode != 0 && chmod(name.constData(), mode) != 0))
        qFatal("cannot give %s its owner and mode", qPrintable(path));
}

}  // namespace

class TestSharedList : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        settings::Show(*app_);
    }

private slots:
    // Two programs saving the same list over and over while a third loads
    // it: every load gives one whole list (or waits too long and says so),
    // and the file ends as one of the two lists.
    void twoProgramsSavingAtOnce_data()
    {
        QTest::addColumn<bool>("inPlace");  // a second hard link keeps the file from being replaced
        QTest::newRow("replaced by a new file") << false;
        QTest::newRow("written in place") << true;
    }
    void twoProgramsSavingAtOnce()
    {
        QFETCH(bool, inPlace);
        const QString path = folder_->filePath("klass.olu");
        const QStringList first = Numbered("Första ", 40);
        const QStringList second = Numbered("Andra ", 7);
        const QStringList before = {"Gammal"};
        WriteFile(path, Utf8List(before));
        if (inPlace)
            HardLink(path, folder_->filePath("samma.olu"));

        constexpr int Saves = 60;
        QProcess one;
        QProcess other;
        one.start(SaveList, {path, QString::fromLatin1(Utf8List(first).toHex()), QString::number(Saves)});
        other.start(SaveList, {path, QString::fromLatin1(Utf16List(second).toHex()), QString::number(Saves)});
        QVERIFY(one.waitForStarted(patience::Wait()) && other.waitForStarted(patience::Wait()));
        int loads = 0;
        int whileSaving = 0;
        int busy = 0;
        while (one.state() != QProcess::NotRunning || other.state() != QProcess::NotRunning) {
            const savechild::Loaded loaded = savechild::Load(path);
            const bool whole = loaded.names == before || loaded.names == first || loaded.names == second;
            QVERIFY2((loaded.message.isEmpty() && whole) || loaded.message == LoadBusy,
                     qPrintable(loaded.message + loaded.names.join(", ")));
            ++loads;
            whileSaving += loaded.names == first || loaded.names == second ? 1 : 0;
            busy += loaded.message == LoadBusy ? 1 : 0;
            // Loads back to back would hold a shared lock nearly all the time and keep the saves waiting.
            one.waitForFinished(1);
            other.waitForFinished(0);
        }
        // A save that waited too long for its turn says so and changes nothing.
        int savesGivenUp = 0;
        for (QProcess* saver : {&one, &other}) {
            QCOMPARE(saver->exitStatus(), QProcess::NormalExit);
            const QString told = QString::fromLocal8Bit(saver->readAllStandardOutput()).trimmed();
            const QStringList messages = told.isEmpty() ? QStringList() : told.split('\n');
            QCOMPARE(messages, QStringList(messages.size(), SaveBusy));
            QCOMPARE(saver->exitCode(), messages.isEmpty() ? 0 : 1);
            savesGivenUp += int(messages.size());
        }
        const savechild::Loaded last = savechild::Load(path);
        QVERIFY(last.names == first || last.names == second);
        const QStringList names = inPlace ? QStringList{"klass.olu", "samma.olu"} : QStringList{"klass.olu"};
        QCOMPARE(AllEntries(folder_->path()), names);
        if (inPlace)
            QCOMPARE(ReadFile(folder_->filePath("samma.olu")), ReadFile(path));
        qInfo("%d loads: %d of a saved list, %d gave up waiting; %d of %d saves gave up waiting", loads, whileSaving,
              busy, savesGivenUp, 2 * Saves);
    }

    // While another program is in the middle of saving the list, "Hämta
    // lista" and "Spara lista" wait a little for it, then say why they
    // cannot, and change nothing. Once it is done, the new list loads.
    void whileAnotherProgramSaves_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replaced by a new file") << false;
        QTest::newRow("written in place") << true;
    }
    void whileAnotherProgramSaves()
    {
        QFETCH(bool, inPlace);
        const std::optional<QString> strace = savechild::Strace();
        if (!strace)
            QSKIP("strace is missing, or may not trace a child here");
        AppFixture& app = *app_;
        const QString path = folder_->filePath("klass.olu");
        WriteFile(path, Utf8List({"Gammal"}));
        if (inPlace)
            HardLink(path, folder_->filePath("samma.olu"));
        settings::AddParticipant(app, "Ali");
        settings::AddParticipant(app, "Bea");

        StoppedSave other(*strace, path, Utf16List({"Ny"}), folder_->filePath("spår"));
        QVERIFY(other.Stopped());
        const QByteArray midSave = ReadFile(path);
        LoadFrom(app, path);
        QCOMPARE(app.prompts.messages, QStringList{LoadBusy});
        QCOMPARE(settings::Participants(app), (QStringList{"Ali", "Bea"}));
        app.prompts.messages.clear();
        SaveTo(app, path);
        QCOMPARE(app.prompts.messages, QStringList{SaveBusy});
        QCOMPARE(ReadFile(path), midSave);
        QCOMPARE(app.files.remembered, QStringList());

        QVERIFY(other.Finish());
        app.prompts.messages.clear();
        LoadFrom(app, path);
        QCOMPARE(app.prompts.messages, QStringList());
        QCOMPARE(settings::Participants(app), QStringList{"Ny"});
    }

    // The program ignores the signal a file-size limit (ulimit -f) sends, so
    // that a save past the limit fails with a message instead of ending the
    // program. The child is the whole program, with the signal's default.
    void aSaveBeyondTheFileSizeLimit()
    {
        const QString path = folder_->filePath("klass.olu");
        const QByteArray old = Utf8List({"Gammal"});
        WriteFile(path, old);
        QProcess program;
        program.setWorkingDirectory(QStringLiteral(ORDILUNA_SOUNDS_DIR));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_PLATFORMTHEME", "");
        const QTemporaryDir home;
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        // Some 3 KiB of names.
        program.start(ProgramSave, {path, "200"});
        QVERIFY(program.waitForFinished(patience::Wait()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QStringLiteral("Stream write error\n"));
        QCOMPARE(ReadFile(path), old);
        QCOMPARE(AllEntries(folder_->path()), QStringList{"klass.olu"});
    }

    // A link in a shared folder is followed only where nobody else could
    // have put it there to lead the teacher's save elsewhere: it is the
    // teacher's own, or its file's owner made it, or no one else can write
    // the folder.
    void aLinkInASharedFolder_data()
    {
        QTest::addColumn<QString>("linkFolder");  // "gemensam": the group's; "egen": the teacher's alone
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<QString>("target");  // relative to the link's folder
        QTest::addColumn<bool>("followed");
        QTest::newRow("a colleague's link to the teacher's file")
            << "gemensam" << Colleague << "../privat/betyg.txt" << false;
        QTest::newRow("a colleague's link to a missing file") << "gemensam" << Colleague << "../privat/ny.txt" << false;
        QTest::newRow("the teacher's own link") << "gemensam" << Teacher << "../privat/betyg.txt" << true;
        QTest::newRow("a colleague's link to the colleague's file")
            << "gemensam" << Colleague << "kollegans.olu" << true;
        QTest::newRow("a colleague's link in the teacher's own folder")
            << "egen" << Colleague << "../privat/betyg.txt" << true;
    }
    void aLinkInASharedFolder()
    {
        QFETCH(QString, linkFolder);
        QFETCH(uid_t, linkOwner);
        QFETCH(QString, target);
        QFETCH(bool, followed);
        if (geteuid() != 0)
            QSKIP("only root can give files and links to other users");
        const QString base = folder_->path();
        QVERIFY(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ExeOther));
        for (const char* name : {"gemensam", "egen", "privat"})
            QVERIFY(QDir(base).mkdir(name));
        const QByteArray grades("Betyg: hemligt\r\n");
        WriteFile(base + "/privat/betyg.txt", grades);
        WriteFile(base + "/gemensam/kollegans.olu", "Kollegans lista\r\n");
        SetOwnerAndMode(base + "/privat/betyg.txt", Teacher, Teacher, 0600);
        SetOwnerAndMode(base + "/privat", Teacher, Teacher, 0700);
        SetOwnerAndMode(base + "/gemensam/kollegans.olu", Colleague, SharedGroup, 0660);
        SetOwnerAndMode(base + "/gemensam", Colleague, SharedGroup, 02770);
        SetOwnerAndMode(base + "/egen", Teacher, Teacher, 0700);
        const QString link = base + "/" + linkFolder + "/klass.olu";
        QVERIFY(QFile::link(target, link));
        SetOwnerAndMode(link, linkOwner, linkOwner == Teacher ? Teacher : SharedGroup, 0);

        QProcess child;
        child.start(SaveAsUser, {QString::number(Teacher), QString::number(SharedGroup), link, "Ny\r\n"});
        QVERIFY(child.waitForFinished(patience::Wait()));
        if (child.exitCode() == 77)
            QSKIP("this system does not let root become another user");
        const QString reached = QDir::cleanPath(base + "/" + linkFolder + "/" + target);
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()),
                 followed ? QString() : QStringLiteral("Cannot create file \"%1\". Permission denied").arg(link));
        QCOMPARE(child.exitCode(), followed ? 0 : 1);
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed)
            QCOMPARE(ReadFile(reached), QByteArray("Ny\r\n"));
        else
            QCOMPARE(QFileInfo::exists(reached) ? ReadFile(reached) : QByteArray(),
                     target.endsWith("betyg.txt") ? grades : QByteArray());
        QCOMPARE(ReadFile(base + "/privat/betyg.txt"), reached.endsWith("betyg.txt") && followed ? "Ny\r\n" : grades);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

ORDILUNA_TEST_MAIN(TestSharedList)
#include "tst_shared_list.moc"
