#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>

// What the program's two file readers must do with any bytes at all. Each
// check returns a description of what went wrong, or nothing when all is well.
namespace filecheck {

// Reading a participant list gives names and an encoding, or a message; and
// saving the names in that encoding gives a file that reads back to them.
std::optional<QString> CheckListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage);

// Opening the bytes as a sound file through the player either opens it or
// fails with a message; a sound that opens can be read to its end, twice.
// The file is written into `folder` first.
std::optional<QString> CheckSoundOpen(const QByteArray& fileBytes, const QDir& folder);

}  // namespace filecheck
