#include "files/code_page.h"

#include "os/failure.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace files {

using os::Failure;

namespace {

const QByteArray Utf8 = QByteArrayLiteral("UTF-8");
const QByteArray Windows1252 = QByteArrayLiteral("WINDOWS-1252");
// iconv's working form of 16-bit text; QString holds the same code units.
const QByteArray Utf16Native =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArrayLiteral("UTF-16LE") : QByteArrayLiteral("UTF-16BE");
const QByteArray ReplacementCharacter = QByteArrayLiteral("\xEF\xBF\xBD");  // U+FFFD in UTF-8

const QString InvalidUtf8Message =
    QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page");

// One iconv conversion, closed with the object.
class Conversion {
public:
    Conversion(const QByteArray& to, const QByteArray& from) : handle_(iconv_open(to.constData(), from.constData()))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw Failure(QStringLiteral("Cannot convert text from %1 to %2.")
                              .arg(QString::fromLatin1(from), QString::fromLatin1(to)));
    }
    ~Conversion() { iconv_close(handle_); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // How one stretch of input went: converted up to `rest`, or stopped
    // there at an invalid (EILSEQ) or incomplete (EINVAL) sequence.
    struct Step {
        int error = 0;
        std::string_view rest;
    };

    // Converts as much as it can, appending to `out`.
    Step Run(std::string_view in, QByteArray& out)
    {
        auto* input = const_cast<char*>(in.data());
        std::size_t inputLeft = in.size();
        for (;;) {
            const qsizetype used = out.size();
            const std::size_t room = inputLeft * 4 + 16;
            out.resize(used + qsizetype(room));
            char* output = out.data() + used;
            std::size_t outputLeft = room;
            const std::size_t result = iconv(handle_, &input, &inputLeft, &output, &outputLeft);
            const int error = result == std::size_t(-1) ? errno : 0;
            out.resize(out.size() - qsizetype(outputLeft));
            if (error != E2BIG)
                return {error, std::string_view(input, inputLeft)};
        }
    }

private:
    iconv_t handle_;
};

std::string_view BytesOf(QStringView text)
{
    return {reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * sizeof(char16_t)};
}

QString TextOf(const QByteArray& utf16)
{
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / qsizetype(sizeof(char16_t)));
}

// The bytes of the character at the front of 16-bit text: one code unit, or a surrogate pair.
std::size_t CharacterBytes(std::string_view utf16)
{
    if (utf16.size() >= 4) {
        const char16_t first = qFromUnaligned<char16_t>(utf16.data());
        const char16_t second = qFromUnaligned<char16_t>(utf16.data() + 2);
        if (QChar::isHighSurrogate(first) && QChar::isLowSurrogate(second))
            return 4;
    }
    return std::min<std::size_t>(2, utf16.size());
}

bool IsUtf8(const QByteArray& codePage)
{
    const QByteArray name = codePage.toUpper();
    return name == Utf8 || name == "UTF8";
}

bool IsWindows1252(const QByteArray& codePage)
{
    const QByteArray name = codePage.toUpper();
    return name == Windows1252 || name == "CP1252" || name == "WINDOWS1252";
}

// The five bytes that Windows-1252 leaves undefined, read as the control
// characters of the same value (see DecodeWindows1252).
bool IsUndefinedInWindows1252(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == 0x81 || unit == 0x8D || unit == 0x8F || unit == 0x90 || unit == 0x9D;
}

// False as soon as a character cannot be represented.
bool AppendStrictly(Conversion& conversion, QStringView text, QByteArray& out)
{
    return conversion.Run(BytesOf(text), out).error == 0;
}

std::optional<QByteArray> EncodeStrictly(const QString& text, const QByteArray& codePage)
{
    Conversion conversion(codePage, Utf16Native);
    QByteArray out;
    if (!IsWindows1252(codePage))
        return AppendStrictly(conversion, text, out) ? std::optional(out) : std::nullopt;
    // The undefined bytes are written back as they were read, so that
    // reading and saving a list keeps its names.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsUndefinedInWindows1252(text.at(i))) {
            if (!AppendStrictly(conversion, QStringView(text).sliced(runStart, i - runStart), out))
                return std::nullopt;
            out.append(char(text.at(i).unicode()));
            runStart = i + 1;
        }
    }
    if (!AppendStrictly(conversion, QStringView(text).sliced(runStart), out))
        return std::nullopt;
    return out;
}

