#pragma once

#include "core/participant_list.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace files {

// Conversions between 16-bit text and the byte forms of a participant list,
// without the byte-order mark. The system code page is named as iconv knows
// it, e.g. "UTF-8" or "WINDOWS-1252".

// The text in that encoding, or nothing when a code page cannot represent
// some character of it. UTF-8 and UTF-16 hold every character; an unpaired
// surrogate, which is none, is kept as it is in UTF-16 and becomes U+FFFD in
// UTF-8.
std::optional<QByteArray> EncodeText(const QString& text, core::ListEncoding encoding,
                                     const QByteArray& systemCodePage);

// Text read from a file, and the encoding it turned out to be in.
struct DecodedText {
    QString text;
    core::ListEncoding encoding;
};

// Throws os::Failure for bytes that are not valid UTF-8 in a UTF-8 list.
// Bytes that are not valid in the system code page are read as Windows-1252,
// where lists from Windows machines come from, and the encoding says so.
DecodedText DecodeText(std::string_view bytes, core::ListEncoding encoding, const QByteArray& systemCodePage);

}  // namespace files
