/*
 * Converts a participant list file between its bytes and its names. Reading finds the encoding
 * from the file's leading mark, decodes the body after it and splits the text into names. Writing
 * joins the names into one text, encodes it and puts the encoding's mark in front.
 */
#include "platform/list_file.h"

#include "platform/code_page.h"

#include <string_view>
#include <vector>

namespace platform {

namespace {

// Exactly these code units. QString::fromStdU16String would take a leading
// U+FEFF for a byte-order mark and drop it from the name.
QString TextOf(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

core::MarkedText MarkedTextOf(const QByteArray& fileBytes)
{
    return core::DetectEncoding(std::string_view(fileBytes.constData(), std::size_t(fileBytes.size())));
}

}  // namespace

core::ListEncoding ListFileEncoding(const QByteArray& fileBytes)
{
    return MarkedTextOf(fileBytes).encoding;
}

QStringList ListFileNames(const QByteArray& fileBytes, const QByteArray& systemCodePage)
{
    const core::MarkedText file = MarkedTextOf(fileBytes);
    // Only the body after the mark is decoded. A file without a mark is read in the system code
    // page.
    const QString text = DecodeText(file.body, file.encoding, systemCodePage);
    QStringList names;
    for (const std::u16string& name : core::SplitNames(text.toStdU16String()))
        names.append(TextOf(name));
    return names;
}

QByteArray ListFileBytes(const QStringList& names, core::ListEncoding encoding, const QByteArray& systemCodePage)
{
    std::vector<std::u16string> lines;
    lines.reserve(std::size_t(names.size()));
    for (const QString& name : names)
        lines.push_back(name.toStdU16String());
    const std::string_view mark = core::ByteOrderMark(encoding);
    // The mark's bytes go first, unencoded, and the encoded text follows them.
    QByteArray bytes(mark.data(), qsizetype(mark.size()));
    bytes += EncodeText(TextOf(core::ListText(lines)), encoding, systemCodePage);
    return bytes;
}

}  // namespace platform