// UTF-8 holds every character; what iconv refuses is an unpaired surrogate,
// written as the replacement character.
QByteArray EncodeUtf8(const QString& text)
{
    Conversion conversion(Utf8, Utf16Native);
    QByteArray out;
    std::string_view rest = BytesOf(text);
    while (!rest.empty()) {
        const Conversion::Step step = conversion.Run(rest, out);
        rest = step.rest;
        if (step.error == 0)
            break;
        out.append(ReplacementCharacter);
        rest.remove_prefix(CharacterBytes(rest));
    }
    return out;
}

std::optional<QString> DecodeStrictly(std::string_view bytes, const QByteArray& codePage)
{
    Conversion conversion(Utf16Native, codePage);
    QByteArray out;
    if (conversion.Run(bytes, out).error != 0)
        return std::nullopt;
    return TextOf(out);
}

// Total: the five bytes that Windows-1252 leaves undefined stand for the
// control characters of the same value, as Windows reads them. The code page
// maps byte for byte, so the text is read through a table of the 256 bytes'
// characters: one pass, however many undefined bytes there are, where
// restarting iconv after each would hand it the rest of the text every time.
QString DecodeWindows1252(std::string_view bytes)
{
    Conversion conversion(Utf16Native, Windows1252);
    std::array<QChar, 256> characters;
    for (int value = 0; value < 256; ++value) {
        const char byte = char(value);
        QByteArray unit;
        const bool defined = conversion.Run(std::string_view(&byte, 1), unit).error == 0 && unit.size() == 2;
        characters[value] = defined ? QChar(qFromUnaligned<char16_t>(unit.constData())) : QChar(char16_t(value));
    }
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = characters[static_cast<unsigned char>(byte)];
    return text;
}

// UTF-16 is the list's own form, so only the byte order needs care; this also
// keeps unpaired surrogates, which iconv would refuse.
QByteArray EncodeUtf16(const QString& text, QSysInfo::Endian order)
{
    QByteArray out(text.size() * qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (order == QSysInfo::LittleEndian)
            qToLittleEndian(unit, out.data() + 2 * i);
        else
            qToBigEndian(unit, out.data() + 2 * i);
    }
    return out;
}

// An odd last byte is half a code unit and is dropped.
QString DecodeUtf16(std::string_view bytes, QSysInfo::Endian order)
{
    QString text(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* unit = bytes.data() + 2 * i;
        text[i] =
            QChar(order == QSysInfo::LittleEndian ? qFromLittleEndian<char16_t>(unit) : qFromBigEndian<char16_t>(unit));
    }
    return text;
}

}  // namespace

std::optional<QByteArray> EncodeText(const QString& text, core::ListEncoding encoding, const QByteArray& systemCodePage)
{
    switch (encoding) {
    case core::ListEncoding::Utf8: return EncodeUtf8(text);
    case core::ListEncoding::Utf16LittleEndian: return EncodeUtf16(text, QSysInfo::LittleEndian);
    case core::ListEncoding::Utf16BigEndian: return EncodeUtf16(text, QSysInfo::BigEndian);
    case core::ListEncoding::Windows1252: return EncodeStrictly(text, Windows1252);
    case core::ListEncoding::SystemCodePage: break;
    }
    if (IsUtf8(systemCodePage))
        return EncodeUtf8(text);
    return EncodeStrictly(text, systemCodePage);
}

DecodedText DecodeText(std::string_view bytes, core::ListEncoding encoding, const QByteArray& systemCodePage)
{
    switch (encoding) {
    case core::ListEncoding::Utf8:
        if (std::optional<QString> text = DecodeStrictly(bytes, Utf8))
            return {*text, encoding};
        throw Failure(InvalidUtf8Message);
    case core::ListEncoding::Utf16LittleEndian: return {DecodeUtf16(bytes, QSysInfo::LittleEndian), encoding};
    case core::ListEncoding::Utf16BigEndian: return {DecodeUtf16(bytes, QSysInfo::BigEndian), encoding};
    case core::ListEncoding::Windows1252: return {DecodeWindows1252(bytes), encoding};
    case core::ListEncoding::SystemCodePage: break;
    }
    if (std::optional<QString> text = DecodeStrictly(bytes, systemCodePage))
        return {*text, encoding};
    return {DecodeWindows1252(bytes), core::ListEncoding::Windows1252};
}

}  // namespace files
