/*
 * Opens a file without blocking, accepts it only if it is a regular file, and reads it whole under
 * a size cap. The open records the descriptor, its fstat status and an errno-style refusal.
 * ReadToEnd sizes its first buffer from that status.
 */
#include "os/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace os {

int RefusalOfKind(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISFIFO(mode))
        return ESPIPE;
    // Character devices, sockets and every other kind fall here.
    return ENODEV;
}

RegularFile OpenRegularFile(int folder, const QByteArray& name, int flags)
{
    RegularFile opened;
    opened.file =
        Descriptor(RetryInterrupted([&] { return openat(folder, name.constData(), flags | NonBlockingOpen); }));
    if (!opened.file.IsOpen())
        opened.error = errno;
    else if (fstat(opened.file.get(), &opened.status) != 0)
        opened.error = errno;
    else
        opened.error = RefusalOfKind(opened.status.st_mode);
    return opened;
}

WholeFile ReadToEnd(const RegularFile& opened, qint64 limit)
{
    WholeFile whole;
    if (opened.status.st_size > limit) {
        whole.error = EFBIG;
        return whole;
    }
    QByteArray& bytes = whole.bytes;
    // The buffer is one byte past the reported size, so an unchanged file ends with a zero read
    // and no regrowth; for example, 10 bytes gives an 11-byte buffer.
    bytes.resize(qsizetype(opened.status.st_size) + 1);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > limit) {
                whole.error = EFBIG;
                break;
            }
            bytes.resize(std::min<qsizetype>(length * 2 + 4096, qsizetype(limit) + 1));
        }
        const ssize_t count = RetryInterrupted(
            [&] { return read(opened.file.get(), bytes.data() + length, std::size_t(bytes.size() - length)); });
        if (count < 0) {
            whole.error = errno;
            break;
        }
        if (count == 0)
            break;
        length += count;
    }
    // A failed read or an oversized file leaves no partial bytes behind.
    bytes.truncate(whole.error == 0 ? length : 0);
    return whole;
}

}  // namespace os
