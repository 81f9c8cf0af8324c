#include "files/file_identity.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <map>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace files {

namespace {

using Attributes = std::map<QByteArray, QByteArray>;

// Asks a call that fills a buffer for the size it needs, then for the bytes,
// again if they grew meanwhile.
template <typename Call>
std::optional<QByteArray> Filled(Call call)
{
    for (;;) {
        const ssize_t needed = call(nullptr, 0);
        if (needed < 0)
            return std::nullopt;
        QByteArray bytes(qsizetype(needed), Qt::Uninitialized);
        const ssize_t got = call(bytes.data(), std::size_t(bytes.size()));
        if (got >= 0) {
            bytes.truncate(got);
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// All extended attributes the user can see; none on a file system without them.
std::optional<Attributes> AttributesOf(int file)
{
    const std::optional<QByteArray> names =
        Filled([&](char* buffer, std::size_t size) { return flistxattr(file, buffer, size); });
    if (!names)
        return errno == ENOTSUP ? std::optional(Attributes()) : std::nullopt;
    Attributes attributes;
    for (const QByteArray& name : names->split('\0')) {
        if (name.isEmpty())
            continue;
        const std::optional<QByteArray> value =
            Filled([&](char* buffer, std::size_t size) { return fgetxattr(file, name.constData(), buffer, size); });
        if (!value)
            return std::nullopt;
        attributes[name] = *value;
    }
    return attributes;
}

// The new file's attributes made the old one's; a folder's default ACL may have given it others.
bool CopyAttributes(const Attributes& from, int to)
{
    const std::optional<Attributes> current = AttributesOf(to);
    if (!current)
        return false;
    for (const auto& [name, value] : *current) {
        if (from.count(name) == 0 && fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const auto& [name, value] : from) {
        const auto present = current->find(name);
        if (present != current->end() && present->second == value)
            continue;
        if (fsetxattr(to, name.constData(), value.constData(), std::size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

constexpr mode_t PermissionBits = 07777;

}  // namespace

bool GiveIdentity(int oldFile, const struct stat& old, int newFile)
{
    const std::optional<Attributes> attributes = AttributesOf(oldFile);
    if (!attributes)
        return false;
    // The owner first: a change of owner clears the set-id bits, which the mode then gives back.
    if (fchown(newFile, old.st_uid, old.st_gid) != 0 || !CopyAttributes(*attributes, newFile) ||
        fchmod(newFile, old.st_mode & PermissionBits) != 0)
        return false;
    struct stat given = {};
    return fstat(newFile, &given) == 0 && given.st_uid == old.st_uid && given.st_gid == old.st_gid &&
           (given.st_mode & PermissionBits) == (old.st_mode & PermissionBits) && AttributesOf(newFile) == attributes;
}

}  // namespace files
