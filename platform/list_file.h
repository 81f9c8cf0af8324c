#pragma once

#include "core/participant_list.h"

#include <QByteArray>
#include <QStringList>

namespace platform {

// A participant list file's bytes, mark included, and the names they hold.

// Told by the mark alone, so it is known even when the text cannot be read.
core::ListEncoding ListFileEncoding(const QByteArray& fileBytes);

// Throws PlatformError when the text is not valid in the file's encoding.
QStringList ListFileNames(const QByteArray& fileBytes, const QByteArray& systemCodePage);

// The whole file for these names: mark, then one line per name.
QByteArray ListFileBytes(const QStringList& names, core::ListEncoding encoding, const QByteArray& systemCodePage);

}  // namespace platform
