#include "os/replacement_file.h"

#include "os/regular_file.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// Room for the rest of the name within the longest name a folder takes.
constexpr qsizetype LongestNamePart = 200;
constexpr qsizetype RandomLetters = 6;
const QByteArray Infix = QByteArrayLiteral(".sparas-");

// ".klass.olu.sparas-": what every replacement file of `name` starts with.
// A long name is cut, at a character's first byte.
QByteArray PrefixFor(const QByteArray& name)
{
    qsizetype length = std::min(name.size(), LongestNamePart);
    while (length > 0 && length < name.size() && (quint8(name[length]) & 0xC0) == 0x80)
        --length;
    return '.' + name.left(length) + Infix;
}

QByteArray RandomLettersOf(QRandomGenerator& random)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray chosen;
    for (qsizetype i = 0; i < RandomLetters; ++i)
        chosen.append(letters[random.bounded(int(sizeof(letters) - 1))]);
    return chosen;
}

bool IsLeftoverName(const QByteArray& entry, const QByteArray& prefix)
{
    return entry.size() == prefix.size() + RandomLetters && entry.startsWith(prefix);
}

// Removes the file if no program holds it locked, and it is still the one the
// name stands for.
void RemoveIfAbandoned(int folder, const QByteArray& entry)
{
    const RegularFile opened = OpenRegularFile(folder, entry, O_RDONLY | O_NOFOLLOW);
    if (opened.error != 0 || flock(opened.file.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    struct stat now = {};
    if (fstatat(folder, entry.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened.status))
        unlinkat(folder, entry.constData(), 0);
}

}  // namespace

ReplacementFile::ReplacementFile(int folder, const QByteArray& name, mode_t mode, int& error)
    : folder_(folder), name_(name)
{
    QRandomGenerator random(QRandomGenerator::system()->generate());
    const QByteArray prefix = PrefixFor(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName_ = prefix + RandomLettersOf(random);
        constexpr int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | NonBlockingOpen;
        file_ = Descriptor(RetryInterrupted([&] { return openat(folder, temporaryName_.constData(), flags, mode); }));
        if (!file_.IsOpen()) {
            if (errno == EEXIST)
                continue;
            error = errno;
            return;
        }
        // Locked at once: a save that took it for a leftover in between holds
        // the lock or has removed it. A file system without locks has none
        // to give.
        const bool taken = flock(file_.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat status = {};
        if (!taken && fstat(file_.get(), &status) == 0 && status.st_nlink > 0) {
            error = 0;
            return;
        }
        file_ = Descriptor(-1);
    }
    error = EEXIST;
}

ReplacementFile::~ReplacementFile()
{
    if (file_.IsOpen())
        unlinkat(folder_, temporaryName_.constData(), 0);
}

bool ReplacementFile::WriteAndSync(const QByteArray& bytes)
{
    return WriteAllAt(file_.get(), bytes.constData(), bytes.size(), 0) &&
           RetryInterrupted([&] { return fsync(file_.get()); }) == 0;
}

int ReplacementFile::Replace()
{
    if (renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
        return errno;
    // Renamed: nothing is left to remove. Closing drops the lock.
    file_ = Descriptor(-1);
    return 0;
}

void ReplacementFile::RemoveLeftovers(int folder, const QByteArray& name)
{
    const QByteArray prefix = PrefixFor(name);
    Descriptor copy(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = copy.IsOpen() ? fdopendir(copy.get()) : nullptr;
    if (listing == nullptr)
        return;
    copy.release();  // the listing closes it
    QList<QByteArray> leftovers;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray entryName(entry->d_name);
        if (IsLeftoverName(entryName, prefix))
            leftovers.append(entryName);
    }
    closedir(listing);
    for (const QByteArray& entry : leftovers)
        RemoveIfAbandoned(folder, entry);
}

bool SyncFolder(int folder)
{
    return RetryInterrupted([&] { return fsync(folder); }) == 0;
}

bool WriteAllAt(int file, const char* bytes, qsizetype size, qint64 offset)
{
    for (qsizetype written = 0; written < size;) {
        const ssize_t count = RetryInterrupted(
            [&] { return pwrite(file, bytes + written, std::size_t(size - written), off_t(offset + written)); });
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

}  // namespace os
