#pragma once

#include <array>
#include <functional>

namespace core {

// The 28 letters the game knows, in pool order: A to Z without W, then Å, Ä, Ö.
// Å stands before Ä, so the codes are not ascending.
inline constexpr int PoolSize = 28;
// clang-format off
inline constexpr std::array<char16_t, PoolSize> Alphabet = {
    u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J',
    u'K', u'L', u'M', u'N', u'O', u'P', u'Q', u'R', u'S', u'T',
    u'U', u'V', u'X', u'Y', u'Z', u'\u00C5', u'\u00C4', u'\u00D6'};
// clang-format on

// An entry holding this character holds no letter.
inline constexpr char16_t EmptyMarker = u'@';

// One tick per pool entry, entry 1 first.
using LetterSelection = std::array<bool, PoolSize>;

// The designed selection: A to P and R to V (no Q, X, Y, Z, Å, Ä, Ö).
LetterSelection DefaultSelection();

// Gives a uniform integer r with 0 <= r < n.
using UniformBelow = std::function<int(int n)>;

// The letters a draw may still produce. Entries are numbered 1 to 28; each
// holds its own letter or the empty marker (or zero before the first fill).
class LetterPool {
public:
    char16_t entry(int index) const;

    // Writes the designed letters directly, without reading any selection.
    void FillDefault();

    // Rewrites every entry from the ticks; gives the number of letters placed.
    int RefillPool(const LetterSelection& selection);

    // A uniformly chosen index of an entry that holds a letter. The pool must
    // hold at least one letter, or this never returns.
    int PickPoolIndex(const UniformBelow& uniformBelow) const;

    void EmptyPoolEntry(int index);

    // Entries that do not hold the empty marker.
    int CountPoolLetters() const;

private:
    std::array<char16_t, PoolSize> entries_{};
};

}  // namespace core
