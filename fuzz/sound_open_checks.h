#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>

// What the sound file reader must do with any bytes at all. The check returns
// a description of what went wrong, or nothing when all is well.
namespace filecheck {

// Opening the bytes as a sound file through the player either opens it or
// fails with a message; a sound that opens can be read to its end, twice.
// The file is written into `folder` first.
std::optional<QString> CheckSoundOpen(const QByteArray& fileBytes, const QDir& folder);

}  // namespace filecheck
