#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// A save of a participant list in a child process (tests/helpers/save_list),
// as "Spara lista" makes it, run plainly or under strace: listed call by call,
// killed or stopped at one call, or given a failing call.
namespace savechild {

// What a load of a list file gives: its names, or the message it is refused with.
struct Loaded {
    QStringList names;
    QString message;
};
Loaded Load(const QString& path);

// How the child ended: killed by a signal, or with its exit code and what it
// wrote (the program's messages, if any, one a line).
struct End {
    bool killed = false;
    int exitCode = 0;
    QString output;
};

// Saves the bytes to the path, `times` times over.
End Save(const QString& path, const QByteArray& bytes, int times = 1);

// strace, or nothing where it is missing or cannot trace a child here.
std::optional<QString> Strace();

// Readies a process that strace is to run. In a build with AddressSanitizer
// the child's leak check at its end traces the child's own threads, which a
// traced child cannot: the check is left to the children that run untraced.
void PrepareForStrace(QProcess& process);

// One system call of the save: its name, and which call of that name it is
// since the child started (as strace's "when=" counts).
struct Call {
    QByteArray name;
    int number = 0;
};

// Every system call the save makes, in order, from a trace of one run.
QList<Call> CallsOfASave(const QString& strace, const QString& path, const QByteArray& bytes);

// Saves under strace with one call tampered with: "signal=KILL",
// "error=EIO", ... (strace's inject= terms).
End SaveTampered(const QString& strace, const Call& call, const QString& how, const QString& path,
                 const QByteArray& bytes);

}  // namespace savechild
