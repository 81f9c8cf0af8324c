// Files that are not what they should be: odd or damaged participant lists
// (and things that are no files) through "Hämta lista", and damaged end
// sounds at start-up, at the end of a countdown and behind the settings' ">"
// buttons. Each one gives its message at once (or none, where the file can be
// read after all), and the program goes on working: the list holds what the
// file held, or what it held before when the file cannot be read; a good list
// loads, a draw runs, the scoreboard opens and a good sound plays.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/list_files.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/wav_bytes.h"

#include "files/text_file.h"
#include "platform/sound_player.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstring>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using listfiles::NulOnLine;
using listfiles::Utf32;

const QString InvalidUtf8 =
    QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page");
const QString CannotOpen = QStringLiteral("Cannot open file \"%1\". ");
const QString OnlyFortyOnTheBoard = QStringLiteral("Poängtavlan visar bara de 40 första deltagarna.");
const QString DesignedLetters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUV");

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LeMark("\xFF\xFE");
const QByteArray Utf16BeMark("\xFE\xFF");

enum class Order { LittleEndian, BigEndian };

// The code units as they are, lone surrogates included (a codec would mend them).
QByteArray Units(const QString& text, Order order)
{
    QByteArray bytes;
    for (QChar unit : text) {
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        if (order == Order::LittleEndian)
            bytes.append(low).append(high);
        else
            bytes.append(high).append(low);
    }
    return bytes;
}

QString WithUnit(const QString& before, char16_t unit, const QString& after)
{
    return before + QChar(unit) + after;
}

void WriteOrDie(const QString& path, const QByteArray& bytes)
{
    if (!WriteBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
}

// As many bytes as the largest file that is read, from a fixed seed, so that
// a failure can be repeated.
QByteArray RandomBytes(bool withoutNul)
{
    constexpr qsizetype Size = files::LargestReadableFile;
    std::mt19937 engine(20240611);
    QByteArray bytes(Size, Qt::Uninitialized);
    auto* words = reinterpret_cast<std::uint32_t*>(bytes.data());
    for (qsizetype i = 0; i < Size / 4; ++i)
        words[i] = engine();
    if (withoutNul)
        std::replace(bytes.begin(), bytes.end(), '\0', '\x01');
    return bytes;
}

// Random 16-bit units without NUL, lone surrogates and all.
QByteArray RandomUnitsWithoutNul(Order order)
{
    QByteArray bytes = RandomBytes(false);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\0' && bytes[i + 1] == '\0')
            bytes[order == Order::LittleEndian ? i : i + 1] = '\x01';
    }
    return bytes;
}

enum class Noise { Bytes, BytesWithoutNul, Utf8MarkThenBytes, Utf16LittleEndian, Utf16BigEndian };

QByteArray MarkedNoise(Noise noise)
{
    switch (noise) {
    case Noise::Bytes: return RandomBytes(false);
    case Noise::BytesWithoutNul: return RandomBytes(true);
    case Noise::Utf8MarkThenBytes: return Utf8Mark + RandomBytes(true);
    case Noise::Utf16LittleEndian: return Utf16LeMark + RandomUnitsWithoutNul(Order::LittleEndian);
    case Noise::Utf16BigEndian: return Utf16BeMark + RandomUnitsWithoutNul(Order::BigEndian);
    }
    return {};
}

// Noise filling the largest file that is read, mark included.
QByteArray NoiseFile(Noise noise)
{
    return MarkedNoise(noise).left(files::LargestReadableFile);
}

// The characters of a noise file up to its first NUL, without CR and LF:
// one per byte without a mark, one per code unit after a UTF-16 mark.
QString CharactersBeforeNulWithoutBreaks(const QByteArray& bytes, Noise noise)
{
    const bool utf16 = noise == Noise::Utf16LittleEndian || noise == Noise::Utf16BigEndian;
    const QByteArray body = utf16 ? bytes.mid(2) : bytes;
    const auto byte = [&](qsizetype at) { return char16_t(quint8(body[at])); };
    QString characters;
    const int step = utf16 ? 2 : 1;
    for (qsizetype i = 0; i + step <= body.size(); i += step) {
        const char16_t unit = !utf16                              ? byte(i)
                              : noise == Noise::Utf16LittleEndian ? char16_t(byte(i + 1) << 8 | byte(i))
                                                                  : char16_t(byte(i) << 8 | byte(i + 1));
        if (unit == 0)
            break;
        if (unit != u'\r' && unit != u'\n')
            characters.append(QChar(unit));
    }
    return characters;
}

