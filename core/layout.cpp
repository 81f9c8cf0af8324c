/*
 * Scales the letter and warning point sizes to the window height, and centres items by halving
 * each extent on its own.
 */
#include "core/layout.h"

namespace core {

namespace {
int TruncatedQuotient(int height, long double divisor)
{
    return static_cast<int>(static_cast<long double>(height) / divisor);
}
}  // namespace

int LetterPointSize(int outerHeight)
{
    // A 600-pixel window gives 600 / 2.087 ≈ 287.5, truncated to 287.
    return TruncatedQuotient(outerHeight, 2.087L);
}

int WarningPointSize(int outerHeight)
{
    return TruncatedQuotient(outerHeight, 18.461L);
}

int CentredOffset(int containerExtent, int itemExtent)
{
    // Container 101 and item 51 give 50 - 25 = 25.
    return containerExtent / 2 - itemExtent / 2;
}

}  // namespace core
