#pragma once

#include "os/descriptor.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace os {

// Files that the program reads and writes (the participant lists and its
// settings file) must be regular files, and nothing about them may make the
// program wait: a FIFO would wait for its other end, a device could be
// endless. Failures are given as the system's error numbers, for the caller
// to word.

// Opened without waiting, and closed in any program started from here.
inline constexpr int NonBlockingOpen = O_NONBLOCK | O_CLOEXEC;

// Why a file of this kind is not read or written, in the words the system
// uses for it; 0 for a regular file.
int RefusalOfKind(mode_t mode);

// A file opened and checked before anything is read from or written to it.
struct RegularFile {
    Descriptor file{-1};
    struct stat status = {};
    int error = 0;  // why it was not opened, or is not a regular file
};

// Opens `name` (relative to the folder `folder`, or AT_FDCWD) with these
// flags and NonBlockingOpen, and checks what was opened.
RegularFile OpenRegularFile(int folder, const QByteArray& name, int flags);

// What reading a whole file gave: its bytes, or EFBIG when it holds more
// than the limit (checked as it is read, however its length changes
// meanwhile), or the error of the read that failed.
struct WholeFile {
    QByteArray bytes;
    int error = 0;
};
WholeFile ReadToEnd(const RegularFile& opened, qint64 limit);

// Whether the two are the same file, by device and inode.
inline bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Retries a call that an arriving signal interrupted.
template <typename Call>
auto RetryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (!(result < 0 && errno == EINTR))
            return result;
    }
}

}  // namespace os
