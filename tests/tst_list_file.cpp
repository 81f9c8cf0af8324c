// The participant list file: "Spara lista" and "Hämta lista" with their byte
// forms, line rules, encodings and failures, what a save does to the file
// that is there, and the file dialogs.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "platform/qt_file_chooser.h"
#include "platform/system_services.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStringEncoder>
#include <QTimer>

#include <clocale>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The message a load reports when the bytes after a UTF-8 mark are not valid UTF-8; it is compared
// as it stands.
const QString InvalidUtf8 =
    QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page");

QByteArray Utf16(const QString& text, QStringEncoder::Encoding encoding)
{
    // Without the WriteBom flag the encoder writes no byte order mark, so each row prepends the
    // mark bytes itself.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}
QByteArray Utf16Le(const QString& text)
{
    return Utf16(text, QStringEncoder::Utf16LE);
}
QByteArray Utf16Be(const QString& text)
{
    return Utf16(text, QStringEncoder::Utf16BE);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the whole run, since a file the test
    // could not lay out would make every later check meaningless.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be read also ends the run instead of failing one check.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The program as started under a locale with this encoding.
void StartWithCodePage(AppFixture& app, const QByteArray& codePage)
{
    // The code page is set before Restart so the restarted program uses it, and the settings
    // window is shown again afterwards.
    app.services.systemCodePage = codePage;
    app.Restart();
    settings::Show(app);
}

// Answers the file dialog with the path and clicks the button.
void SaveTo(AppFixture& app, const QString& path)
{
    // The fixture's chooser answers the next file dialog with this path, so the click goes
    // straight on to the save.
    app.files.answer = path;
    AppFixture::Click(app.Setting("Button5"));
}
void LoadFrom(AppFixture& app, const QString& path)
{
    // The same for Button6: the chooser's answer is the file the load reads.
    app.files.answer = path;
    AppFixture::Click(app.Setting("Button6"));
}

// The program started under that code page, a name typed (which enables
// "Spara lista"), then a file of these bytes loaded over it.
void LoadOverATypedName(AppFixture& app, const QByteArray& codePage, const QString& path, const QByteArray& bytes)
{
    // The typed "Gammal" means a load must replace names already there, not add to them.
    StartWithCodePage(app, codePage);
    settings::AddParticipant(app, "Gammal");
    WriteFile(path, bytes);
    LoadFrom(app, path);
}

// Lets files grow only to a few bytes while it lives, so that writing stops
// short as on a full disk; root's permissions cannot make a folder refuse it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are kept so the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so the program sees a short write.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft one again without root.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the handler, so the signal never has its old handler back
        // while the small limit still holds.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Copies are deleted so the limits are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Types the name one character at a time, a character beyond 16 bits as one
// key press as a keyboard sends it, and adds it to the participants.
void AddByCharacters(AppFixture& app, const QString& name)
{
    auto* field = app.Setting<QLineEdit>("Edit2");
    // toUcs4 yields whole code points, so a character beyond 16 bits becomes one event whose text
    // is its surrogate pair.
    for (const char32_t character : name.toUcs4())
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    // Button3 adds the typed name to the participants.
    AppFixture::Click(app.Setting("Button3"));
}

struct stat StatusOf(const QString& path)
{
    struct stat status = {};
    // Any stat failure ends the run, so callers read the fields without checking.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        qFatal("cannot look at %s", qPrintable(path));
    return status;
}

void MakeFifo(const QString& path)
{
    // The FIFO gets read and write for its owner only.
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
}

// The folder and file of a colleague in a school's shared folder: owned by
// the colleague, in a group the saver shares. The ids need no accounts.
constexpr uid_t Colleague = 4242;
constexpr uid_t Saver = 4343;
constexpr gid_t SharedGroup = 4444;

void SetOwnerAndMode(const QString& path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // chmod follows chown, so the mode given is the one the path ends with.
    if (chown(name.constData(), owner, group) != 0 || chmod(name.constData(), mode) != 0)
        qFatal("cannot give %s its owner and mode", qPrintable(path));
}

struct ChildSave {
    // The child's exit status: the test expects 0 for a save that worked, 1 for a refused one, and
    // skips on 77.
    int exitCode = 0;
    // What the child printed, compared with the program's failure message.
    QString message;
};

// Saves the text into the file through a child process, as the saver when
// this test runs as root, as this user otherwise.
ChildSave SaveAsAnotherUser(const QString& path, const QByteArray& text)
{
    // Only root can change user; any other run passes "-" for user and group, and the child saves
    // as this user.
    const bool root = geteuid() == 0;
    QProcess child;
    // SAVE_AS_USER names the helper program; it gets the user, the group, the path and the text,
    // in that order.
    child.start(QStringLiteral(SAVE_AS_USER),
                {root ? QString::number(Saver) : QStringLiteral("-"), root ? QString::number(SharedGroup) : "-", path,
                 QString::fromUtf8(text)});
    // A child that hangs past patience::Wait() or crashes ends the run rather than failing one
    // row.
    if (!child.waitForFinished(patience::Wait()) || child.exitStatus() != QProcess::NormalExit)
        qFatal("the saving child did not end");
    return {child.exitCode(), QString::fromLocal8Bit(child.readAllStandardOutput())};
}

// A small file system of its own, full while it lives. Only root can mount one.
class FullDisk {
public:
    explicit FullDisk(const QString& mountPoint) : mountPoint_(QFile::encodeName(mountPoint))
    {
        // A 64 KiB tmpfs that allows no set-user-ID or device files; mounted_ stays false when the
        // mount fails, and the test then skips.
        mounted_ = mount("ordiluna-test", mountPoint_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            umount2(mountPoint_.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Fills what room is left with a file of its own.
    void Fill() const
    {
        // The filler stays on the disk, so later listings show it beside the list.
        QFile filler(QString::fromLocal8Bit(mountPoint_) + QStringLiteral("/fyllnad"));
        if (!filler.open(QIODevice::WriteOnly))
            qFatal("cannot fill the disk");
        const QByteArray block(4096, 'x');
        // The flush matters: QFile buffers writes, so write alone can succeed for bytes that never
        // reached the disk; the loop stops at the first write or flush that fails.
        while (filler.write(block) == block.size() && filler.flush()) {}
    }

private:
    QByteArray mountPoint_;
    bool mounted_ = false;
};

// HOME and the desktop's settings folder in a folder of the test's own, so
// that the documents folder can be laid out and nothing of the real user's
// is read or written.
class HomeOfItsOwn {
public:
    // The old values are read before anything changes, so the destructor can restore them.
    explicit HomeOfItsOwn(const QString& home) : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        // The settings folder is made so a test can write the desktop's folder list into it.
        QDir(home).mkpath(".config");
    }
    ~HomeOfItsOwn()
    {
        qputenv("HOME", savedHome_);
        // A null value means the variable was not set at all; it is then removed, not set to an
        // empty value.
        if (savedConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    HomeOfItsOwn(const HomeOfItsOwn&) = delete;
    HomeOfItsOwn& operator=(const HomeOfItsOwn&) = delete;

private:
    QByteArray savedHome_;
    QByteArray savedConfig_;
};

// What a toolkit file dialog showed, and what came of typing a name into it.
struct DialogRun {
    // The folder the dialog opened in, as an absolute path.
    QString folder;
    // True only when every property checked in RunDialog matched.
    bool asExpected = false;
    // What the chooser returned; empty when it gave no path.
    std::optional<QString> chosen;
};

// Opens the chooser's dialog and notes where it starts and whether it is set
// up as the lists need. Then goes to another folder, if one is given, types
// the name and presses Enter.
DialogRun RunDialog(platform::QtFileChooser& chooser, bool saving, const platform::FileDialogRequest& request,
                    const QString& typed, const QString& goTo = QString())
{
    DialogRun run;
    // The answer runs from a timer inside the dialog's modal loop; until the dialog is the active
    // modal widget it sets a new 10 ms timer and tries again, calling itself through the captured
    // std::function, which lives until RunDialog returns.
    const std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, answer);
            return;
        }
        run.folder = dialog->directory().absolutePath();
        // The one name filter is built from the request's description and pattern; overwriting
        // must not be confirmed, since a save replaces a file without a question, and the
        // platform's own dialog must not be turned off.
        run.asExpected =
            dialog->windowTitle() == request.title &&
            dialog->nameFilters() == QStringList{"Namnlista ordiluna (*.olu)"} && dialog->defaultSuffix() == "olu" &&
            dialog->acceptMode() == (saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen) &&
            dialog->fileMode() == QFileDialog::AnyFile && dialog->testOption(QFileDialog::DontConfirmOverwrite) &&
            !dialog->testOption(QFileDialog::DontUseNativeDialog);
        if (!goTo.isEmpty())
            dialog->setDirectory(goTo);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // The field is cleared first, since the dialog may already hold a file name.
        name->clear();
        settings::Type(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    };
    // The timer is set before the chooser is called, because that call blocks in the dialog's loop
    // until Enter is pressed.
    QTimer::singleShot(0, answer);
    run.chosen = saving ? chooser.ChooseSavePath(nullptr, request) : chooser.ChooseOpenPath(nullptr, request);
    return run;
}

platform::FileDialogRequest ListDialog(const QString& fileName = QString())
{
    // A request titled "Titel" with the lists' filter and suffix; fileName is the file to offer,
    // empty for none.
    return {"Titel", "Namnlista ordiluna", "*.olu", "olu", fileName};
}

}  // namespace

class TestListFile : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override
    {
        // A new temporary folder for every test and row; the assignment removes the previous one
        // with everything in it.
        folder_ = std::make_unique<QTemporaryDir>();
        settings::Show(*app_);
    }

private slots:
    void loadReadsEveryFormOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        const QStringList swedish = {"Åsa", "Örjan", "Älva"};
        // Each mark is followed by text in its encoding, and the mark never becomes part of the
        // first name.
        QTest::newRow("UTF-8 mark") << QByteArray("UTF-8")
                                    << QByteArray("\xEF\xBB\xBF") + QString("Åsa\r\nÖrjan\r\nÄlva\r\n").toUtf8()
                                    << swedish;
        QTest::newRow("UTF-16 LE mark") << QByteArray("UTF-8")
                                        << QByteArray("\xFF\xFE") + Utf16Le("Åsa\r\nÖrjan\r\nÄlva\r\n") << swedish;
        QTest::newRow("UTF-16 BE mark") << QByteArray("UTF-8")
                                        << QByteArray("\xFE\xFF") + Utf16Be("Åsa\r\nÖrjan\r\nÄlva\r\n") << swedish;
        QTest::newRow("UTF-16 LE, LF only")
            << QByteArray("UTF-8") << QByteArray("\xFF\xFE") + Utf16Le("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no mark, CR LF") << QByteArray("UTF-8") << QByteArray("Ali\r\nBea\r\nCem\r\n")
                                        << QStringList{"Ali", "Bea", "Cem"};
        QTest::newRow("LF only") << QByteArray("UTF-8") << QByteArray("Ali\nBea\n") << QStringList{"Ali", "Bea"};
        QTest::newRow("CR only") << QByteArray("UTF-8") << QByteArray("Ali\rBea\r") << QStringList{"Ali", "Bea"};
        // LF followed by CR is two breaks with an empty name between them, while CR followed by LF
        // is one break.
        QTest::newRow("LF CR is two breaks")
            << QByteArray("UTF-8") << QByteArray("Ali\n\rBea\r\n") << QStringList{"Ali", "", "Bea"};
        // A last line without a break is still read.
        QTest::newRow("last line without a break")
            << QByteArray("UTF-8") << QByteArray("Ali\r\nBea") << QStringList{"Ali", "Bea"};
        // The final break ends a line and adds no name; the empty line before it does become an
        // empty name.
        QTest::newRow("two trailing breaks")
            << QByteArray("UTF-8") << QByteArray("Ali\r\n\r\n") << QStringList{"Ali", ""};
        // Empty names, names of spaces and repeated names are all kept as they are.
        QTest::newRow("empty lines and spaces")
            << QByteArray("UTF-8") << QByteArray("\r\n  \r\nAli\r\nAli\r\n") << QStringList{"", "  ", "Ali", "Ali"};
        // The length is given because the literal holds a NUL; reading stops at the NUL, so "Be"
        // is the last name and nothing after it is read.
        QTest::newRow("NUL inside a line")
            << QByteArray("UTF-8") << QByteArray("Ali\r\nBe\0a\r\nCem\r\n", 15) << QStringList{"Ali", "Be"};
        // A NUL at the start of a line stops reading before that line gives any name, even an
        // empty one.
        QTest::newRow("NUL at a line's start")
            << QByteArray("UTF-8") << QByteArray("Ali\r\n\0Bea\r\n", 11) << QStringList{"Ali"};
        QTest::newRow("empty file") << QByteArray("UTF-8") << QByteArray() << QStringList();
        // A file of only the mark gives an empty list, as an empty file does.
        QTest::newRow("UTF-8 mark only") << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF") << QStringList();
        // Bytes that are not valid UTF-8 are read as Windows-1252 even under a UTF-8 page.
        QTest::newRow("Windows-1252 file, UTF-8 page")
            << QByteArray("UTF-8") << QByteArray("\xC5sa\r\n\xD6rjan\r\n\xC4lva\r\n") << swedish;
        QTest::newRow("Windows-1252 file, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray("\xC5sa\r\n\xD6rjan\r\n\xC4lva\r\n") << swedish;
        // Under a Windows-1252 page, UTF-8 without a mark is not recognised and is read byte by
        // byte in that page.
        QTest::newRow("UTF-8 without mark, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray("\xC3\xA5sa\r\n") << QStringList{"Ã¥sa"};
        // Two bytes of the mark are not a mark: they stay text in the page's encoding.
        QTest::newRow("half a UTF-8 mark is text")
            << QByteArray("WINDOWS-1252") << QByteArray("\xEF\xBBx\r\n") << QStringList{"ï»x"};
    }
    void loadReadsEveryFormOfTheFile()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        AppFixture& app = *app_;
        // The file always replaces the typed "Gammal", so the names compare exactly with the
        // row's.
        LoadOverATypedName(app, codePage, folder_->filePath("klass.olu"), bytes);
        QCOMPARE(app.prompts.messages, QStringList());
        QCOMPARE(settings::Participants(app), names);
    }

    void aLoadChangesNoButtonAndSelectsNothing()
    {
        AppFixture& app = *app_;
        auto* list = app.Setting<QListWidget>("ListBox2");
        // The name is appended without typing, and its row is then clicked, which enables Button4.
        app.settings->AppendParticipant("Gammal");
        settings::ClickRow(list, 0);
        QVERIFY(app.Setting("Button4")->isEnabled());
        const QString path = folder_->filePath("klass.olu");
        WriteFile(path, "Ali\r\nBea\r\n");
        LoadFrom(app, path);
        QCOMPARE(settings::Participants(app), (QStringList{"Ali", "Bea"}));
        // The load leaves Button5 disabled and Button4 enabled as before, though nothing is
        // selected any more.
        QVERIFY(!app.Setting("Button5")->isEnabled());
        QVERIFY(app.Setting("Button4")->isEnabled());
        QVERIFY(list->selectedItems().isEmpty());
    }

    // Whatever encoding the list has, a saved list loads back as it was.
    void saveWritesTheListsEncodingAndLoadsBack_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("loadedFirst");  // empty: no load before the save
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("names");
        const QStringList typed = {"Åsa", "Björn", "Örjan"};
        // A list never loaded is saved in the system code page without a mark, with CR LF after
        // every name.
        QTest::newRow("never loaded, UTF-8 page")
            << QByteArray("UTF-8") << QByteArray() << QByteArray("\xC3\x85sa\r\nBj\xC3\xB6rn\r\n\xC3\x96rjan\r\n")
            << typed;
        QTest::newRow("never loaded, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray() << QByteArray("\xC5sa\r\nBj\xF6rn\r\n\xD6rjan\r\n") << typed;

        // A list read from a file, with an empty name, and one name typed after it.
        const QStringList mixed = {"Åke", "", "Åsa", "Björn", "Örjan"};
        const QString mixedText = QStringLiteral("Åke\r\n\r\nÅsa\r\nBjörn\r\nÖrjan\r\n");
        // A list read from a Windows-1252 file is saved in Windows-1252 again, its empty name
        // included.
        QTest::newRow("file without mark, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray("\xC5ke\r\n\r\n")
            << QByteArray("\xC5ke\r\n\r\n\xC5sa\r\nBj\xF6rn\r\n\xD6rjan\r\n") << mixed;
        // Bytes that Windows-1252 leaves undefined are written back as they were read.
        QTest::newRow("undefined Windows-1252 bytes")
            << QByteArray("WINDOWS-1252") << QByteArray("\x81\x8D\x8F\x90\x9D\r\n")
            << QByteArray("\x81\x8D\x8F\x90\x9D\r\n\xC5sa\r\nBj\xF6rn\r\n\xD6rjan\r\n")
            << QStringList{QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D"), "Åsa", "Björn", "Örjan"};
        // A UTF-8 file with a mark is saved as UTF-8 with its mark, even under a Windows-1252
        // page.
        QTest::newRow("UTF-8 with mark") << QByteArray("WINDOWS-1252") << QByteArray("\xEF\xBB\xBF\xC3\x85ke\r\n\r\n")
                                         << QByteArray("\xEF\xBB\xBF") + mixedText.toUtf8() << mixed;
        // UTF-16 keeps both its mark and its byte order.
        QTest::newRow("UTF-16 LE") << QByteArray("UTF-8") << QByteArray("\xFF\xFE") + Utf16Le("Åke\r\n\r\n")
                                   << QByteArray("\xFF\xFE") + Utf16Le(mixedText) << mixed;
        QTest::newRow("UTF-16 BE") << QByteArray("UTF-8") << QByteArray("\xFE\xFF") + Utf16Be("Åke\r\n\r\n")
                                   << QByteArray("\xFE\xFF") + Utf16Be(mixedText) << mixed;
    }
    void saveWritesTheListsEncodingAndLoadsBack()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, loadedFirst);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, names);
        AppFixture& app = *app_;
        StartWithCodePage(app, codePage);
        // An empty loadedFirst means the names are typed into a list that was never loaded.
        if (!loadedFirst.isEmpty()) {
            const QString first = folder_->filePath("först.olu");
            WriteFile(first, loadedFirst);
            LoadFrom(app, first);
        }
        for (const QString& name : QStringList{"Åsa", "Björn", "Örjan"})
            settings::AddParticipant(app, name);

        const QString path = folder_->filePath("sparad.olu");
        // The path already holds other text; the save replaces all of it without a prompt, as the
        // empty messages show.
        WriteFile(path, "an older list that is replaced without a question");
        SaveTo(app, path);
        QCOMPARE(app.prompts.messages, QStringList());
        QCOMPARE(ReadFile(path), saved);

        // Loading the saved file back gives the names, which in the mixed rows include the loaded
        // "Åke" and the empty name.
        LoadFrom(app, path);
        QCOMPARE(settings::Participants(app), names);
    }

    // A list loaded and saved without a change is the same file again.
    void aListLoadedAndSavedAgainKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        const QString names = QStringLiteral("Åsa\r\nBjörn\r\n\r\nÖrjan\r\n");
        QTest::newRow("Windows-1252, UTF-8 page") << QByteArray("UTF-8") << QByteArray("\xC5sa\r\nBj\xF6rn\r\n\r\n");
        QTest::newRow("Windows-1252 with undefined bytes, UTF-8 page")
            << QByteArray("UTF-8") << QByteArray("\x81\x8D\x8F\x90\x9D\r\n\xC5sa\r\n");
        QTest::newRow("Windows-1252, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray("\xC5sa\r\nBj\xF6rn\r\n");
        QTest::newRow("UTF-8 without mark, UTF-8 page") << QByteArray("UTF-8") << names.toUtf8();
        QTest::newRow("UTF-8 with mark") << QByteArray("WINDOWS-1252") << QByteArray("\xEF\xBB\xBF") + names.toUtf8();
        QTest::newRow("UTF-16 LE") << QByteArray("UTF-8") << QByteArray("\xFF\xFE") + Utf16Le(names);
        QTest::newRow("UTF-16 BE") << QByteArray("UTF-8") << QByteArray("\xFE\xFF") + Utf16Be(names);
    }
    void aListLoadedAndSavedAgainKeepsItsBytes()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, bytes);
        AppFixture& app = *app_;
        // After the load the typed "Gammal" is gone, so the list is exactly the file's lines.
        LoadOverATypedName(app, codePage, folder_->filePath("klass.olu"), bytes);
        const QString copy = folder_->filePath("kopia.olu");
        SaveTo(app, copy);
        QCOMPARE(app.prompts.messages, QStringList());
        // The copy matches byte for byte: encoding, mark, line breaks and Windows-1252's undefined
        // bytes alike.
        QCOMPARE(ReadFile(copy), bytes);
    }

    // Lists are read and saved in UTF-8 under the C locale, whose code set is
    // ASCII, as under any UTF-8 locale.
    void theLocalesCodeSetGivesTheSystemCodePage_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("codePage");
        QTest::newRow("C") << QByteArray("C") << QByteArray("UTF-8");
        QTest::newRow("POSIX") << QByteArray("POSIX") << QByteArray("UTF-8");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("UTF-8");
    }
    void theLocalesCodeSetGivesTheSystemCodePage()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, codePage);
        // The locale is set only while SystemServices is made and then put back, so the code page
        // must be taken at construction, and the rest of the run keeps its own locale.
        const QByteArray before = std::setlocale(LC_ALL, nullptr);
        QVERIFY(std::setlocale(LC_ALL, locale.constData()) != nullptr);
        const auto system = std::make_unique<platform::SystemServices>();
        std::setlocale(LC_ALL, before.constData());
        QCOMPARE(system->services().systemCodePage, codePage);

        AppFixture& app = *app_;
        StartWithCodePage(app, system->services().systemCodePage);
        for (const QString& name : QStringList{"Åsa", "Björn", "Örjan"})
            settings::AddParticipant(app, name);
        const QString path = folder_->filePath("klass.olu");
        SaveTo(app, path);
        // Under each of these locales a save is plain UTF-8 with no mark.
        QCOMPARE(ReadFile(path), QByteArray("\xC3\x85sa\r\nBj\xC3\xB6rn\r\n\xC3\x96rjan\r\n"));
        LoadFrom(app, path);
        QCOMPARE(settings::Participants(app), (QStringList{"Åsa", "Björn", "Örjan"}));
        QCOMPARE(app.prompts.messages, QStringList());
    }

    // Nothing is ever replaced: a name that the list's code page cannot hold
    // makes the save UTF-8 with its mark, and the list stays UTF-8.
    void aNameTheCodePageCannotHoldSavesUtf8_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("loadedFirst");  // empty: no load before
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("names");
        // Never loaded: "Åsa" is typed first.
        QTest::newRow("never loaded, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << QByteArray() << QStringLiteral("Zoë 中") << QStringList{"Åsa", "Zoë 中"};
        // The same under ISO-8859-1, a page other than Windows-1252.
        QTest::newRow("never loaded, ISO-8859-1 page")
            << QByteArray("ISO-8859-1") << QByteArray() << QStringLiteral("Œdön") << QStringList{"Åsa", "Œdön"};
        const QByteArray windowsList("\xC5sa\r\nBj\xF6rn\r\n");
        // Each name falls outside Windows-1252, the encoding the list takes from the file,
        // although the system page is UTF-8; the emoji lies beyond 16 bits.
        for (const QString& name : {QStringLiteral("Łukasz"), QStringLiteral("Şeyma"), QStringLiteral("😀")}) {
            QTest::addRow("Windows-1252 file, UTF-8 page, %s", qPrintable(name))
                << QByteArray("UTF-8") << windowsList << name << QStringList{"Åsa", "Björn", name};
        }
        // The same file under a Windows-1252 page behaves alike.
        QTest::newRow("Windows-1252 file, Windows-1252 page")
            << QByteArray("WINDOWS-1252") << windowsList << QStringLiteral("Łukasz")
            << QStringList{"Åsa", "Björn", "Łukasz"};
    }
    void aNameTheCodePageCannotHoldSavesUtf8()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, loadedFirst);
        QFETCH(QString, added);
        QFETCH(QStringList, names);
        AppFixture& app = *app_;
        StartWithCodePage(app, codePage);
        if (!loadedFirst.isEmpty()) {
            const QString first = folder_->filePath("först.olu");
            WriteFile(first, loadedFirst);
            LoadFrom(app, first);
        } else {
            settings::AddParticipant(app, "Åsa");
        }
        // Typed key by key, so the emoji row sends its character as one key press.
        AddByCharacters(app, added);
        const QString path = folder_->filePath("klass.olu");
        SaveTo(app, path);
        QCOMPARE(app.prompts.messages, QStringList());
        const QByteArray utf8Mark("\xEF\xBB\xBF");
        // The whole file becomes UTF-8 with its mark, the names that did fit included, each
        // followed by CR LF.
        QCOMPARE(ReadFile(path), utf8Mark + (names.join("\r\n") + "\r\n").toUtf8());
        LoadFrom(app, path);
        QCOMPARE(settings::Participants(app), names);

        // Without that name the list is still saved in UTF-8.
        auto* list = app.Setting<QListWidget>("ListBox2");
        // The added name is the last row; selecting it and pressing Button4 removes it.
        settings::ClickRow(list, list->count() - 1);
        AppFixture::Click(app.Setting("Button4"));
        SaveTo(app, path);
        names.removeLast();
        // Though every name left fits the old encoding again, the save stays UTF-8 with the mark.
        QCOMPARE(ReadFile(path), utf8Mark + (names.join("\r\n") + "\r\n").toUtf8());
        QCOMPARE(app.prompts.messages, QStringList());
    }

    // A load that fails shows its message and leaves everything as it was
    // before "Hämta lista": the names, the selection, the buttons and the
    // encoding the next save writes.
    void aFailedLoadChangesNothing_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // With no bytes no file is written, so the path is missing.
        QTest::newRow("missing file") << "saknas.olu" << QByteArray()
                                      << "Cannot open file \"%1\". No such file or directory";
        // The mark declares UTF-8, so the FF byte fails the whole load instead of being read as
        // Windows-1252 as in an unmarked file.
        QTest::newRow("invalid UTF-8 after the mark") << "trasig.olu"
                                                      << QByteArray("\xEF\xBB\xBF"
                                                                    "Ali\r\nB\xFF"
                                                                    "a\r\n")
                                                      << InvalidUtf8;
        // A FIFO is refused with a message rather than read.
        QTest::newRow("a FIFO") << "fifo" << QByteArray() << "Cannot open file \"%1\". Illegal seek";
    }
    void aFailedLoadChangesNothing()
    {
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        AppFixture& app = *app_;
        const QString first = folder_->filePath("först.olu");
        // The first list is UTF-16 LE with a mark, so the final save shows whether the failed load
        // changed the encoding.
        WriteFile(first, QByteArray("\xFF\xFE") + Utf16Le("Åsa\r\n"));
        LoadFrom(app, first);
        settings::AddParticipant(app, "Björn");
        auto* list = app.Setting<QListWidget>("ListBox2");
        settings::ClickRow(list, 0);
        const QString path = folder_->filePath(relativePath);
        // Only the FIFO row makes a FIFO; the empty bytes of the missing-file row make no file.
        if (relativePath == "fifo")
            MakeFifo(path);
        else if (!bytes.isEmpty())
            WriteFile(path, bytes);

        LoadFrom(app, path);
        // The message gives the full path in place of %1.
        QCOMPARE(app.prompts.messages, QStringList{message.arg(path)});
        QCOMPARE(settings::Participants(app), (QStringList{"Åsa", "Björn"}));
        // Row 0 stays current and selected, and all three buttons stay enabled.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->item(0)->isSelected());
        QVERIFY(app.Setting("Button4")->isEnabled());
        QVERIFY(app.Setting("Button5")->isEnabled());
        QVERIFY(app.Setting("Button6")->isEnabled());

        app.prompts.messages.clear();
        const QString saved = folder_->filePath("sparad.olu");
        SaveTo(app, saved);
        QCOMPARE(app.prompts.messages, QStringList());
        // The save still writes UTF-16 LE with its mark: the failed load left the encoding alone.
        QCOMPARE(ReadFile(saved), QByteArray("\xFF\xFE") + Utf16Le("Åsa\r\nBjörn\r\n"));
    }

    void fileFailuresAreReportedWithPathAndReason_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("namesAfter");
        const QStringList kept = {"Ali"};
        // With no reader the save reports the FIFO instead of waiting on it.
        QTest::newRow("save onto a FIFO without a reader")
            << true << "fifo"
            << "Cannot create file \"%1\". No such device or address" << kept;
        QTest::newRow("save onto a link to a device") << true << "länk"
                                                      << "Cannot create file \"%1\". No such device" << kept;
        QTest::newRow("save into a missing folder") << true << "saknas/klass.olu"
                                                    << "Cannot create file \"%1\". No such file or directory" << kept;
        QTest::newRow("save below a file") << true << "fil/klass.olu"
                                           << "Cannot create file \"%1\". Not a directory" << kept;
        QTest::newRow("save onto a folder") << true << "mapp"
                                            << "Cannot create file \"%1\". Is a directory" << kept;
        QTest::newRow("load a missing file") << false << "saknas.olu"
                                             << "Cannot open file \"%1\". No such file or directory" << kept;
        QTest::newRow("load a folder") << false << "mapp"
                                       << "Cannot open file \"%1\". Is a directory" << kept;
    }
    void fileFailuresAreReportedWithPathAndReason()
    {
        QFETCH(bool, saving);
        QFETCH(QString, relativePath);
        QFETCH(QString, message);
        QFETCH(QStringList, namesAfter);
        AppFixture& app = *app_;
        // Every row lays out the same things: a plain file, a folder and a FIFO, so each path
        // meets a different kind of obstacle.
        WriteFile(folder_->filePath("fil"), "a file, not a folder");
        QVERIFY(QDir(folder_->path()).mkdir("mapp"));
        MakeFifo(folder_->filePath("fifo"));
        // A device of the test's own: a save that replaced it would harm nothing else.
        if (relativePath == "länk") {
            // Only root can make a device node, so other runs skip this row.
            if (mknod(QFile::encodeName(folder_->filePath("enhet")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("only root can make a device");
            // The save is given the link, not the device.
            QVERIFY(QFile::link(folder_->filePath("enhet"), folder_->filePath("länk")));
        }
        settings::AddParticipant(app, "Ali");
        const QString path = folder_->filePath(relativePath);
        saving ? SaveTo(app, path) : LoadFrom(app, path);
        QCOMPARE(app.prompts.messages, QStringList{message.arg(path)});
        // A failed save or load leaves the names as they were.
        QCOMPARE(settings::Participants(app), namesAfter);
        QVERIFY(app.settings->isVisible());
        // What a save refused is still what it was.
        QVERIFY(S_ISFIFO(StatusOf(folder_->filePath("fifo")).st_mode));
    }

    void aSaveThatStopsShortLeavesTheOldFileAsItWas()
    {
        AppFixture& app = *app_;
        const QString path = folder_->filePath("klass.olu");
        // Eight bytes, under the 16-byte limit, written before the limit is set.
        const QByteArray old("Gammal\r\n");
        WriteFile(path, old);
        // 80 characters and CR LF make 82 bytes, far past the 16 allowed.
        settings::AddParticipant(app, QString(80, u'x'));
        {
            // The limit lives only in this block, so nothing after the save runs under it.
            const FileSizeLimit limit(16);
            SaveTo(app, path);
        }
        // The exact text reported for a write that stops short.
        QCOMPARE(app.prompts.messages, QStringList{"Stream write error"});
        // The save left the old bytes whole.
        QCOMPARE(ReadFile(path), old);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"klass.olu"});
    }

    // Saving writes into the file that is there: it keeps its owner, group,
    // permissions and every name it has, and a link leads to it.
    void aSaveKeepsTheFilesIdentity()
    {
        AppFixture& app = *app_;
        const QString path = folder_->filePath("klass.olu");
        WriteFile(path, "Gammal\r\nOcksa gammal\r\n");
        // Mode 0604, which the check after the save expects to find again.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        const QString otherName = folder_->filePath("samma.olu");
        // A second hard name for the same file, so nlink starts at 2.
        QVERIFY(link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()) == 0);
        const QString shortcut = folder_->filePath("genväg.olu");
        // A symbolic link; the save is given this path.
        QVERIFY(QFile::link(path, shortcut));
        const struct stat before = StatusOf(path);

        settings::AddParticipant(app, "Ny");
        SaveTo(app, shortcut);
        QCOMPARE(app.prompts.messages, QStringList());
        const struct stat after = StatusOf(path);
        // The same inode shows the file was written in place, not replaced by a new one under the
        // same name.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        // Still two names: a replacement file would leave samma.olu on the old content and drop
        // the count to 1.
        QCOMPARE(after.st_nlink, nlink_t(2));
        // The old list was longer, so only "Ny" with its CR LF shows the file was cut to the new
        // length.
        QCOMPARE(ReadFile(path), QByteArray("Ny\r\n"));
        QCOMPARE(ReadFile(otherName), QByteArray("Ny\r\n"));
        // The link itself is kept, not turned into a file.
        QVERIFY(QFileInfo(shortcut).isSymLink());
    }

    // A save by a user who is not the file's owner, in a folder that is not
    // theirs: a teacher's own account in a school's shared folders.
    void savingInSomeoneElsesFolder_data()
    {
        QTest::addColumn<bool>("colleagues");  // folder and file owned by the colleague, not by the saver
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");  // 0: no file yet
        QTest::addColumn<QString>("message");
        // 02770 gives the group full access and the set-group-ID bit; 0660 lets the group read and
        // write the file.
        QTest::newRow("shared group folder, the colleague's file") << true << 02770 << 0660 << QString();
        QTest::newRow("shared group folder, a new file") << true << 02770 << 0 << QString();
        // Without write access to the folder, a save can still write into an existing file that
        // allows it, but cannot make a new one.
        QTest::newRow("folder without write access, writable file") << false << 0555 << 0666 << QString();
        QTest::newRow("folder without write access, read-only file")
            << false << 0555 << 0444 << "Cannot create file \"%1\". Permission denied";
        QTest::newRow("folder without write access, no file")
            << false << 0555 << 0 << "Cannot create file \"%1\". Permission denied";
    }
    void savingInSomeoneElsesFolder()
    {
        QFETCH(bool, colleagues);
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(QString, message);
        const bool root = geteuid() == 0;
        // Giving files to another user needs root; in other runs the child saves as this user, who
        // owns folder and file.
        if (colleagues && !root)
            QSKIP("only root can give a folder and a file to another user");
        // The saver must reach the folder, which lies in a private temporary one.
        QVERIFY(QFile::setPermissions(folder_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner | QFileDevice::ExeOther));
        const QString shared = folder_->filePath("klassen");
        const QString path = shared + "/klass.olu";
        const QString otherName = folder_->filePath("samma.olu");
        QVERIFY(QDir(folder_->path()).mkdir("klassen"));
        const QByteArray old("Gammal\r\n");
        // The old file and its second name are made while the folder is still the test's own and
        // writable.
        if (fileMode != 0) {
            WriteFile(path, old);
            QVERIFY(link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()) == 0);
        }
        const uid_t owner = colleagues ? Colleague : geteuid();
        const gid_t group = colleagues ? SharedGroup : getegid();
        if (fileMode != 0)
            SetOwnerAndMode(path, owner, group, mode_t(fileMode));
        // The folder gets its owner and mode last, since afterwards the test itself may no longer
        // write there.
        SetOwnerAndMode(shared, owner, group, mode_t(folderMode));

        // The child runs the save, as the saver's user and group when this test is root.
        const ChildSave save = SaveAsAnotherUser(path, "Ny\r\n");
        // Looked at from here on as the test's user, who must be able to clear it away.
        const struct stat folderAfter = StatusOf(shared);
        QVERIFY(
            QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The skip comes after the permissions are given back, so the temporary folder can still
        // be removed.
        if (save.exitCode == 77)
            QSKIP("this system does not let root become another user");
        // An empty expected message stands for a save that worked: no output and exit code 0.
        QCOMPARE(save.message, message.isEmpty() ? QString() : message.arg(path));
        QCOMPARE(save.exitCode, message.isEmpty() ? 0 : 1);
        // The folder's mode, set-group-ID bit included, is unchanged by the save.
        QCOMPARE(int(folderAfter.st_mode & 07777), folderMode);
        // Without an old file, the file exists exactly when the save worked.
        if (fileMode == 0) {
            QCOMPARE(QFileInfo::exists(path), message.isEmpty());
            return;
        }
        QCOMPARE(ReadFile(path), message.isEmpty() ? QByteArray("Ny\r\n") : old);
        // Both names show the same bytes, so the save wrote into the old inode.
        QCOMPARE(ReadFile(otherName), ReadFile(path));
        const struct stat after = StatusOf(path);
        // Owner, group and mode stay as set before the save, not the saver's.
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        QCOMPARE(int(after.st_mode & 07777), fileMode);
        QCOMPARE(after.st_nlink, nlink_t(2));
    }

    // Room for the new content is taken before any old byte is overwritten:
    // on a full disk the old list stays whole.
    void aFullDiskKeepsTheOldList()
    {
        if (geteuid() != 0)
            QSKIP("only root can mount the small file system this needs");
        const QString disk = folder_->filePath("disk");
        QVERIFY(QDir(folder_->path()).mkdir("disk"));
        // Mounted on a folder inside the temporary one; full is destroyed when the test returns,
        // before that folder is removed.
        const FullDisk full(disk);
        if (!full.mounted())
            QSKIP("this system does not let the test mount a file system");
        AppFixture& app = *app_;
        const QString path = disk + "/klass.olu";
        const QByteArray old("Gammal\r\nOcksa gammal\r\n");
        // The old list is written before the fill, so it already has its room.
        WriteFile(path, old);
        full.Fill();
        // More than the page the old list takes.
        const QString longName(100, u'x');
        // Fill can leave less than one 4096-byte block free, while these names need 10,200 bytes:
        // 100 names of 100 characters and CR LF.
        for (int i = 0; i < 100; ++i)
            app.settings->AppendParticipant(longName);
        // "Ny" is typed, which enables Button5.
        settings::AddParticipant(app, "Ny");
        SaveTo(app, path);
        QCOMPARE(app.prompts.messages, QStringList{"Stream write error"});
        QCOMPARE(ReadFile(path), old);
        // Only the filler and the old list are on the disk: nothing half-written is left, hidden
        // or not.
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), (QStringList{"fyllnad", "klass.olu"}));

        // A new file that does not fit is not left behind half written.
        app.prompts.messages.clear();
        // A file that did not exist before.
        SaveTo(app, disk + "/ny.olu");
        QCOMPARE(app.prompts.messages, QStringList{"Stream write error"});
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), (QStringList{"fyllnad", "klass.olu"}));
    }

    void cancellingChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("Spara lista") << QByteArray("Button5");
        QTest::newRow("Hämta lista") << QByteArray("Button6");
    }
    void cancellingChangesNothing()
    {
        QFETCH(QByteArray, button);
        AppFixture& app = *app_;
        const QString path = folder_->filePath("klass.olu");
        WriteFile(path, "Ali\r\n");
        settings::AddParticipant(app, "Bea");
        // With no answer the fixture's chooser returns nothing, as when the dialog is cancelled.
        app.files.answer.reset();
        AppFixture::Click(app.Setting(button.constData()));
        // The dialog was asked for once, yet nothing was read or written.
        QCOMPARE(app.files.asked.size(), 1);
        QCOMPARE(settings::Participants(app), QStringList{"Bea"});
        QCOMPARE(ReadFile(path), QByteArray("Ali\r\n"));
        QVERIFY(app.prompts.messages.isEmpty());
    }

    void eachDialogOffersTheFileLastChosenInIt()
    {
        AppFixture& app = *app_;
        settings::AddParticipant(app, "Ali");
        const QString saved = folder_->filePath("sparad.olu");
        const QString loaded = folder_->filePath("hämtad.olu");
        WriteFile(loaded, "Ali\r\n");
        // Saves and loads alternate, so each dialog's last file is told apart from the other's.
        SaveTo(app, saved);
        LoadFrom(app, loaded);
        SaveTo(app, saved);
        LoadFrom(app, loaded);
        const QList<platform::FileDialogRequest>& asked = app.files.asked;
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].title, QStringLiteral("Spara deltagarlista"));
        QCOMPARE(asked[1].title, QStringLiteral("Hämta deltagarlista"));
        for (const platform::FileDialogRequest& request : asked) {
            QCOMPARE(request.filterDescription, QStringLiteral("Namnlista ordiluna"));
            QCOMPARE(request.filterPattern, QStringLiteral("*.olu"));
            QCOMPARE(request.defaultSuffix, QStringLiteral("olu"));
        }
        // The first dialog of each kind offers no file.
        QCOMPARE(asked[0].fileName, QString());
        QCOMPARE(asked[1].fileName, QString());
        // From then on each dialog offers the file last chosen in it: the save dialog the saved
        // file, the load dialog the loaded one.
        QCOMPARE(asked[2].fileName, saved);
        QCOMPARE(asked[3].fileName, loaded);
    }

    void toolkitDialogs_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }
    void toolkitDialogs()
    {
        QFETCH(bool, saving);
        // Home and settings folders of the test's own are in force while the real dialog runs.
        const HomeOfItsOwn home(folder_->filePath("hem"));
        // The chooser keeps what it remembers in this file inside the temporary folder.
        platform::QtFileChooser chooser(folder_->filePath("ordiluna.conf"));
        // The file last chosen is offered: the dialog opens in its folder.
        const DialogRun run = RunDialog(chooser, saving, ListDialog(folder_->filePath("förra.olu")), "ny");
        QVERIFY(run.asExpected);
        QCOMPARE(run.folder, folder_->path());
        // A name typed without an extension, of a file that does not exist.
        QCOMPARE(run.chosen, std::optional<QString>(folder_->filePath("ny.olu")));
    }

    // With no file to offer, a dialog opens in the user's documents folder as
    // the desktop names it, or at home when there is none; never in the
    // working folder, which is the program's own when it is installed.
    void theFirstDialogOpensInTheDocumentsFolder_data()
    {
        QTest::addColumn<QString>("documents");    // made under the home folder; empty: none
        QTest::addColumn<QByteArray>("userDirs");  // the desktop's list of its folders; empty: none
        QTest::newRow("Documents") << "Documents" << QByteArray();
        // The desktop's folder list names a folder other than Documents, and that one is used.
        QTest::newRow("the desktop's own") << "Dokument" << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n");
        QTest::newRow("no documents folder") << QString() << QByteArray();
    }
    void theFirstDialogOpensInTheDocumentsFolder()
    {
        QFETCH(QString, documents);
        QFETCH(QByteArray, userDirs);
        const QString homePath = folder_->filePath("hem");
        const HomeOfItsOwn home(homePath);
        if (!documents.isEmpty())
            QVERIFY(QDir(homePath).mkdir(documents));
        if (!userDirs.isEmpty())
            WriteFile(homePath + "/.config/user-dirs.dirs", userDirs);
        const QString workingFolder = QDir::currentPath();
        // The working folder becomes the sound folder, so a dialog that opened in the working
        // folder would show a wrong folder.
        QVERIFY(QDir::setCurrent(app_->soundFolder.path()));
        platform::QtFileChooser chooser(folder_->filePath("ordiluna.conf"));
        const DialogRun run = RunDialog(chooser, true, ListDialog(), "ny");
        // It is put back right after the dialog, before any check that could end the test early.
        QDir::setCurrent(workingFolder);
        QVERIFY(run.asExpected);
        QCOMPARE(run.folder, documents.isEmpty() ? homePath : homePath + "/" + documents);
        QCOMPARE(run.chosen, std::optional<QString>(run.folder + "/ny.olu"));
    }

    // The folder last used is the one thing kept from one run to the next.
    void theFolderLastUsedIsRememberedBetweenRuns()
    {
        const QString homePath = folder_->filePath("hem");
        const HomeOfItsOwn home(homePath);
        QVERIFY(QDir(homePath).mkdir("Documents"));
        const QString settingsFile = folder_->filePath("ordiluna.conf");
        const QString classFolder = folder_->filePath("klass 7B");
        QVERIFY(QDir(folder_->path()).mkdir("klass 7B"));
        {
            platform::QtFileChooser firstRun(settingsFile);
            // Goes to the class folder before typing, so that becomes the folder last used.
            const DialogRun run = RunDialog(firstRun, true, ListDialog(), "lista", classFolder);
            QCOMPARE(run.folder, homePath + "/Documents");
            QCOMPARE(run.chosen, std::optional<QString>(classFolder + "/lista.olu"));
            // The other dialog of the same run starts there as well.
            QCOMPARE(RunDialog(firstRun, false, ListDialog(), "lista").folder, classFolder);
        }
        // firstRun is destroyed by now, so what it keeps is in the file, and that is exactly one
        // key.
        QSettings stored(settingsFile, QSettings::IniFormat);
        QCOMPARE(stored.allKeys().size(), 1);

        // A new chooser reading the same file stands for the program's next run.
        platform::QtFileChooser nextRun(settingsFile);
        const DialogRun opened = RunDialog(nextRun, false, ListDialog(), "lista");
        QCOMPARE(opened.folder, classFolder);
        QCOMPARE(opened.chosen, std::optional<QString>(classFolder + "/lista.olu"));

        // A folder that is gone is not offered.
        QVERIFY(QDir(classFolder).removeRecursively());
        platform::QtFileChooser runAfterThat(settingsFile);
        // With the class folder removed the dialog falls back to Documents.
        QCOMPARE(RunDialog(runAfterThat, true, ListDialog(), "ny").folder, homePath + "/Documents");
    }

private:
    // Held by pointer so Prepare can put a fresh folder in its place for each test.
    std::unique_ptr<QTemporaryDir> folder_;
};

ORDILUNA_TEST_MAIN(TestListFile)
#include "tst_list_file.moc"
