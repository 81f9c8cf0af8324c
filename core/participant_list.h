#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The participant list file: one name per line, each ended by CR LF, in one
// of the byte forms below; those with a byte-order mark are told apart by it.
namespace core {

enum class ListEncoding {
    SystemCodePage,  // the locale's encoding; no mark
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    // No mark either: a file from a Windows computer, which is not valid in
    // the system code page, is read and written back in this one.
    Windows1252,
};

// The mark written before the text; empty for the two code pages.
std::string_view ByteOrderMark(ListEncoding encoding);

// A file's encoding as its first bytes tell it, and the bytes after the mark.
// Without a known mark, a file that has the NUL bytes of 16-bit text (see
// UnmarkedUtf16) is taken for UTF-16 in that byte order, whole; any other
// file for the system code page, whole.
struct MarkedText {
    ListEncoding encoding;
    std::string_view body;
};
MarkedText DetectEncoding(std::string_view fileBytes);

// UTF-16 written without a mark, told by its NUL bytes: an even length, no
// code unit that is NUL, and at least half of the units with a NUL high byte,
// as every letter of the Latin alphabets and every line break has. The byte
// order is the one with more such units. Text without a NUL byte is never
// taken for it.
std::optional<ListEncoding> UnmarkedUtf16(std::string_view fileBytes);

// Whether the file is UTF-32 with its mark, in either byte order: the mark,
// then whole units that are all characters. The lists are never written in
// it. (UTF-16's little-endian mark followed by a NUL starts the same way.)
bool IsMarkedUtf32(std::string_view fileBytes);

// Every name followed by CR LF, the last one included.
std::u16string ListText(const std::vector<std::u16string_view>& names);

// The names of a decoded file, as views into its text. CR LF, CR and LF each
// end a line, so LF CR ends two; a break at the very end adds no name.
std::vector<std::u16string_view> SplitNames(std::u16string_view text);

// The line (counted from 1, by the same line ends) that holds the text's
// first NUL character, if it has one. A list with a NUL is not read at all:
// cutting it there would drop every later name without a word.
std::optional<std::size_t> LineWithNul(std::u16string_view text);

// The code page that lists are read and saved in under a locale with this
// code set (as nl_langinfo names it): the code set itself, except that 7-bit
// ASCII, the code set of the C and POSIX locales, counts as UTF-8. Such a
// locale is what a desktop started without a language gets, and ASCII holds
// no Swedish name.
std::string ListCodePage(std::string_view localeCodeSet);

}  // namespace core
