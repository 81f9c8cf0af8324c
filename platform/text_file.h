#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whole-file reading and writing for the participant list files. Failures
// throw PlatformError with the text the user sees.

// All bytes of the file. "Cannot open file ..." when it cannot be opened.
QByteArray ReadWholeFile(const QString& path);

// Replaces the file, or creates it, with exactly these bytes. The new
// content is written beside the old file and takes its place only once all
// of it is written, so a failed save leaves the old file as it was.
// "Cannot create file ..." when it cannot be created, "Stream write error"
// when the writing stops short.
void ReplaceWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace platform
