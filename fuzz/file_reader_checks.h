#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <optional>

// What the program's two file readers must do with any bytes at all. Each
// check returns a description of what went wrong, or nothing when all is well.
namespace filecheck {

// The code pages lists are read in under the locales a school computer is
// likely to have: UTF-8, Windows-1252 and the C locale's ASCII.
QList<QByteArray> ListCodePages();

// Reading a participant list gives names and an encoding, or a message;
// saving the names gives a file in that encoding (or in UTF-8, where it
// cannot hold them) that reads back to them, and saving again changes nothing.
std::optional<QString> CheckListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage);

// Opening the bytes as a sound file through the player either opens it or
// fails with a message; a sound that opens can be read to its end, twice.
// The file is written into `folder` first.
std::optional<QString> CheckSoundOpen(const QByteArray& fileBytes, const QDir& folder);

}  // namespace filecheck
