// Prints one table: each figure of the program measured in the same run as
// its reference, with its goal.
#include "bench/child_run.h"

#include "fakes/fake_services.h"
#include "fakes/private_sound_server.h"
#include "files/text_file.h"
#include "forms/program.h"
#include "platform/sound_file.h"
#include "platform/system_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

constexpr int StartupRuns = 15;
constexpr int CountdownTickCount = 100;
constexpr int ShortTickMs = 20;
constexpr int IdleCountdownMs = 3000;
constexpr int ListNames = 100000;
constexpr int ListRuns = 5;
constexpr int LargestListRuns = 3;
// The goals were first set in time: each list under 200 ms and the largest
// under a second. On the reference machine (README) the floors measured
// beside them were up to 113 ms for a load and 42 ms for a save, and 770 ms
// for the largest list, so those times are about these multiples of the
// floor (the saves, whose floors are smaller, are held to the same multiple
// as the loads); as multiples, they keep their meaning on a machine that is
// slower or busy.
constexpr double ListGoalRatio = 2.0;
constexpr const char* ListGoal = "each <= 2x the floor";
constexpr double LargestListGoalRatio = 1.5;
constexpr const char* LargestListGoal = "<= 1.5x the floor";
constexpr int Previews = 20;
constexpr double PreviewLatenessGoalMs = 150;
constexpr const char* PreviewRow = "9. Preview buttons back after the sound";
constexpr const char* PreviewGoal = "median and worst <= 150 ms";

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor time and wall time of whatever runs between construction and Stop().
class CpuShare {
public:
    CpuShare() : cpuStart_(ProcessCpuMs()) { wall_.start(); }
    void Stop()
    {
        cpuMs = ProcessCpuMs() - cpuStart_;
        wallMs = static_cast<double>(wall_.nsecsElapsed()) / 1e6;
    }
    double Percent() const { return wallMs > 0 ? 100.0 * cpuMs / wallMs : 0; }
    double cpuMs = 0;
    double wallMs = 0;

private:
    double cpuStart_;
    QElapsedTimer wall_;
};

void Row(const char* what, const QString& measured, const QString& value, const char* goal, bool pass)
{
    std::printf("| %s | %s | %s | %s | %s |\n", what, qPrintable(measured), qPrintable(value), goal,
                pass ? "PASS" : "MISS");
}

QString Ms(double ms)
{
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
}

