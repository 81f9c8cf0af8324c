#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// Whole-file reading and writing for the participant list files. Failures
// throw PlatformError with the text the user sees.

// The largest file that is read: some million names, far beyond any class.
inline constexpr qint64 LargestReadableFile = 16 * 1024 * 1024;

// All bytes of the file. Only a regular file is read; a FIFO, a device, a
// socket or a folder is refused at once without waiting for data, and so is a
// file larger than LargestReadableFile: "Cannot open file ..." with the reason.
QByteArray ReadWholeFile(const QString& path);

// Gives the file exactly these bytes. An existing file (a link is followed)
// keeps its identity: owner, group, permissions and other hard links stay,
// and a folder that forbids new files does not matter. The new length is
// reserved on the disk before any old byte is overwritten, so a full disk or
// quota leaves the old content whole. A new file is made only where there is
// none, and removed again when it cannot be written. "Cannot create file ..."
// when the file cannot be opened for writing (or is not a regular file),
// "Stream write error" when the writing fails.
void ReplaceWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace files
