/*
 * Holds the 28 pool entries. They are filled from the designed selection or from a tick list, and
 * a draw picks an occupied entry at random, empties it and counts what is left. Entries are
 * numbered from 1, so every access subtracts one.
 */
#include "core/letter_pool.h"

#include <algorithm>
#include <cassert>

namespace core {

namespace {
constexpr int IndexOfQ = 17;
constexpr int IndexOfV = 22;
}  // namespace

LetterSelection DefaultSelection()
{
    LetterSelection selection{};
    // Entries 1 to 22 (A to V) are set except 17 (Q); entries 23 to 28 keep the false of the
    // value-initialised array.
    for (int index = 1; index <= IndexOfV; ++index)
        selection[index - 1] = index != IndexOfQ;
    return selection;
}

char16_t LetterPool::entry(int index) const
{
    assert(index >= 1 && index <= PoolSize);
    return entries_[index - 1];
}

void LetterPool::FillDefault()
{
    const LetterSelection designed = DefaultSelection();
    for (int i = 0; i < PoolSize; ++i)
        entries_[i] = designed[i] ? Alphabet[i] : EmptyMarker;
}

int LetterPool::RefillPool(const LetterSelection& selection)
{
    int placed = 0;
    for (int i = 0; i < PoolSize; ++i) {
        entries_[i] = selection[i] ? Alphabet[i] : EmptyMarker;
        // The count is taken in the same pass, so it always equals the entries just written with a
        // letter.
        placed += selection[i] ? 1 : 0;
    }
    return placed;
}

int LetterPool::PickPoolIndex(const UniformBelow& uniformBelow) const
{
    for (;;) {
        // Each empty hit draws again, so tries grow as the pool thins: 3 letters among 28 entries
        // take about 9 draws on average.
        const int index = uniformBelow(PoolSize) + 1;
        if (entries_[index - 1] != EmptyMarker)
            return index;
    }
}

void LetterPool::EmptyPoolEntry(int index)
{
    assert(index >= 1 && index <= PoolSize);
    entries_[index - 1] = EmptyMarker;
}

int LetterPool::CountPoolLetters() const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](char16_t c) { return c != EmptyMarker; }));
}

}  // namespace core
