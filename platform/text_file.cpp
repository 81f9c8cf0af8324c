#include "platform/text_file.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

const QString WriteErrorMessage = QStringLiteral("Stream write error");

PlatformError FileError(const char* action, const QString& path, const QString& reason)
{
    return PlatformError(QStringLiteral("Cannot %1 file \"%2\". %3")
                             .arg(QLatin1String(action), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                  reason));
}

// Qt words the case of a folder in its own way; the system's text says the same.
QString FolderReason()
{
    return QString::fromLocal8Bit(std::strerror(EISDIR));
}

}  // namespace

QByteArray ReadWholeFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throw FileError("open", path, FolderReason());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("open", path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(QStringLiteral("Stream read error"));
    return bytes;
}

void ReplaceWholeFile(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isDir())
        throw FileError("create", path, FolderReason());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError("create", path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw PlatformError(WriteErrorMessage);
    }
    if (!file.commit()) {
        // Either the last bytes did not reach the disk, or the new file could
        // not take the old one's place.
        if (file.error() == QFileDevice::RenameError)
            throw FileError("create", path, file.errorString());
        throw PlatformError(WriteErrorMessage);
    }
}

}  // namespace platform