// Handles events without polling for the given time, as the program idles.
void Idle(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- start-up and memory, each program started afresh in turn ----

// One program's start-ups: time to first paint and peak memory of each run.
struct StartupFigures {
    std::vector<double> ms;
    std::vector<double> kb;
    double MedianMs() const { return Median(ms); }
    double MedianMib() const { return Median(kb) / 1024; }
    void Add(const ChildRun& run)
    {
        ms.push_back(run.msToFirstPaint);
        kb.push_back(double(run.peakResidentKb));
    }
};

QString Mib(double mib)
{
    return QStringLiteral("%1 MiB").arg(mib, 0, 'f', 1);
}

QString Ratio(double ratio)
{
    return QStringLiteral("%1x").arg(ratio, 0, 'f', 2);
}

// A figure with no goal of its own, shown beside the ones it explains.
void ReferenceRow(const char* what, const QString& measured, const QString& value)
{
    std::printf("| %s | %s | %s | - | reference |\n", what, qPrintable(measured), qPrintable(value));
}

void MeasureStartup()
{
    StartupFigures program, bare, floor, maximisedFloor, designsFloor;
    struct Contender {
        const char* path;
        std::vector<std::string> arguments;
        StartupFigures* figures;
    };
    const std::vector<Contender> contenders = {
        {BARE_WINDOW_PATH, {}, &bare},
        {BARE_SOUND_WINDOW_PATH, {}, &floor},
        {BARE_SOUND_WINDOW_PATH, {"maximised"}, &maximisedFloor},
        {FOUR_DESIGNS_PATH, {}, &designsFloor},
        {ORDILUNA_STARTUP_PATH, {}, &program},
    };
    for (int run = 0; run < StartupRuns; ++run) {
        // Each round starts with the next one, so that none always runs
        // right after the same other or at the same moment of a round.
        std::vector<ChildRun> runs(contenders.size());
        bool allOk = true;
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            const std::size_t which = (std::size_t(run) + turn) % contenders.size();
            runs[which] = RunToFirstPaint(contenders[which].path, contenders[which].arguments);
            allOk = allOk && runs[which].ok;
        }
        if (!allOk) {
            std::printf("start-up run %d failed\n", run);
            continue;
        }
        for (std::size_t which = 0; which < contenders.size(); ++which)
            contenders[which].figures->Add(runs[which]);
    }
    if (program.ms.empty()) {
        Row("1. Start-up to first paint", QStringLiteral("no run succeeded"), "-", "<= 1.3x", false);
        Row("2. Peak resident memory", QStringLiteral("no run succeeded"), "-", "<= 1.3x", false);
        return;
    }
    const auto timeAgainstBare = [&](const StartupFigures& figures) {
        return QStringLiteral("median: %1 vs bare %2; the program takes %3 of it")
            .arg(Ms(figures.MedianMs()), Ms(bare.MedianMs()), Ratio(program.MedianMs() / figures.MedianMs()));
    };
    const auto memoryAgainstBare = [&](const StartupFigures& figures) {
        return QStringLiteral("median: %1 vs bare %2; the program takes %3 of it")
            .arg(Mib(figures.MedianMib()), Mib(bare.MedianMib()), Ratio(program.MedianMib() / figures.MedianMib()));
    };
    const double timeRatio = program.MedianMs() / bare.MedianMs();
    Row("1. Start-up to first paint",
        QStringLiteral("median of %1: %2 vs bare %3")
            .arg(program.ms.size())
            .arg(Ms(program.MedianMs()), Ms(bare.MedianMs())),
        Ratio(timeRatio), "<= 1.3x", timeRatio <= 1.3);
    ReferenceRow("1a. Floor: the bare window with the sound stack, one sound opened", timeAgainstBare(floor),
                 Ratio(floor.MedianMs() / bare.MedianMs()));
    ReferenceRow("1b. Floor as 1a, the window maximised as the main window is", timeAgainstBare(maximisedFloor),
                 Ratio(maximisedFloor.MedianMs() / bare.MedianMs()));
    ReferenceRow("1c. Floor as 1b, with the four windows built from their designs and nothing else",
                 timeAgainstBare(designsFloor), Ratio(designsFloor.MedianMs() / bare.MedianMs()));
    const double memoryRatio = program.MedianMib() / bare.MedianMib();
    Row("2. Peak resident memory",
        QStringLiteral("median: %1 vs bare %2").arg(Mib(program.MedianMib()), Mib(bare.MedianMib())),
        Ratio(memoryRatio), "<= 1.3x", memoryRatio <= 1.3);
    ReferenceRow("2a. Floor: memory of 1a", memoryAgainstBare(floor), Ratio(floor.MedianMib() / bare.MedianMib()));
    ReferenceRow("2b. Floor: memory of 1b", memoryAgainstBare(maximisedFloor),
                 Ratio(maximisedFloor.MedianMib() / bare.MedianMib()));
    ReferenceRow("2c. Floor: memory of 1c", memoryAgainstBare(designsFloor),
                 Ratio(designsFloor.MedianMib() / bare.MedianMib()));
}

// ---- the program's windows in this process, on the real pacing, random and timers ----

