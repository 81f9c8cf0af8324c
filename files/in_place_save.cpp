#include "files/in_place_save.h"

#include "os/regular_file.h"
#include "os/replacement_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace files {

using os::RetryInterrupted;
using os::WriteAllAt;

namespace {

// Two NUL bytes are a NUL character in every form a list is read in.
constexpr qsizetype GuardLength = 2;
const QByteArray Guard(GuardLength, '\0');

bool Sync(int file)
{
    return RetryInterrupted([&] { return fsync(file); }) == 0;
}

bool Cut(int file, qint64 length)
{
    return RetryInterrupted([&] { return ftruncate(file, off_t(length)); }) == 0;
}

// Calls that give an error number of their own, 0 when they succeed.
template <typename Call>
int ErrorOf(Call call)
{
    for (;;) {
        const int error = call();
        if (error != EINTR)
            return error;
    }
}

// Makes sure the disk holds room for the whole new content, holes of a sparse
// file included, so that a full disk or quota stops the save before the old
// content is overwritten. Where the file system lacks the call, the C
// library's emulation extends the file; the old content is room enough for
// its length.
bool ReserveLength(int file, qint64 oldLength, qint64 newLength)
{
    if (newLength == 0)
        return true;
    int error = ErrorOf([&] { return fallocate(file, 0, 0, off_t(newLength)) == 0 ? 0 : errno; });
    if (error == EOPNOTSUPP && newLength > oldLength)
        error = ErrorOf([&] { return posix_fallocate(file, off_t(oldLength), off_t(newLength - oldLength)); });
    else if (error == EOPNOTSUPP)
        error = 0;
    if (error == 0)
        return true;
    // What a refused reservation may have added beyond the old end goes again.
    Cut(file, oldLength);
    return false;
}

// Gives the file these bytes behind the guard, which stays until the rest is on the disk.
bool WriteBehindGuard(int file, qint64 currentLength, const QByteArray& bytes)
{
    const qsizetype head = std::min(GuardLength, bytes.size());
    return ReserveLength(file, currentLength, bytes.size()) &&
           WriteAllAt(file, bytes.constData() + head, bytes.size() - head, head) && Cut(file, bytes.size()) &&
           Sync(file) && WriteAllAt(file, bytes.constData(), head, 0);
}

}  // namespace

SaveEnd WriteInPlace(int file, qint64 oldLength, const std::optional<QByteArray>& old, const QByteArray& bytes)
{
    // Cutting to nothing is a single step.
    if (bytes.isEmpty())
        return !Cut(file, 0) ? SaveEnd::Failed : Sync(file) ? SaveEnd::OnDisk : SaveEnd::Unconfirmed;
    const bool written = WriteAllAt(file, Guard.constData(), GuardLength, 0) && Sync(file) &&
                         WriteBehindGuard(file, std::max<qint64>(oldLength, GuardLength), bytes);
    if (!written) {
        if (old)
            WriteBehindGuard(file, GuardLength, *old);
        return SaveEnd::Failed;
    }
    return Sync(file) ? SaveEnd::OnDisk : SaveEnd::Unconfirmed;
}

}  // namespace files
