#pragma once

#include "core/participant_list.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace platform {

// Conversions between 16-bit text and the byte forms of a participant list,
// without the byte-order mark. The system code page is named as iconv knows
// it, e.g. "UTF-8" or "WINDOWS-1252".

// Never fails on a character: one the target cannot hold becomes a similar
// character or '?'.
QByteArray EncodeText(const QString& text, core::ListEncoding encoding, const QByteArray& systemCodePage);

// Throws PlatformError for bytes that are not valid UTF-8 in a UTF-8 list.
// Bytes that are not valid in the system code page are read as Windows-1252,
// where lists from Windows machines come from.
QString DecodeText(std::string_view bytes, core::ListEncoding encoding, const QByteArray& systemCodePage);

}  // namespace platform