// The line of a noise file without a mark that holds its first NUL byte, as
// a text editor counts lines: CR LF, CR and LF each end one.
int LineOfFirstNul(const QByteArray& bytes)
{
    int line = 1;
    for (qsizetype i = 0; bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n'))
            ++line;
    }
    return line;
}

// What stands where "Hämta lista" is pointed.
enum class Placed {
    File,
    Nothing,
    Folder,
    Fifo,
    Socket,
    LinkToZeroDevice,
    LinkToRandomDevice,
    HundredMegabytes,  // sparse, so it takes no room
    JustTooLarge,
};

void Resize(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot make %s", qPrintable(path));
}

// A Unix socket listening at a path for as long as the object lives.
class ListeningSocket {
public:
    ~ListeningSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Listen(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (std::size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
               ::listen(fd_, 1) == 0;
    }

private:
    int fd_ = -1;
};

void Place(Placed placed, const QString& path, const QByteArray& bytes, ListeningSocket& socket)
{
    bool made = true;
    switch (placed) {
    case Placed::File: WriteOrDie(path, bytes); break;
    case Placed::Nothing: break;
    case Placed::Folder: made = QDir().mkdir(path); break;
    case Placed::Fifo: made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0; break;
    case Placed::Socket: made = socket.Listen(path); break;
    case Placed::LinkToZeroDevice: made = QFile::link(QStringLiteral("/dev/zero"), path); break;
    case Placed::LinkToRandomDevice: made = QFile::link(QStringLiteral("/dev/urandom"), path); break;
    case Placed::HundredMegabytes: Resize(path, 100 * 1000 * 1000); break;
    case Placed::JustTooLarge: Resize(path, files::LargestReadableFile + 1); break;
    }
    if (!made)
        qFatal("cannot make %s", qPrintable(path));
}

// What the participant list holds, with "Hämta lista" pointed at a file,
// seen from inside the settings dialog as the main window opens it.
struct Loaded {
    QStringList names;
    QStringList messages;
};

Loaded LoadThroughSettings(AppFixture& app, const QString& path)
{
    Loaded loaded;
    app.VisitSettings([&] {
        app.prompts.messages.clear();
        app.files.answer = path;
        AppFixture::Click(app.Setting("Button6"));
        loaded.names = settings::Participants(app);
        loaded.messages = app.prompts.messages;
    });
    return loaded;
}

int ShownSlots()
{
    int shown = 0;
    for (const TParticipantSlot& slot : ParticipantSlots)
        shown += slot.NameLabel->isVisible() ? 1 : 0;
    return shown;
}

// After a bad file: the scoreboard opens for the names there are, a good list
// loads over whatever the bad one left, and a draw runs to its countdown.
void CheckStillUsable(AppFixture& app, const QTemporaryDir& folder)
{
    const int participants = app.settings->ParticipantCount();
    QCOMPARE(app.Poang()->isEnabled(), participants > 0);
    if (participants > 0) {
        app.prompts.messages.clear();
        AppFixture::Click(app.Poang());
        QVERIFY(app.Scoreboard()->isVisible());
        QCOMPARE(ShownSlots(), std::min(participants, 40));
        QCOMPARE(ParticipantSlots[0].NameLabel->accessibleName(), app.settings->Participant(0));
        QCOMPARE(app.prompts.messages, participants > 40 ? QStringList{OnlyFortyOnTheBoard} : QStringList());
        AppFixture::Click(app.AterTillSlumpning());
        QVERIFY(!app.Scoreboard()->isVisible());
    }

    const QString good = folder.filePath("god.olu");
    WriteOrDie(good, "Ali\r\nBea\r\n");
    const Loaded reloaded = LoadThroughSettings(app, good);
    QCOMPARE(reloaded.messages, QStringList());
    QCOMPARE(reloaded.names, (QStringList{"Ali", "Bea"}));

    app.prompts.messages.clear();
    AppFixture::Click(app.Slumpa());
    QVERIFY(CountdownRunning);
    const QString drawn = app.DrawnLetter()->text();
    QCOMPARE(drawn.size(), 1);
    QVERIFY2(DesignedLetters.contains(drawn), qPrintable(drawn));
    QVERIFY(!AppFixture::PoolLetters().contains(drawn));
    QCOMPARE(app.prompts.messages, QStringList());
}

// What stands under an end sound's name: a file with the given bytes, or
// something that is no file at all.
enum class SoundKind { File, Fifo, Device };

void PlaceSound(const QString& path, SoundKind kind, const QByteArray& content)
{
    QFile::remove(path);
    bool placed = false;
    switch (kind) {
    case SoundKind::File: placed = WriteBytes(path, content); break;
    case SoundKind::Fifo: placed = mkfifo(QFile::encodeName(path).constData(), 0600) == 0; break;
    case SoundKind::Device: placed = QFile::link(QStringLiteral("/dev/zero"), path); break;
    }
    if (!placed)
        qFatal("cannot place %s", qPrintable(path));
}

// The message a sound that cannot be played gives, or none where it plays.
QStringList SoundMessages(const QString& name, const QString& reason)
{
    if (reason.isEmpty())
        return {};
    return {QStringLiteral("Ljudet %1 kan inte spelas: %2.").arg(name, reason)};
}

// The program as started with this first end sound ("Ljud 1") in its folder.
void RestartWithFirstEndSound(AppFixture& app, SoundKind kind, const QByteArray& content)
{
    PlaceSound(app.soundFolder.filePath("SLUT0.wav"), kind, content);
    app.prompts.messages.clear();
    app.Restart();
}

void ShowRestored(AppFixture& app)
{
    app.mainform->setWindowState(Qt::WindowNoState);
    app.mainform->show();
    if (!QTest::qWaitForWindowExposed(app.mainform, patience::Wait()))
        qFatal("the main window was not shown");
    app.mainform->resize(800, 600);
}

// The end sound plays, or, where `messages` says why it cannot, is reported
// once the output has found that out, and ends.
void AwaitEndSound(AppFixture& app, const QStringList& messages)
{
    const platform::SoundPlayer& player = app.mainform->PlayEndSoundComponent();
    if (messages.isEmpty()) {
        QVERIFY(player.IsPlaying());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(app.prompts.messages, messages, patience::Wait());
        QVERIFY(!player.IsPlaying());
    }
    QCOMPARE(app.prompts.messages, messages);
}

// A draw, "Döda tiden" and the tick that ends the countdown.
void RunCountdownToItsEnd(AppFixture& app)
{
    AppFixture::Click(app.Slumpa());
    AppFixture::Click(app.Slumpa());
    emit app.mainform->Timer1Component().Tick();
}

void ChooseEndSound(AppFixture& app, const char* radio)
{
    app.VisitSettings([&] { settings::ClickMark(app.Setting(radio)); });
}

QList<QWidget*> PreviewButtons(const AppFixture& app)
{
    return {app.Setting("Pre1"), app.Setting("Pre2"), app.Setting("Pre3"), app.Setting("Pre4")};
}

bool AllEnabled(const QList<QWidget*>& widgets, bool enabled)
{
    return std::all_of(widgets.begin(), widgets.end(), [&](QWidget* w) { return w->isEnabled() == enabled; });
}

// Every damaged or odd sound and why it cannot be played; an empty reason
// means that the sound plays.
void DamagedSounds()
{
    QTest::addColumn<SoundKind>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray good = WavBytes();
    const QString notASound = QStringLiteral("filen är inte en ljudfil som kan spelas");
    const QString notAFile = QStringLiteral("det är ingen vanlig fil");
    const auto file = [](const char* tag, const QByteArray& content, const QString& reason) {
        QTest::newRow(tag) << SoundKind::File << content << reason;
    };
    file("empty", QByteArray(), notASound);
    file("text named .wav", QByteArray("Hej! Det här är ingen ljudfil.\r\n"), notASound);
    file("cut inside the RIFF header", good.left(8), notASound);
    file("cut after WAVE", good.left(12), notASound);
    file("cut inside the format chunk", good.left(20), notASound);
    file("cut inside the data chunk's header", good.left(40), notASound);
    file("header without samples", good.left(44), QStringLiteral("filen innehåller inget ljud"));
    file("unknown codec", WavBytes({.formatTag = 0x1234}), notASound);
    file("0 channels", WavBytes({.channels = 0}), notASound);
    file("100 channels", WavBytes({.channels = 100, .milliseconds = 20}),
         QStringLiteral("ljudet har fler än 8 kanaler"));
    file("header claims more data than there is", WavBytes({.claimedDataBytes = 1'000'000'000}), QString());
    // Opened in the ordinary way, a FIFO waits for a writer for ever and a
    // device may never end.
    QTest::newRow("FIFO") << SoundKind::Fifo << QByteArray() << notAFile;
    QTest::newRow("device") << SoundKind::Device << QByteArray() << notAFile;
}

QStringList MessageList(const QString& message)
{
    return message.isEmpty() ? QStringList() : QStringList{message};
}

}  // namespace

Q_DECLARE_METATYPE(SoundKind)

class TestBadInput : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        ShowRestored(*app_);
    }

private slots:
    // A file that is odd but readable gives its names without a message; one
    // that cannot be read, or is no file at all, gives the reason at once and
    // leaves the list as it was.
    void oddListFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");  // %1 is the path
        const int file = int(Placed::File);
        const QStringList none;
        const QStringList aliBea = {"Ali", "Bea"};
        const auto encode = [](Order order, const QString& text) {
            return (order == Order::LittleEndian ? Utf16LeMark : Utf16BeMark) + Units(text, order);
        };
        const auto le = [&](const QString& text) { return encode(Order::LittleEndian, text); };
        const auto be = [&](const QString& text) { return encode(Order::BigEndian, text); };

        QTest::newRow("0 bytes") << QByteArray() << file << none << QString();
        QTest::newRow("UTF-8 mark only") << Utf8Mark << file << none << QString();
        QTest::newRow("UTF-16 LE mark only") << Utf16LeMark << file << none << QString();
        QTest::newRow("UTF-16 BE mark only") << Utf16BeMark << file << none << QString();

        // Half a code unit at the end is dropped.
        QTest::newRow("UTF-16 LE, odd byte at the end") << le("Ali\r\nBea") + "B" << file << aliBea << QString();
        QTest::newRow("UTF-16 BE, odd byte at the end")
            << be("Ali\r\nBea") + QByteArray(1, '\0') << file << aliBea << QString();
        QTest::newRow("UTF-16 LE mark and one byte") << Utf16LeMark + "A" << file << none << QString();
        QTest::newRow("UTF-16 BE mark and one byte") << Utf16BeMark + "A" << file << none << QString();

        // Unpaired surrogates are kept as they are, like any other unit.
        const QString highAlone = WithUnit("A", 0xD83D, "B");
        const QString lowAlone = WithUnit("A", 0xDE00, "B");
        const QString highLast = WithUnit("Cem", 0xD83D, "");
        for (const Order order : {Order::LittleEndian, Order::BigEndian}) {
            const char* tag = order == Order::LittleEndian ? "LE" : "BE";
            QTest::addRow("UTF-16 %s, high surrogate without low", tag)
                << encode(order, highAlone + "\r\nCem\r\n") << file << QStringList{highAlone, "Cem"} << QString();
            QTest::addRow("UTF-16 %s, low surrogate alone", tag)
                << encode(order, lowAlone + "\r\nCem\r\n") << file << QStringList{lowAlone, "Cem"} << QString();
            QTest::addRow("UTF-16 %s, high surrogate as the last unit", tag)
                << encode(order, "Ali\r\n" + highLast) << file << QStringList{"Ali", highLast} << QString();
            QTest::addRow("UTF-16 %s, low surrogate before the high one", tag)
                << encode(order, WithUnit("A", 0xDE00, QString(QChar(0xD83D)))) << file
                << QStringList{WithUnit("A", 0xDE00, QString(QChar(0xD83D)))} << QString();
        }

        // UTF-16 without a mark, told by its NUL bytes, is read whole.
        QTest::newRow("UTF-16 LE without a mark")
            << Units("Åsa\r\nBjörn\r\n", Order::LittleEndian) << file << QStringList{"Åsa", "Björn"} << QString();
        QTest::newRow("UTF-16 BE without a mark")
            << Units("Åsa\r\nBjörn\r\n", Order::BigEndian) << file << QStringList{"Åsa", "Björn"} << QString();

        // A file from a Windows computer, and one very long line.
        QTest::newRow("Windows-1252 without a mark")
            << QByteArray("\xC5sa\r\nBj\xF6rn\r\n") << file << QStringList{"Åsa", "Björn"} << QString();
        const QByteArray longLine(10 * 1024 * 1024, 'W');
        QTest::newRow("one line of 10 MB") << longLine + "\r\nBea\r\n"
                                           << file << QStringList{QString::fromLatin1(longLine), "Bea"} << QString();

        // Files that cannot be read change nothing.
        const QStringList before = {"Gammal"};
        // A NUL would cut the list short there: such a file is not read at all.
        QTest::newRow("NUL first, no mark") << QByteArray("\0Ali\r\nBea\r\n", 11) << file << before << NulOnLine.arg(1);
        QTest::newRow("NUL first after the UTF-8 mark")
            << Utf8Mark + QByteArray("\0Ali\r\n", 6) << file << before << NulOnLine.arg(1);
        QTest::newRow("NUL first, UTF-16 LE")
            << le(QString(QChar(0)) + "Ali\r\n") << file << before << NulOnLine.arg(1);
        QTest::newRow("NUL first, UTF-16 BE")
            << be(QString(QChar(0)) + "Ali\r\n") << file << before << NulOnLine.arg(1);
        QTest::newRow("NUL in the second of four names")
            << QByteArray("Ali\nBea\0Cem\nDan", 15) << file << before << NulOnLine.arg(2);
        QTest::newRow("a name cut short and NUL bytes up to the old length")
            << QByteArray("Ny1\r\nNy2\r\nrsson\r\n") + QByteArray(91, '\0') << file << before << NulOnLine.arg(4);
        QTest::newRow("UTF-32 LE with its mark")
            << QByteArray("\xFF\xFE\0\0A\0\0\0\r\0\0\0\n\0\0\0", 16) << file << before << Utf32;
        QTest::newRow("UTF-32 BE with its mark")
            << QByteArray("\0\0\xFE\xFF\0\0\0A\0\0\0\r\0\0\0\n", 16) << file << before << Utf32;
        QTest::newRow("a missing file") << QByteArray() << int(Placed::Nothing) << before
                                        << CannotOpen + "No such file or directory";
        QTest::newRow("invalid UTF-8 after the mark") << Utf8Mark + "Ali\r\nB\xFF"
                                                                    "a\r\n"
                                                      << file << before << InvalidUtf8;
        QTest::newRow("a folder chosen as the file")
            << QByteArray() << int(Placed::Folder) << before << CannotOpen + "Is a directory";
        QTest::newRow("a FIFO") << QByteArray() << int(Placed::Fifo) << before << CannotOpen + "Illegal seek";
        QTest::newRow("a socket") << QByteArray() << int(Placed::Socket) << before
                                  << CannotOpen + "No such device or address";
        QTest::newRow("a link to /dev/zero")
            << QByteArray() << int(Placed::LinkToZeroDevice) << before << CannotOpen + "No such device";
        QTest::newRow("a link to /dev/urandom")
            << QByteArray() << int(Placed::LinkToRandomDevice) << before << CannotOpen + "No such device";
        QTest::newRow("100 MB") << QByteArray() << int(Placed::HundredMegabytes) << before
                                << CannotOpen + "File too large";
        QTest::newRow("one byte over the largest list")
            << QByteArray() << int(Placed::JustTooLarge) << before << CannotOpen + "File too large";
    }
    void oddListFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, placed);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        AppFixture& app = *app_;
        const QString path = folder_->filePath("klass.olu");
        ListeningSocket socket;
        Place(Placed(placed), path, bytes, socket);
        // A list that the load replaces.
        app.settings->AppendParticipant("Gammal");

        const Loaded loaded = LoadThroughSettings(app, path);
        QCOMPARE(loaded.messages, MessageList(message.isEmpty() ? message : message.arg(path)));
        QCOMPARE(loaded.names, names);
        QVERIFY(app.mainform->isVisible());
        CheckStillUsable(app, *folder_);
    }

    // Names with unpaired surrogates are written back unit for unit.
    void loneSurrogatesSurviveASave_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<int>("order");
        QTest::newRow("UTF-16 LE") << Utf16LeMark << int(Order::LittleEndian);
        QTest::newRow("UTF-16 BE") << Utf16BeMark << int(Order::BigEndian);
    }
    void loneSurrogatesSurviveASave()
    {
        QFETCH(QByteArray, mark);
        QFETCH(int, order);
        AppFixture& app = *app_;
        const QString text = WithUnit("A", 0xD83D, "\r\n") + WithUnit("B", 0xDE00, "\r\n") + WithUnit("", 0xDE00, "") +
                             WithUnit("", 0xD83D, "C\r\n");
        const QByteArray bytes = mark + Units(text, Order(order));
        const QString path = folder_->filePath("klass.olu");
        const QString copy = folder_->filePath("kopia.olu");
        WriteOrDie(path, bytes);
        QCOMPARE(LoadThroughSettings(app, path).names.size(), 3);
        // A load leaves "Spara lista" disabled: a name added and removed again enables it.
        app.VisitSettings([&] {
            settings::AddParticipant(app, "X");
            auto* list = app.Setting<QListWidget>("ListBox2");
            settings::ClickRow(list, list->count() - 1);
            AppFixture::Click(app.Setting("Button4"));
            app.files.answer = copy;
            AppFixture::Click(app.Setting("Button5"));
        });
        QCOMPARE(app.prompts.messages, QStringList());
        QCOMPARE(listfiles::ReadFile(copy), bytes);
        QCOMPARE(LoadThroughSettings(app, copy).names, LoadThroughSettings(app, path).names);
    }

    // The largest readable file of noise: read without a hang and without a
    // character lost (the system code page here reads every byte as one
    // character), or refused at its first NUL. The names, some of them
    // hundreds of thousands of characters long, show on the board at once.
    void largestFileOfRandomBytes_data()
    {
        QTest::addColumn<int>("noise");
        QTest::addColumn<QString>("message");
        QTest::newRow("no mark") << int(Noise::Bytes) << NulOnLine.arg(LineOfFirstNul(NoiseFile(Noise::Bytes)));
        QTest::newRow("no mark, no NUL") << int(Noise::BytesWithoutNul) << QString();
        QTest::newRow("UTF-8 mark") << int(Noise::Utf8MarkThenBytes) << InvalidUtf8;
        QTest::newRow("UTF-16 LE mark, no NUL") << int(Noise::Utf16LittleEndian) << QString();
        QTest::newRow("UTF-16 BE mark, no NUL") << int(Noise::Utf16BigEndian) << QString();
    }
    void largestFileOfRandomBytes()
    {
        QFETCH(int, noise);
        QFETCH(QString, message);
        AppFixture& app = *app_;
        const QByteArray bytes = NoiseFile(Noise(noise));
        const QString path = folder_->filePath("brus.olu");
        WriteOrDie(path, bytes);
        // A list that a refused file leaves as it was.
        app.settings->AppendParticipant("Gammal");

        const Loaded loaded = LoadThroughSettings(app, path);
        QCOMPARE(loaded.messages, MessageList(message));
        if (!message.isEmpty()) {
            QCOMPARE(loaded.names, QStringList{"Gammal"});
        } else {
            const QString expected = CharactersBeforeNulWithoutBreaks(bytes, Noise(noise));
            const QString joined = loaded.names.join(QString());
            QCOMPARE(joined.size(), expected.size());
            // Single bytes outside ASCII turn into whatever the code page says.
            if (Noise(noise) == Noise::Utf16LittleEndian || Noise(noise) == Noise::Utf16BigEndian)
                QVERIFY(joined == expected);
            const bool anyBreak = std::any_of(loaded.names.begin(), loaded.names.end(), [](const QString& name) {
                return name.contains(u'\r') || name.contains(u'\n') || name.contains(QChar(0));
            });
            QVERIFY(!anyBreak);
        }
        QVERIFY(app.mainform->isVisible());
        CheckStillUsable(app, *folder_);
    }

    // Start-up opens "Ljud 1" and reports a file that will not open; the
    // program starts all the same, and the end of a countdown tries again.
    void aDamagedFirstEndSoundAtStartUp_data() { DamagedSounds(); }
    void aDamagedFirstEndSoundAtStartUp()
    {
        QFETCH(SoundKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        AppFixture& app = *app_;
        RestartWithFirstEndSound(app, kind, content);
        const QStringList expected = SoundMessages(QStringLiteral("SLUT0.wav"), reason);
        QCOMPARE(app.prompts.messages, expected);
        platform::SoundPlayer& player = app.mainform->PlayEndSoundComponent();
        QVERIFY(player.Enabled());
        QVERIFY(player.IsOpen());
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());

        ShowRestored(app);
        app.prompts.messages.clear();
        RunCountdownToItsEnd(app);
        QVERIFY(!CountdownRunning);
        QCOMPARE(app.Slumpa()->text(), QStringLiteral("Slumpa"));
        QVERIFY(app.Installningar()->isEnabled());
        AwaitEndSound(app, expected);

        // Another sound plays at the next end.
        app.prompts.messages.clear();
        ChooseEndSound(app, "RadioButton10");
        RunCountdownToItsEnd(app);
        QCOMPARE(app.prompts.messages, QStringList());
        QVERIFY(player.IsPlaying());
        QCOMPARE(player.FileName(), QStringLiteral("SLUT1.wav"));
    }

    // A sound damaged after start-up is met at the end of the countdown: the
    // end is complete, the message comes, and the next draw runs.
    void aDamagedChosenEndSoundAtTheEnd_data() { DamagedSounds(); }
    void aDamagedChosenEndSoundAtTheEnd()
    {
        QFETCH(SoundKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        AppFixture& app = *app_;
        PlaceSound(app.soundFolder.filePath("SLUT2.wav"), kind, content);
        ChooseEndSound(app, "RadioButton11");
        app.prompts.messages.clear();
        RunCountdownToItsEnd(app);
        const QStringList expected = SoundMessages(QStringLiteral("SLUT2.wav"), reason);
        QVERIFY(!CountdownRunning);
        QVERIFY(!app.mainform->Timer1Component().Enabled());
        QVERIFY(app.mainform->BlinkTimerComponent().Enabled());
        QCOMPARE(app.Slumpa()->text(), QStringLiteral("Slumpa"));
        QVERIFY(app.Slumpa()->isEnabled());
        QVERIFY(app.Installningar()->isEnabled());
        AwaitEndSound(app, expected);

        app.prompts.messages.clear();
        AppFixture::Click(app.Slumpa());
        QVERIFY(CountdownRunning);
        QCOMPARE(app.prompts.messages, QStringList());
    }

    // The ">" of a damaged sound reports it, and the buttons come back with
    // the message; a good sound then plays and locks the buttons until "OK"
    // stops it.
    void aDamagedSoundsPreview_data() { DamagedSounds(); }
    void aDamagedSoundsPreview()
    {
        QFETCH(SoundKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        AppFixture& app = *app_;
        PlaceSound(app.soundFolder.filePath("SLUT3.wav"), kind, content);
        const QStringList expected = SoundMessages(QStringLiteral("SLUT3.wav"), reason);
        platform::SoundPlayer& player = app.settings->PreComponent();
        const QList<QWidget*> previews = PreviewButtons(app);
        QStringList messages;
        bool lockedWhilePlaying = false;
        bool unlockedAfterFailure = false;
        app.VisitSettings([&] {
            app.prompts.messages.clear();
            AppFixture::Click(app.Setting("Pre4"));
            if (!expected.isEmpty()) {
                unlockedAfterFailure =
                    QTest::qWaitFor([&] { return !player.IsOpen() && AllEnabled(previews, true); }, patience::Wait());
                messages = app.prompts.messages;
                AppFixture::Click(app.Setting("Pre2"));
            }
            lockedWhilePlaying = player.IsPlaying() && AllEnabled(previews, false);
            AppFixture::Click(app.Setting("OKBtn"));
        });
        QCOMPARE(messages, expected);
        QVERIFY(lockedWhilePlaying);
        QVERIFY(unlockedAfterFailure || expected.isEmpty());
        QVERIFY(!player.IsOpen());
        QTRY_VERIFY_WITH_TIMEOUT(AllEnabled(previews, true), patience::Wait());
        QCOMPARE(app.prompts.messages, messages);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

ORDILUNA_TEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
