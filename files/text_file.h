#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace files {

// Whole-file reading and writing for the participant list files. Failures
// throw os::Failure with the text the user sees.

// The largest file that is read: some million names, far beyond any class.
inline constexpr qint64 LargestReadableFile = 16 * 1024 * 1024;

// All bytes of the file. Only a regular file is read; a FIFO, a device, a
// socket or a folder is refused at once without waiting for data, and so is a
// file larger than LargestReadableFile: "Cannot open file ..." with the reason.
// While another program saves the list, the load waits for it a little
// (LockPatience), then gives up with a message.
QByteArray ReadWholeFile(const QString& path);

// Gives the file exactly these bytes, so that anyone reading it at any moment,
// even after the program was killed or the power cut mid-save, finds the old
// list or the new one (see ReplacementFile and WriteInPlace).
//
// An existing file (a link is followed, unless someone else may have planted
// it: see ResolveSaveTarget) keeps its identity: owner, group, permissions,
// extended attributes and other hard links stay. Where a new file beside it
// can be given all of these, the new file replaces it; otherwise the file is
// written in place. A full disk or quota, or a write that fails, leaves the
// old content. A new file is made only where there is none. "Cannot create
// file ..." when the file cannot be opened for writing (or is not a regular
// file), "Stream write error" when the writing fails, and a message of its
// own while another program is saving the same list.
//
// Returns what the user must be told about a save that wrote the whole list
// but could not be confirmed on the disk; nothing when all went well.
[[nodiscard]] std::optional<QString> ReplaceWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace files
