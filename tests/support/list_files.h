#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Participant list files as the suites lay them out and look at them: their
// bytes, the folder around them, and the program's messages about them.
namespace listfiles {

// The whole file, or the test ends: it cannot go on without it.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// Gives the file a second name.
void HardLink(const QString& path, const QString& otherName);

// Every entry of the folder, hidden ones included, by name.
QStringList AllEntries(const QString& folder);

// The file a save writes for these names: UTF-8, or UTF-16 little-endian,
// with the mark.
QByteArray Utf8List(const QStringList& names);
QByteArray Utf16List(const QStringList& names);

// What the program says.
extern const QString WriteError;
extern const QString Unconfirmed;
extern const QString SaveBusy;
extern const QString LoadBusy;
extern const QString NulOnLine;  // %1: the line
extern const QString Utf32;

}  // namespace listfiles
