#pragma once

#include <QByteArray>

#include <optional>

namespace files {

// How a save ended.
enum class SaveEnd {
    OnDisk,       // the file holds the new list, and the disk has it
    Unconfirmed,  // the file holds the new list, but the system could not confirm that the disk has it
    Failed,       // the file holds the old list, or (only where it could not be put back) reads as none
};

// Writes the new content into the old file itself: for a file that a new one
// cannot replace without losing one of its other names (hard links), its
// owner or its permissions, or whose folder forbids new files.
//
// The file is never a list that mixes the two. Its first two bytes are made
// NUL before anything else is written, and a list with a NUL is never read;
// the new content then goes in behind them, the file is cut to length and
// flushed, and only then do the first two bytes of the new content take
// their place. A program killed in between leaves a file that is refused
// with a message, never a list that is neither the old nor the new one.
// Where writing fails, the old content (`old`, where it could be read) is put
// back the same way round.
SaveEnd WriteInPlace(int file, qint64 oldLength, const std::optional<QByteArray>& old, const QByteArray& bytes);

}  // namespace files
