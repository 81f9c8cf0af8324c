#pragma once

#include "core/participant_list.h"

#include <QByteArray>
#include <QStringList>

namespace files {

// A participant list file's bytes, mark included, and the names they hold.

struct ListFile {
    QStringList names;
    core::ListEncoding encoding = core::ListEncoding::SystemCodePage;
};

// The names of a file and the encoding they were found in. Throws
// os::Failure, with the reason, for a file that cannot be read whole: text
// that is not valid in the file's encoding, a NUL character (which would cut
// the list short), or UTF-32.
ListFile DecodeListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage);

struct EncodedListFile {
    QByteArray bytes;
    core::ListEncoding encoding = core::ListEncoding::SystemCodePage;
};

// The whole file for these names: mark, then one line per name. It is in the
// given encoding where that reads back as the same names; otherwise (a name
// the code page cannot hold) it is in UTF-8 with its mark, which holds them all.
// Throws os::Failure for a name with a NUL, which no list file can hold.
EncodedListFile EncodeListFile(const QStringList& names, core::ListEncoding encoding, const QByteArray& systemCodePage);

}  // namespace files
