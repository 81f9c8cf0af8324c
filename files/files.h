#pragma once

#include <QDir>
#include <QString>

namespace files {

// Whether a file of that name exists in the folder; a link counts when its target exists.
bool FileExists(const QDir& folder, const QString& name);

}  // namespace files
