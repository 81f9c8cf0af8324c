/*
 * Helpers for tests on participant list files: reads and writes that abort the run on failure, a
 * hard-link maker, a full folder listing, and builders for the exact bytes a save writes. The
 * program's messages are kept here as constants, so tests compare output against them.
 */
#include "tests/support/list_files.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <unistd.h>

namespace listfiles {

const QString WriteError = QStringLiteral("Stream write error");
const QString Unconfirmed = QStringLiteral("Listan sparades, men systemet kunde inte bekräfta att den har skrivits "
                                           "till disken. Spara den gärna en gång till.");
const QString SaveBusy =
    QStringLiteral("Listan kan inte sparas just nu: ett annat program sparar den. Försök igen om en stund.");
const QString LoadBusy =
    QStringLiteral("Listan kan inte hämtas just nu: ett annat program sparar den. Försök igen om en stund.");
const QString NulOnLine = QStringLiteral(
    "Listan kan inte hämtas: rad %1 i filen innehåller ett nolltecken (NUL), och namnen efter det skulle gå "
    "förlorade. Deltagarlistan är oförändrad.");
const QString Utf32 =
    QStringLiteral("Listan kan inte hämtas: filen är skriven i UTF-32, som Ordiluna inte läser. "
                   "Spara den som UTF-8 eller UTF-16 och hämta den igen. Deltagarlistan är oförändrad.");

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, so either the file holds every byte or the run stops.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void HardLink(const QString& path, const QString& otherName)
{
    // POSIX link(): both names then refer to one file, and it fails when otherName already exists.
    if (link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()) != 0)
        qFatal("cannot link %s", qPrintable(otherName));
}

QStringList AllEntries(const QString& folder)
{
    // Hidden and system entries are included and the dot entries left out. The list is sorted by
    // name, so the whole listing can be compared at once.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Utf8List(const QStringList& names)
{
    // A UTF-8 byte-order mark, then each name ended by CRLF: {"A","B"} gives EF BB BF, A, CR, LF,
    // B, CR, LF.
    return QByteArray("\xEF\xBB\xBF") + (names.join("\r\n") + "\r\n").toUtf8();
}

QByteArray Utf16List(const QStringList& names)
{
    // Without the WriteBom flag the encoder writes no mark, so FF FE is prepended by hand before
    // the CRLF-ended names.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(names.join("\r\n") + "\r\n"));
}

}  // namespace listfiles
