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
        if (fileBytes.starts_with(mark))
            return {encoding, fileBytes.substr(mark.size())};
    }
    return {ListEncoding::SystemCodePage, fileBytes};
}

std::u16string ListText(const std::vector<std::u16string_view>& names)
{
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

std::vector<std::u16string_view> SplitNames(std::u16string_view text)
{
    constexpr std::u16string_view lineEnds(u"\r\n\0", 3);
    std::vector<std::u16string_view> names;
    std::size_t position = 0;
    while (position < text.size() && text[position] != Nul) {
        const std::size_t end = std::min(text.find_first_of(lineEnds, position), text.size());
        names.emplace_back(text.substr(position, end - position));
        position = end;
        if (position < text.size() && text[position] == Cr)
            ++position;
        if (position < text.size() && text[position] == Lf)
            ++position;
    }
    return names;
}

std::string ListCodePage(std::string_view localeCodeSet)
{
    std::string name(localeCodeSet);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // glibc calls it ANSI_X3.4-1968; other systems ASCII or US-ASCII.
    if (name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII")
        return "UTF-8";
    return std::string(localeCodeSet);
}

}  // namespace core
