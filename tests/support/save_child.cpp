/*
 * Runs the save_list helper as a child process, plainly or under strace, and reports how it ended.
 * Run is the one path through which every child goes: it starts the program, waits up to the
 * patience limit, and collects the kill status, exit code and trimmed output. CallsOfASave traces
 * one save and keeps the system calls made between the helper's two marker lookups. SaveTampered
 * then repeats a save with strace injecting a fault into one such call, picked by name and
 * occurrence number. Load reads a list file back through the program's own decoding.
 */
#include "tests/support/save_child.h"

#include "tests/support/patience.h"

#include "files/list_file.h"
#include "files/text_file.h"
#include "os/failure.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace savechild {

namespace {

const QString SaveList = QStringLiteral(SAVE_LIST);

QStringList Arguments(const QString& path, const QByteArray& bytes, int times)
{
    // The bytes travel as hex, so any byte, NUL included, survives the command line; the helper
    // turns them back with fromHex.
    return {path, QString::fromLatin1(bytes.toHex()), QString::number(times)};
}

End Run(const QString& program, const QStringList& arguments)
{
    QProcess child;
    // Every strace run, including the probe in Strace, gets the leak check turned off.
    if (program.endsWith(QStringLiteral("/strace")))
        PrepareForStrace(child);
    child.start(program, arguments);
    // A child still running after the limit aborts the whole test run.
    if (!child.waitForFinished(patience::Wait()))
        qFatal("the saving child did not end");
    End end;
    // CrashExit means a signal ended the child, and the exit code is then not meaningful.
    end.killed = child.exitStatus() == QProcess::CrashExit;
    end.exitCode = child.exitCode();
    // Trimmed, so a single message compares equal to a constant without its trailing newline.
    end.output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    return end;
}

}  // namespace

Loaded Load(const QString& path)
{
    try {
        // A refused file throws os::Failure; its text becomes the message and names stay empty.
        return {files::DecodeListFile(files::ReadWholeFile(path), "UTF-8").names, QString()};
    } catch (const os::Failure& error) {
        return {QStringList(), error.text()};
    }
}

End Save(const QString& path, const QByteArray& bytes, int times)
{
    return Run(SaveList, Arguments(path, bytes, times));
}

void PrepareForStrace(QProcess& process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Appends to existing options: "a=1" becomes "a=1:detect_leaks=0", and an empty value becomes
    // "detect_leaks=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       options + (options.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
}

std::optional<QString> Strace()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return std::nullopt;
    // Tracing may be forbidden here (a container without the right to trace).
    const End traced =
        Run(strace, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    return traced.killed || traced.exitCode != 0 ? std::nullopt : std::optional(strace);
}

QList<Call> CallsOfASave(const QString& strace, const QString& path, const QByteArray& bytes)
{
    QTemporaryDir folder;
    const QString trace = folder.filePath(QStringLiteral("trace"));
    // -qq silences strace's own notices, and -o sends the trace to a file, leaving the child's
    // output as the helper wrote it.
    const End end = Run(strace, QStringList{QStringLiteral("-qq"), QStringLiteral("-o"), trace, SaveList} +
                                    Arguments(path, bytes, 1));
    QFile file(trace);
    if (end.killed || end.exitCode != 0 || !file.open(QIODevice::ReadOnly))
        qFatal("the traced save failed: %s", qPrintable(end.output));
    QHash<QByteArray, int> seen;
    QList<Call> calls;
    bool inSave = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype bracket = line.indexOf('(');
        // Lines with no name before a parenthesis, such as strace's exit notices, are skipped.
        if (bracket <= 0)
            continue;
        const QByteArray name = line.left(bracket);
        // Counts every call of each name from the child's start, markers and start-up included, so
        // that number matches strace's when= count.
        const int number = ++seen[name];
        // The marker calls themselves are not kept; only calls strictly between them are kept.
        if (line.contains("\"ordiluna-save-begins\""))
            inSave = true;
        else if (line.contains("\"ordiluna-save-ends\""))
            inSave = false;
        else if (inSave)
            calls.append({name, number});
    }
    return calls;
}

End SaveTampered(const QString& strace, const Call& call, const QString& how, const QString& path,
                 const QByteArray& bytes)
{
    const QString name = QString::fromLatin1(call.name);
    // Only the named call is traced, and the Nth of them is hit: the third write with
    // "signal=KILL" gives "inject=write:signal=KILL:when=3".
    const QString inject = QStringLiteral("inject=%1:%2:when=%3").arg(name, how).arg(call.number);
    return Run(strace, QStringList{QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                   QStringLiteral("-e"), QStringLiteral("trace=") + name, QStringLiteral("-e"), inject,
                                   SaveList} +
                           Arguments(path, bytes, 1));
}

}  // namespace savechild
