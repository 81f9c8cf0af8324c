#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the participant list reader must do with any bytes at all. Each check
// returns a description of what went wrong, or nothing when all is well.
namespace filecheck {

// The code pages lists are read in under the locales a school computer is
// likely to have: UTF-8, Windows-1252 and the C locale's ASCII.
QList<QByteArray> ListCodePages();

// Reading a participant list gives names and an encoding, or a message;
// saving the names gives a file in that encoding (or in UTF-8, where it
// cannot hold them) that reads back to them, and saving again changes nothing.
std::optional<QString> CheckListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage);

}  // namespace filecheck
