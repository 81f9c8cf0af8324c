#include "files/list_file.h"

#include "files/code_page.h"
#include "os/failure.h"

#include <string_view>
#include <vector>

namespace files {

using os::Failure;

namespace {

// Why a file is not read: each would lose names without a word.
const QString Utf32Message =
    QStringLiteral("Listan kan inte hämtas: filen är skriven i UTF-32, som Ordiluna inte läser. "
                   "Spara den som UTF-8 eller UTF-16 och hämta den igen. Deltagarlistan är oförändrad.");
const QString NulInFileMessage = QStringLiteral(
    "Listan kan inte hämtas: rad %1 i filen innehåller ett nolltecken (NUL), och namnen efter det skulle gå "
    "förlorade. Deltagarlistan är oförändrad.");
// A name with a NUL would make the whole file unreadable.
const QString NulInNameMessage = QStringLiteral(
    "Listan kan inte sparas: namn nummer %1 innehåller ett nolltecken (NUL), som inte kan sparas i en lista. "
    "Ta bort namnet och skriv in det igen. Filen är oförändrad.");

// Exactly these code units. QString::fromStdU16String would take a leading
// U+FEFF for a byte-order mark and drop it from the name.
QString TextOf(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

std::u16string_view UnitsOf(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

std::string_view BytesOf(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

QByteArray WithMark(core::ListEncoding encoding, const QByteArray& text)
{
    const std::string_view mark = core::ByteOrderMark(encoding);
    return QByteArray(mark.data(), qsizetype(mark.size())) + text;
}

// A file without a mark is told from the others by its first bytes and is
// tried in the system code page before Windows-1252, so bytes that happen to
// start like a mark or to be valid in the system code page would read back as
// other names.
bool ReadsBackAs(const QByteArray& fileBytes, const QString& text, const QByteArray& systemCodePage)
{
    const core::MarkedText file = core::DetectEncoding(BytesOf(fileBytes));
    return file.encoding == core::ListEncoding::SystemCodePage &&
           DecodeText(file.body, file.encoding, systemCodePage).text == text;
}

}  // namespace

ListFile DecodeListFile(const QByteArray& fileBytes, const QByteArray& systemCodePage)
{
    if (core::IsMarkedUtf32(BytesOf(fileBytes)))
        throw Failure(Utf32Message);
    const core::MarkedText file = core::DetectEncoding(BytesOf(fileBytes));
    const DecodedText decoded = DecodeText(file.body, file.encoding, systemCodePage);
    if (const std::optional<std::size_t> line = core::LineWithNul(UnitsOf(decoded.text)))
        throw Failure(NulInFileMessage.arg(*line));
    const std::vector<std::u16string_view> names = core::SplitNames(UnitsOf(decoded.text));
    ListFile list;
    list.encoding = decoded.encoding;
    list.names.reserve(qsizetype(names.size()));
    for (const std::u16string_view name : names)
        list.names.append(TextOf(name));
    return list;
}

EncodedListFile EncodeListFile(const QStringList& names, core::ListEncoding encoding, const QByteArray& systemCodePage)
{
    std::vector<std::u16string_view> lines;
    lines.reserve(std::size_t(names.size()));
    for (const QString& name : names) {
        if (name.contains(QChar(u'\0')))
            throw Failure(NulInNameMessage.arg(lines.size() + 1));
        lines.push_back(UnitsOf(name));
    }
    const QString text = TextOf(core::ListText(lines));

    if (const std::optional<QByteArray> encoded = EncodeText(text, encoding, systemCodePage)) {
        const QByteArray bytes = WithMark(encoding, *encoded);
        const bool marked = !core::ByteOrderMark(encoding).empty();
        if (marked || ReadsBackAs(bytes, text, systemCodePage))
            return {bytes, encoding};
    }
    constexpr core::ListEncoding everyName = core::ListEncoding::Utf8;
    return {WithMark(everyName, EncodeText(text, everyName, systemCodePage).value()), everyName};
}

}  // namespace files
