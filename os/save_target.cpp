/*
 * Turns a save path into an open folder and a name in it by following links one at a time. Split
 * cuts each path at its last slash, and OpenFolderAt opens the folder part relative to the folder
 * of the step before. ResolveSaveTarget examines the name without following it. MayFollow decides
 * whether a link may be followed, and LinkText reads its text before the loop repeats on that
 * text.
 */
#include "os/save_target.h"

#include "os/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// As the kernel counts links on one path.
constexpr int MostLinks = 40;

struct SplitPath {
    QByteArray folder;
    QByteArray name;
};

SplitPath Split(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    // "a/b" gives "a" and "b"; "/x" gives "/" and "x"; "dir/" gives an empty name, which
    // ResolveSaveTarget reports as EISDIR.
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// Whether anyone but the user can put a link into the folder.
bool OthersCanWrite(const struct stat& folder)
{
    // A folder owned by someone else counts as shared even without group or other write bits,
    // since its owner can put links there.
    return folder.st_uid != geteuid() || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool MayFollow(int folder, const QByteArray& name, const struct stat& link)
{
    struct stat folderStatus = {};
    if (fstat(folder, &folderStatus) != 0)
        return false;
    // Any link is followed in a folder only the user can write, and so is any link the user owns.
    if (!OthersCanWrite(folderStatus) || link.st_uid == geteuid())
        return true;
    // The owner of the file may link to it; a link to nothing is followed only when it is the user's own.
    struct stat target = {};
    // Without AT_SYMLINK_NOFOLLOW this looks at what the link names, so a link whose target cannot
    // be found gives false.
    return fstatat(folder, name.constData(), &target, 0) == 0 && link.st_uid == target.st_uid;
}

// The link's text, or an empty one with errno set.
QByteArray LinkText(int folder, const QByteArray& name, qsizetype size)
{
    // The reported link size may be zero, so at least 256 bytes are offered.
    QByteArray text(std::max<qsizetype>(size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = readlinkat(folder, name.constData(), text.data(), std::size_t(text.size()));
        if (length < 0)
            return {};
        // readlinkat cuts a long text silently, so only a result shorter than the buffer is whole;
        // 300 bytes read into 301 are kept.
        if (length < text.size()) {
            text.truncate(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

}  // namespace

// A read-only open comes first, so that the folder can be listed and flushed. Only on EACCES does
// the O_PATH open follow, which needs no read permission and serves only as a base for relative
// calls.
OpenFolder OpenFolderAt(int from, const QByteArray& path)
{
    constexpr int folderFlags = O_DIRECTORY | O_CLOEXEC;
    OpenFolder opened;
    opened.folder =
        Descriptor(RetryInterrupted([&] { return openat(from, path.constData(), O_RDONLY | folderFlags); }));
    opened.readable = opened.folder.IsOpen();
    if (!opened.readable && errno == EACCES)
        opened.folder = Descriptor(openat(from, path.constData(), O_PATH | folderFlags));
    if (!opened.folder.IsOpen())
        opened.error = errno;
    return opened;
}

SaveTarget ResolveSaveTarget(const QByteArray& path)
{
    SaveTarget target;
    SplitPath place = Split(path);
    target.folder = OpenFolderAt(AT_FDCWD, place.folder);
    // links counts the links already followed: with 40 followed, a 41st gives ELOOP.
    for (int links = 0;; ++links) {
        target.name = place.name;
        // The name is set before this check, so a failed folder still reports the last name tried.
        if (target.folder.error != 0) {
            target.error = target.folder.error;
            return target;
        }
        const int folder = target.folder.folder.get();
        struct stat status = {};
        if (place.name.isEmpty())
            target.error = EISDIR;
        else if (fstatat(folder, place.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            target.error = errno == ENOENT ? 0 : errno;
        else if (!S_ISLNK(status.st_mode))
            target.error = 0;
        else if (links == MostLinks)
            target.error = ELOOP;
        else if (!MayFollow(folder, place.name, status))
            target.error = EACCES;
        else if (const QByteArray text = LinkText(folder, place.name, status.st_size); text.isEmpty())
            target.error = errno;
        else {
            // A relative link text resolves against the link's own folder, since OpenFolderAt
            // opens it relative to that folder; it runs before the assignment replaces
            // target.folder.
            place = Split(text);
            target.folder = OpenFolderAt(folder, place.folder);
            continue;
        }
        // A missing name ends here with error 0, so the save creates it in this folder.
        return target;
    }
}

}  // namespace os
