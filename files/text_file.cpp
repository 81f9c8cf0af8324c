#include "files/text_file.h"

#include "platform/descriptor.h"
#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

using platform::Descriptor;
using platform::PlatformError;

namespace {

const QString WriteErrorMessage = QStringLiteral("Stream write error");
const QString ReadErrorMessage = QStringLiteral("Stream read error");

PlatformError FileError(const char* action, const QString& path, int error)
{
    return PlatformError(QStringLiteral("Cannot %1 file \"%2\". %3")
                             .arg(QLatin1String(action), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                  qt_error_string(error)));
}

// Why a file of this kind is not read or written as a list, in the words the
// system uses for it (posix_fallocate gives the same two for the last cases).
int RefusalOfKind(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISFIFO(mode))
        return ESPIPE;
    return ENODEV;
}

// Opened without blocking, as a FIFO would wait for its other end.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC;

// Checks what was opened before anything is read from or written to it.
void CheckRegularFile(const char* action, const QString& path, const Descriptor& file, struct stat& status)
{
    if (!file.IsOpen())
        throw FileError(action, path, errno);
    if (fstat(file.get(), &status) != 0)
        throw FileError(action, path, errno);
    if (const int refusal = RefusalOfKind(status.st_mode))
        throw FileError(action, path, refusal);
}

// The existing file, or, only where there is none, a new one.
int OpenForSaving(const QByteArray& name, bool& created)
{
    constexpr int flags = O_WRONLY | OpenFlags;
    created = false;
    const int existing = open(name.constData(), flags);
    if (existing >= 0 || errno != ENOENT)
        return existing;
    const int made = open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
    created = made >= 0;
    if (made >= 0 || errno != EEXIST)
        return made;
    // A link to a missing file: the file it names is made.
    return open(name.constData(), flags | O_CREAT, 0666);
}

template <typename Call>
auto RetryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (!(result < 0 && errno == EINTR))
            return result;
    }
}

bool WriteAll(int descriptor, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const char* from = bytes.constData() + written;
        const std::size_t left = std::size_t(bytes.size() - written);
        const ssize_t count = RetryInterrupted([&] { return pwrite(descriptor, from, left, written); });
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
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
// file included. Where the file system lacks the call, the C library's
// emulation extends the file; the old content is room enough for its length.
bool ReserveLength(int descriptor, qint64 oldLength, qint64 newLength)
{
    if (newLength == 0)
        return true;
    int error = ErrorOf([&] { return fallocate(descriptor, 0, 0, newLength) == 0 ? 0 : errno; });
    if (error == EOPNOTSUPP && newLength > oldLength)
        error = ErrorOf([&] { return posix_fallocate(descriptor, oldLength, newLength - oldLength); });
    else if (error == EOPNOTSUPP)
        error = 0;
    if (error == 0)
        return true;
    // What a refused reservation may have added beyond the old end goes again.
    RetryInterrupted([&] { return ftruncate(descriptor, oldLength); });
    return false;
}

}  // namespace

QByteArray ReadWholeFile(const QString& path)
{
    const Descriptor file(open(QFile::encodeName(path).constData(), O_RDONLY | OpenFlags));
    struct stat status = {};
    CheckRegularFile("open", path, file, status);
    if (status.st_size > LargestReadableFile)
        throw FileError("open", path, EFBIG);
    // Read to the end, however the length changes meanwhile, but never beyond the limit.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > LargestReadableFile)
                throw FileError("open", path, EFBIG);
            bytes.resize(std::min<qsizetype>(length * 2 + 4096, LargestReadableFile + 1));
        }
        const ssize_t count = RetryInterrupted(
            [&] { return read(file.get(), bytes.data() + length, std::size_t(bytes.size() - length)); });
        if (count < 0)
            throw PlatformError(ReadErrorMessage);
        if (count == 0)
            break;
        length += count;
    }
    bytes.truncate(length);
    return bytes;
}

void ReplaceWholeFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    Descriptor file(OpenForSaving(name, created));
    struct stat status = {};
    try {
        CheckRegularFile("create", path, file, status);
    } catch (const PlatformError&) {
        if (created)
            unlink(name.constData());
        throw;
    }

    const qint64 length = bytes.size();
    const bool written = ReserveLength(file.get(), status.st_size, length) && WriteAll(file.get(), bytes) &&
                         RetryInterrupted([&] { return ftruncate(file.get(), length); }) == 0 &&
                         fsync(file.get()) == 0 && file.Close();
    if (!written) {
        if (created)
            unlink(name.constData());
        throw PlatformError(WriteErrorMessage);
    }
}

}  // namespace files
