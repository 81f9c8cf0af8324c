#include "files/files.h"

#include <QFileInfo>

namespace files {

bool FileExists(const QDir& folder, const QString& name)
{
    // QFileInfo follows links: a dangling link does not exist.
    const QFileInfo info(folder.filePath(name));
    return info.exists() && !info.isDir();
}

}  // namespace files
