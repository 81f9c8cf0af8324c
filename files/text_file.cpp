#include "files/text_file.h"

#include "files/file_identity.h"
#include "files/in_place_save.h"
#include "files/list_lock.h"
#include "os/failure.h"
#include "os/regular_file.h"
#include "os/replacement_file.h"
#include "os/save_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace files {

using os::Failure;
using os::RegularFile;
using os::ReplacementFile;
using os::SameFile;
using os::SaveTarget;

namespace {

const QString WriteErrorMessage = QStringLiteral("Stream write error");
const QString ReadErrorMessage = QStringLiteral("Stream read error");
const QString SaveBusyMessage =
    QStringLiteral("Listan kan inte sparas just nu: ett annat program sparar den. Försök igen om en stund.");
const QString LoadBusyMessage =
    QStringLiteral("Listan kan inte hämtas just nu: ett annat program sparar den. Försök igen om en stund.");
const QString UnconfirmedMessage =
    QStringLiteral("Listan sparades, men systemet kunde inte bekräfta att den har skrivits till disken. "
                   "Spara den gärna en gång till.");

// A save that must write in place, and finds its file replaced by another
// program's save while it waited for the lock, starts again this many times
// at most.
constexpr int MostAttempts = 8;

Failure FileError(const char* action, const QString& path, int error)
{
    return Failure(QStringLiteral("Cannot %1 file \"%2\". %3")
                       .arg(QLatin1String(action), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                            qt_error_string(error)));
}

// Whether the name still stands for the file that was opened.
bool StillNamed(int folder, const QByteArray& name, const struct stat& opened)
{
    struct stat now = {};
    return fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened);
}

// What the user is told about a save that ended so; a failed one throws.
std::optional<QString> Reported(SaveEnd end)
{
    switch (end) {
    case SaveEnd::OnDisk: return std::nullopt;
    case SaveEnd::Unconfirmed: return UnconfirmedMessage;
    case SaveEnd::Failed: break;
    }
    throw Failure(WriteErrorMessage);
}

// The rename lasts once the folder is on the disk. A folder the user may not
// read cannot be flushed; its rename is as lasting as the file system makes it.
SaveEnd FlushRename(const SaveTarget& target)
{
    if (!target.folder.readable || os::SyncFolder(target.folder.folder.get()))
        return SaveEnd::OnDisk;
    return SaveEnd::Unconfirmed;
}

// The old content, to be put back should an in-place save fail. A file
// larger than any list that is read holds no list to put back.
std::optional<QByteArray> OldContent(const RegularFile& reader, const struct stat& status)
{
    if (reader.error != 0 || !SameFile(reader.status, status))
        return std::nullopt;
    os::WholeFile whole = os::ReadToEnd(reader, LargestReadableFile);
    return whole.error == 0 ? std::optional(std::move(whole.bytes)) : std::nullopt;
}

// Where nothing had the name: a new file, made whole under another name first.
std::optional<QString> SaveNewFile(const QString& path, const SaveTarget& target, const QByteArray& bytes)
{
    if (target.folder.readable)
        ReplacementFile::RemoveLeftovers(target.folder.folder.get(), target.name);
    int error = 0;
    ReplacementFile file(target.folder.folder.get(), target.name, 0666, error);
    if (error != 0)
        throw FileError("create", path, error);
    if (!file.WriteAndSync(bytes))
        throw Failure(WriteErrorMessage);
    if (const int renameError = file.Replace())
        throw FileError("create", path, renameError);
    return Reported(FlushRename(target));
}

// Replaces the file by a new one beside it, where that can have everything
// the old one had. Nothing when it cannot, and the old file is as it was.
std::optional<SaveEnd> ReplaceByNewFile(const SaveTarget& target, const RegularFile& existing, const QByteArray& bytes)
{
    // No name left: another program's save replaced it meanwhile, and what it
    // put there has this file's identity. Its turn is over, and so a new file
    // may take that one's place as well.
    if (existing.status.st_nlink > 1)
        return std::nullopt;
    int error = 0;
    ReplacementFile file(target.folder.folder.get(), target.name, 0600, error);
    if (error != 0 || !GiveIdentity(existing.file.get(), existing.status, file.get()))
        return std::nullopt;
    if (!file.WriteAndSync(bytes)) {
        // A new file takes new room; written in place a shorter list may still fit.
        if (errno == ENOSPC || errno == EDQUOT)
            return std::nullopt;
        return SaveEnd::Failed;
    }
    // A folder with the sticky bit lets the user write a colleague's file, but not replace it.
    if (file.Replace() != 0)
        return std::nullopt;
    return FlushRename(target);
}

// Replaces the file by a new one, or writes it in place where no new file can
// have its identity. Nothing when it must be written in place but another
// program's save has replaced it meanwhile: the file to write is then the
// one that took its place.
std::optional<SaveEnd> SaveOverExisting(const SaveTarget& target, const RegularFile& existing, const QByteArray& bytes)
{
    if (target.folder.readable)
        ReplacementFile::RemoveLeftovers(target.folder.folder.get(), target.name);
    if (const std::optional<SaveEnd> replaced = ReplaceByNewFile(target, existing, bytes))
        return replaced;
    if (!StillNamed(target.folder.folder.get(), target.name, existing.status))
        return std::nullopt;
    // Read through a descriptor that stays open to the end of the save: where
    // the lock is a POSIX one (flock on an NFS share), closing any descriptor
    // of the file would drop it.
    const RegularFile reader = os::OpenRegularFile(target.folder.folder.get(), target.name, O_RDONLY | O_NOFOLLOW);
    return WriteInPlace(existing.file.get(), existing.status.st_size, OldContent(reader, existing.status), bytes);
}

}  // namespace

QByteArray ReadWholeFile(const QString& path)
{
    const RegularFile opened = os::OpenRegularFile(AT_FDCWD, QFile::encodeName(path), O_RDONLY);
    if (opened.error != 0)
        throw FileError("open", path, opened.error);
    if (opened.status.st_size > LargestReadableFile)
        throw FileError("open", path, EFBIG);
    if (!LockWithin(opened.file.get(), LOCK_SH))
        throw Failure(LoadBusyMessage);
    const os::WholeFile whole = os::ReadToEnd(opened, LargestReadableFile);
    if (whole.error == EFBIG)
        throw FileError("open", path, EFBIG);
    if (whole.error != 0)
        throw Failure(ReadErrorMessage);
    return whole.bytes;
}

std::optional<QString> ReplaceWholeFile(const QString& path, const QByteArray& bytes)
{
    for (int attempt = 1;; ++attempt) {
        const SaveTarget target = os::ResolveSaveTarget(QFile::encodeName(path));
        if (target.error != 0)
            throw FileError("create", path, target.error);
        const int folder = target.folder.folder.get();
        RegularFile existing = os::OpenRegularFile(folder, target.name, O_WRONLY | O_NOFOLLOW);
        if (existing.error == ENOENT)
            return SaveNewFile(path, target, bytes);
        if (existing.error != 0)
            throw FileError("create", path, existing.error);
        if (!LockWithin(existing.file.get(), LOCK_EX))
            throw Failure(SaveBusyMessage);
        // As it is now that it is this save's turn.
        if (fstat(existing.file.get(), &existing.status) != 0)
            throw FileError("create", path, errno);
        if (const std::optional<SaveEnd> end = SaveOverExisting(target, existing, bytes))
            return Reported(*end);
        if (attempt == MostAttempts)
            throw Failure(SaveBusyMessage);
    }
}

}  // namespace files
