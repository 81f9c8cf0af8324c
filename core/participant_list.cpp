/*
 * Reads the bytes of a list file as marked UTF-8 or UTF-16, as unmarked UTF-16 told by its NUL
 * bytes, or as the system code page, and separately recognises marked UTF-32. Decoded text is
 * split into names on CR, LF or CR LF. The same line rule locates the line of a first NUL. Names
 * are joined back with CR LF, and a code page is chosen from the locale's code set. SplitNames and
 * LineWithNul both go through LineFrom, so they always count lines alike.
 */
#include "core/participant_list.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core {

namespace {
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';
constexpr char16_t Nul = u'\0';
}  // namespace

std::string_view ByteOrderMark(ListEncoding encoding)
{
    switch (encoding) {
    case ListEncoding::Utf8: return Utf8Mark;
    case ListEncoding::Utf16LittleEndian: return Utf16LittleEndianMark;
    case ListEncoding::Utf16BigEndian: return Utf16BigEndianMark;
    case ListEncoding::SystemCodePage:
    case ListEncoding::Windows1252: break;
    }
    return {};
}

MarkedText DetectEncoding(std::string_view fileBytes)
{
    // UTF-8 first: its mark cannot be confused with the others.
    constexpr std::array marked = {ListEncoding::Utf8, ListEncoding::Utf16LittleEndian, ListEncoding::Utf16BigEndian};
    for (ListEncoding encoding : marked) {
        const std::string_view mark = ByteOrderMark(encoding);
        // Only the mark is cut off; a UTF-32 little-endian file also begins with FF FE and matches
        // the UTF-16 little-endian mark here.
        if (fileBytes.starts_with(mark))
            return {encoding, fileBytes.substr(mark.size())};
    }
    // An unmarked file's body is all of its bytes.
    return {UnmarkedUtf16(fileBytes).value_or(ListEncoding::SystemCodePage), fileBytes};
}

std::optional<ListEncoding> UnmarkedUtf16(std::string_view fileBytes)
{
    // An empty or odd-length file cannot consist of whole 16-bit units.
    if (fileBytes.empty() || fileBytes.size() % 2 != 0)
        return std::nullopt;
    // Units whose high byte is NUL, for each byte order.
    std::size_t littleEndian = 0;
    std::size_t bigEndian = 0;
    for (std::size_t i = 0; i < fileBytes.size(); i += 2) {
        // A NUL first byte is a NUL high byte in big-endian order, a NUL second byte one in
        // little-endian order.
        const bool first = fileBytes[i] == '\0';
        const bool second = fileBytes[i + 1] == '\0';
        // Both bytes NUL make a NUL code unit, which rules the file out at once.
        if (first && second)
            return std::nullopt;
        littleEndian += second ? 1 : 0;
        bigEndian += first ? 1 : 0;
    }
    const std::size_t units = fileBytes.size() / 2;
    const std::size_t most = std::max(littleEndian, bigEndian);
    // "A\0B\0" gives little-endian 2, big-endian 0 and 2 units; 2 * 2 is not below 2, so it is
    // little-endian. A tie, including 0 and 0 for text without NUL bytes, gives nothing.
    if (most * 2 < units || littleEndian == bigEndian)
        return std::nullopt;
    return littleEndian > bigEndian ? ListEncoding::Utf16LittleEndian : ListEncoding::Utf16BigEndian;
}

bool IsMarkedUtf32(std::string_view fileBytes)
{
    using namespace std::string_view_literals;
    // The sv literals keep their embedded NUL bytes, which a plain string literal would end at.
    const bool littleEndian = fileBytes.starts_with("\xFF\xFE\0\0"sv);
    if (!(littleEndian || fileBytes.starts_with("\0\0\xFE\xFF"sv)) || fileBytes.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < fileBytes.size(); i += 4) {
        char32_t unit = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Bytes go in most significant first, so for little-endian k = 0 reads the unit's
            // fourth byte.
            const auto byte = static_cast<unsigned char>(fileBytes[i + (littleEndian ? 3 - k : k)]);
            unit = unit << 8 | byte;
        }
        // The mark's own unit, U+FEFF, passes this bound like any character.
        if (unit > 0x10FFFF)
            return false;
    }
    return true;
}

std::u16string ListText(const std::vector<std::u16string_view>& names)
{
    // Each name needs its length plus two for CR LF, so one reserve covers the whole text.
    std::size_t length = 0;
    for (const std::u16string_view name : names)
        length += name.size() + 2;
    std::u16string text;
    text.reserve(length);
    for (const std::u16string_view name : names) {
        text += name;
        text += u"\r\n";
    }
    return text;
}

namespace {

// Where the line that starts at `position` ends, and where the next one starts.
struct Line {
    std::size_t end;
    std::size_t next;
};

Line LineFrom(std::u16string_view text, std::size_t position)
{
    constexpr std::u16string_view lineEnds(u"\r\n");
    // A last line without a break gets npos from find_first_of, clamped to the text's end.
    Line line{std::min(text.find_first_of(lineEnds, position), text.size()), 0};
    line.next = line.end;
    // CR is taken before LF, so CR LF is one break; after LF a CR is left to end the next, empty
    // line.
    if (line.next < text.size() && text[line.next] == Cr)
        ++line.next;
    if (line.next < text.size() && text[line.next] == Lf)
        ++line.next;
    return line;
}

}  // namespace

std::vector<std::u16string_view> SplitNames(std::u16string_view text)
{
    std::vector<std::u16string_view> names;
    // The loop stops once position reaches the end, so "a\r\n\r\nb" gives "a", "", "b" and a final
    // break adds no empty name.
    for (std::size_t position = 0; position < text.size();) {
        const Line line = LineFrom(text, position);
        names.emplace_back(text.substr(position, line.end - position));
        position = line.next;
    }
    return names;
}

std::optional<std::size_t> LineWithNul(std::u16string_view text)
{
    const std::size_t nul = text.find(Nul);
    if (nul == std::u16string_view::npos)
        return std::nullopt;
    std::size_t number = 1;
    for (std::size_t position = 0;; ++number) {
        const Line line = LineFrom(text, position);
        if (nul < line.next || line.next == text.size())
            return number;
        position = line.next;
    }
}

std::string ListCodePage(std::string_view localeCodeSet)
{
    std::string name(localeCodeSet);
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // glibc calls it ANSI_X3.4-1968; other systems ASCII or US-ASCII.
    if (name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII")
        return "UTF-8";
    // Any other code set is returned as given, not upper-cased.
    return std::string(localeCodeSet);
}

}  // namespace core