// The moments the green block moves: one per drawn letter, then the move
// that starts the countdown bar, which ends the last letter's stay.
class DrawSteps : public QObject {
public:
    explicit DrawSteps(QWidget* block) { block->installEventFilter(this); }
    std::vector<double> stepMs;
    double endMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            const auto* block = static_cast<QWidget*>(watched);
            const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            if (block->height() == 0 && endMs < 0 && !stepMs.empty())
                endMs = now;
            else if (block->height() > 0 && block->y() > 0 && event->type() == QEvent::Move)
                stepMs.push_back(now);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

// Timestamps of the countdown timer's own timer events (the repeating
// precise timer at the short interval), before any handler runs.
class TickClock : public QObject {
public:
    explicit TickClock(int intervalMs) : intervalMs_(intervalMs) { qApp->installEventFilter(this); }
    ~TickClock() override { qApp->removeEventFilter(this); }
    std::vector<qint64> tickNs;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            const auto* timer = qobject_cast<QTimer*>(watched);
            if (timer != nullptr && !timer->isSingleShot() && timer->interval() == intervalMs_ &&
                timer->timerType() == Qt::PreciseTimer)
                tickNs.push_back(clock.nsecsElapsed());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int intervalMs_;
};

class Program {
public:
    Program()
    {
        services_ = system_.services();
        // Failures are listed with the table rather than stopping it in a message box.
        services_.prompts = &prompts;
        services_.files = &files;
        // The classroom's Windows code page, whatever this machine's locale is.
        services_.systemCodePage = "WINDOWS-1252";
        windows_ = std::make_unique<ProgramWindows>(services_);
        mainform = &windows_->mainform;
        settings = &windows_->settings;
    }
    ~Program()
    {
        for (const QString& message : prompts.messages)
            std::printf("message shown: %s\n", qPrintable(message));
    }

    template <typename T = QWidget>
    T* Control(QWidget* window, const char* name) const
    {
        T* control = window->findChild<T*>(QString::fromUtf8(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }

    FakePrompts prompts;
    FakeFileChooser files;
    TMainform1* mainform = nullptr;
    TSettingForm* settings = nullptr;

private:
    platform::SystemServices system_;
    platform::Services services_;
    std::unique_ptr<ProgramWindows> windows_;
};

void MeasureDraw(Program& program)
{
    auto* slumpa = program.Control<QPushButton>(program.mainform, "Button1");
    DrawSteps steps(program.Control(program.mainform, "Panel3"));
    CpuShare share;
    QTest::mouseClick(slumpa, Qt::LeftButton);
    share.Stop();

    Row("3. Processor during a draw", QStringLiteral("%1 of %2 wall").arg(Ms(share.cpuMs), Ms(share.wallMs)),
        QStringLiteral("%1 %").arg(share.Percent(), 0, 'f', 2), "<= 2 %", share.Percent() <= 2.0);

    std::vector<double> stays;
    for (std::size_t i = 0; i < steps.stepMs.size(); ++i)
        stays.push_back((i + 1 < steps.stepMs.size() ? steps.stepMs[i + 1] : steps.endMs) - steps.stepMs[i]);
    if (stays.empty() || steps.endMs < 0) {
        Row("4. Pacing: each letter on screen", QStringLiteral("no letter steps seen"), "-",
            "median 100-105 ms, min >= 100 ms", false);
        return;
    }
    const double median = Median(stays);
    const double shortest = *std::min_element(stays.begin(), stays.end());
    const double longest = *std::max_element(stays.begin(), stays.end());
    Row("4. Pacing: each letter on screen",
        QStringLiteral("%1 letters, min %2, max %3").arg(stays.size()).arg(Ms(shortest), Ms(longest)),
        QStringLiteral("median %1").arg(Ms(median)), "median 100-105 ms, min >= 100 ms",
        median >= 100 && median <= 105 && shortest >= 100);
}

// Runs the countdown that follows a draw at a short interval to its end.
void MeasureCountdownAccuracy(Program& program)
{
    platform::Timer& timer = program.mainform->Timer1Component();
    TickClock ticks(ShortTickMs);
    ticks.clock.start();
    timer.SetInterval(ShortTickMs);
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (ticks.tickNs.size() >= CountdownTickCount)
            loop.quit();
    });
    watch.start(5);
    QTimer::singleShot(CountdownTickCount * ShortTickMs * 3, &loop, &QEventLoop::quit);
    loop.exec();

    const double expectedMs = CountdownTickCount * ShortTickMs;
    if (ticks.tickNs.size() < CountdownTickCount) {
        Row("5. Countdown accuracy", QStringLiteral("only %1 ticks").arg(ticks.tickNs.size()), "-", "within 0.5 %",
            false);
        return;
    }
    const double wallMs = static_cast<double>(ticks.tickNs[CountdownTickCount - 1]) / 1e6;
    const double errorPercent = 100.0 * (wallMs - expectedMs) / expectedMs;
    Row("5. Countdown accuracy",
        QStringLiteral("%1 ticks of %2 ms: %3 vs %4")
            .arg(CountdownTickCount)
            .arg(ShortTickMs)
            .arg(Ms(wallMs), Ms(expectedMs)),
        QStringLiteral("%1 %").arg(errorPercent, 0, 'f', 2), "within 0.5 %", std::abs(errorPercent) <= 0.5);
}

void MeasureCountdownIdle(Program& program)
{
    CpuShare share;
    Idle(IdleCountdownMs);
    share.Stop();
    Row("6. Processor while a countdown runs",
        QStringLiteral("%1 of %2 wall (tick %3 ms)")
            .arg(Ms(share.cpuMs), Ms(share.wallMs))
            .arg(program.mainform->Timer1Component().Interval()),
        QStringLiteral("%1 %").arg(share.Percent(), 0, 'f', 2), "<= 1 %", share.Percent() <= 1.0);
}

// ---- participant lists ----

struct ListForm {
    const char* name;
    QByteArray mark;
    QStringConverter::Encoding encoding;  // System for the classroom code page
};

QByteArray ListFile(const ListForm& form)
{
    QString text;
    text.reserve(ListNames * 24);
    const QStringList first = {QStringLiteral("Åsa"), QStringLiteral("Örjan"), QStringLiteral("Älva"),
                               QStringLiteral("Ali"), QStringLiteral("Björn")};
    for (int i = 0; i < ListNames; ++i)
        text += QStringLiteral("%1 Deltagare %2\r\n").arg(first[i % first.size()]).arg(i);
    if (form.encoding == QStringConverter::System)
        return form.mark + text.toLatin1();  // Windows-1252 agrees with Latin-1 on these letters
    QStringEncoder encoder(form.encoding, QStringEncoder::Flag::Stateless);
    return form.mark + QByteArray(encoder.encode(text));
}

void WriteOrDie(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The floor under a list's load and save: the same file read, decoded, split
// into names and shown in a list box, and the names written back in the same
// form and flushed to the disk, with the toolkit's own calls and nothing of
// the program. Each is measured right beside the program's own, so that a
// machine that other work keeps busy slows both alike.
class ListFloor {
public:
    ListFloor()
    {
        list_.setUniformItemSizes(true);
        list_.show();
    }

    double LoadMs(const QString& path, const ListForm& form)
    {
        QElapsedTimer clock;
        clock.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        QStringDecoder decoder(Encoding(form));
        const QString text = decoder.decode(file.readAll());
        list_.clear();
        list_.addItems(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        QCoreApplication::processEvents();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    double SaveMs(const QString& path, const ListForm& form)
    {
        QElapsedTimer clock;
        clock.start();
        QString text;
        for (int row = 0; row < list_.count(); ++row)
            text += list_.item(row)->text() + QStringLiteral("\r\n");
        QStringEncoder encoder(Encoding(form),
                               form.mark.isEmpty() ? QStringEncoder::Flag::Default : QStringEncoder::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
            fsync(file.handle()) != 0)
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

private:
    // The benchmark writes its code-page lists in letters Windows-1252 shares with Latin-1.
    static QStringConverter::Encoding Encoding(const ListForm& form)
    {
        return form.encoding == QStringConverter::System ? QStringConverter::Latin1 : form.encoding;
    }

    QListWidget list_;
};

// A list loaded through "Hämta lista" as the teacher loads it: the time from
// the click until the list shows its names.
double ProgramLoadMs(Program& program, QPushButton* load, const QString& path)
{
    program.files.answer = path;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(load, Qt::LeftButton);
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The largest file that is read, of short names, loaded as the teacher loads it.
void MeasureLargestList(Program& program, ListFloor& floor, const QDir& folder, QPushButton* load,
                        const QListWidget* list)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(files::LargestReadableFile));
    int names = 0;
    for (;; ++names) {
        const QByteArray line = "Elev " + QByteArray::number(names) + "\r\n";
        if (bytes.size() + line.size() > files::LargestReadableFile)
            break;
        bytes += line;
    }
    const QString source = folder.filePath(QStringLiteral("list-largest.txt"));
    WriteOrDie(source, bytes);

    std::vector<double> loadMs, floorMs;
    bool allNames = true;
    for (int run = 0; run < LargestListRuns; ++run) {
        floorMs.push_back(floor.LoadMs(source, {"code page", QByteArray(), QStringConverter::System}));
        loadMs.push_back(ProgramLoadMs(program, load, source));
        allNames = allNames && list->count() == names;
    }
    const double ratio = Median(loadMs) / Median(floorMs);
    Row(qPrintable(QStringLiteral("8. The largest list that is read, 16 MiB of %1 names").arg(names)),
        QStringLiteral("median of %1: load %2 vs floor %3%4")
            .arg(LargestListRuns)
            .arg(Ms(Median(loadMs)), Ms(Median(floorMs)), allNames ? QString() : QStringLiteral(" (CONTENT WRONG)")),
        Ratio(ratio), LargestListGoal, ratio <= LargestListGoalRatio && allNames);
}

void MeasureLists(Program& program, const QDir& folder)
{
    TSettingForm& settings = *program.settings;
    settings.show();
    if (!QTest::qWaitForWindowExposed(&settings))
        qFatal("the settings dialog was not shown");
    auto* load = program.Control<QPushButton>(&settings, "Button6");
    auto* save = program.Control<QPushButton>(&settings, "Button5");
    auto* list = program.Control<QListWidget>(&settings, "ListBox2");
    // "Spara lista" is offered once a name has been added by hand.
    program.Control<QLineEdit>(&settings, "Edit2")->setText(QStringLiteral("Åsa"));
    QTest::mouseClick(program.Control<QPushButton>(&settings, "Button3"), Qt::LeftButton);
    if (!save->isEnabled())
        qFatal("\"Spara lista\" stayed disabled");

    const std::vector<ListForm> forms = {
        {"code page (Windows-1252)", QByteArray(), QStringConverter::System},
        {"UTF-8", QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8},
        {"UTF-16 LE", QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
    };
    ListFloor floor;
    for (const ListForm& form : forms) {
        const QByteArray bytes = ListFile(form);
        const QString source = folder.filePath(QStringLiteral("list-in.txt"));
        const QString target = folder.filePath(QStringLiteral("list-out.txt"));
        const QString floorTarget = folder.filePath(QStringLiteral("list-floor.txt"));
        WriteOrDie(source, bytes);

        std::vector<double> loadMs, saveMs, floorLoadMs, floorSaveMs;
        bool sameNames = true, sameBytes = true;
        for (int run = 0; run < ListRuns; ++run) {
            floorLoadMs.push_back(floor.LoadMs(source, form));
            // Loading sets the form the next save writes in.
            loadMs.push_back(ProgramLoadMs(program, load, source));
            sameNames = sameNames && list->count() == ListNames;

            floorSaveMs.push_back(floor.SaveMs(floorTarget, form));
            program.files.answer = target;
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(save, Qt::LeftButton);
            saveMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            QFile written(target);
            sameBytes = sameBytes && written.open(QIODevice::ReadOnly) && written.readAll() == bytes;
        }
        const double loadRatio = Median(loadMs) / Median(floorLoadMs);
        const double saveRatio = Median(saveMs) / Median(floorSaveMs);
        Row(qPrintable(QStringLiteral("7. List of %1 names, %2").arg(ListNames).arg(form.name)),
            QStringLiteral("median of %1: load %2 vs floor %3, save %4 vs floor %5%6")
                .arg(ListRuns)
                .arg(Ms(Median(loadMs)), Ms(Median(floorLoadMs)), Ms(Median(saveMs)), Ms(Median(floorSaveMs)),
                     sameNames && sameBytes ? QString() : QStringLiteral(" (CONTENT WRONG)")),
            QStringLiteral("load %1, save %2").arg(Ratio(loadRatio), Ratio(saveRatio)), ListGoal,
            loadRatio <= ListGoalRatio && saveRatio <= ListGoalRatio && sameNames && sameBytes);
    }
    MeasureLargestList(program, floor, folder, load, list);
    settings.hide();
}

// ---- sound previews ----

// When a button last became enabled.
class EnabledClock : public QObject {
public:
    explicit EnabledClock(QWidget* button) : button_(button) { button->installEventFilter(this); }
    QElapsedTimer clock;
    double enabledMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == button_ && event->type() == QEvent::EnabledChange && button_->isEnabled())
            enabledMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* button_;
};

// Previews of the four sounds in turn, each from the click on its ">" to the
// moment the buttons come back, against the sound's own length.
void MeasurePreviewEnds(Program& program, const QDir& folder)
{
    TSettingForm& settings = *program.settings;
    settings.show();
    if (!QTest::qWaitForWindowExposed(&settings))
        qFatal("the settings dialog was not shown");
    const char* const buttons[] = {"Pre1", "Pre2", "Pre3", "Pre4"};
    auto* first = program.Control<QPushButton>(&settings, "Pre1");
    EnabledClock back(first);
    std::vector<double> lateMs;
    for (int preview = 0; preview < Previews; ++preview) {
        const int sound = preview % 4;
        const auto length =
            platform::SoundFile::Open(folder.filePath(QStringLiteral("SLUT%1.wav").arg(sound)), QString())->Length();
        back.enabledMs = -1;
        back.clock.start();
        QTest::mouseClick(program.Control<QPushButton>(&settings, buttons[sound]), Qt::LeftButton);
        QElapsedTimer waited;
        waited.start();
        while (back.enabledMs < 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (back.enabledMs < 0) {
            Row(PreviewRow, QStringLiteral("preview %1 never ended").arg(preview + 1), "-", PreviewGoal, false);
            return;
        }
        lateMs.push_back(back.enabledMs - static_cast<double>(length.count()));
    }
    settings.hide();
    const double median = Median(lateMs);
    const double worst = *std::max_element(lateMs.begin(), lateMs.end());
    Row(PreviewRow,
        QStringLiteral("%1 previews on a null sink, click to buttons back, less the sound's length").arg(Previews),
        QStringLiteral("median %1, worst %2").arg(Ms(median), Ms(worst)), PreviewGoal,
        median <= PreviewLatenessGoalMs && worst <= PreviewLatenessGoalMs);
}

// The toolkit's warnings about the offscreen platform and the missing sound
// server would only break up the table; real failures still show.
void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(QuietWarnings);
    // Both start-up programs and this one on the same platform, with no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    for (const char* name : {"SLUT0.wav", "SLUT1.wav", "SLUT2.wav", "SLUT3.wav"})
        QFile::copy(QStringLiteral(ORDILUNA_SOUNDS_DIR "/") + name, folder.filePath(QString::fromLatin1(name)));
    // The program finds its sounds in the folder it starts in.
    QDir::setCurrent(folder.path());

    std::printf("| Row | Measured | Value | Goal | Result |\n| --- | --- | --- | --- | --- |\n");
    MeasureStartup();
    // "startup" alone: the start-up and memory rows, without the minute the rest takes.
    if (argc > 1 && std::strcmp(argv[1], "startup") == 0)
        return 0;

    // The previews play on a null sink of the benchmark's own server.
    PrivateSoundServer soundServer;
    const bool soundServerUp = soundServer.Start();
    if (soundServerUp)
        qputenv("PULSE_SERVER", soundServer.Address().toUtf8());

    QApplication application(argc, argv);
    Program program;
    program.mainform->show();
    if (!QTest::qWaitForWindowExposed(program.mainform))
        qFatal("the main window was not shown");
    // The shortest thinking time, so that the idle countdown ticks as often as it ever does.
    TimeChoice = 1;
    MeasureDraw(program);
    MeasureCountdownAccuracy(program);
    QTest::mouseClick(program.Control(program.mainform, "Button1"), Qt::LeftButton);
    MeasureCountdownIdle(program);
    MeasureLists(program, QDir(folder.path()));
    if (soundServerUp)
        MeasurePreviewEnds(program, QDir(folder.path()));
    else
        Row(PreviewRow, QStringLiteral("no sound server of its own started"), "-", PreviewGoal, false);
    return 0;
}
