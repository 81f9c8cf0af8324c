#pragma once

// Scaling of the main window's letter and warning to the window's height.
namespace core {

// Point sizes for an outer window height in pixels; the divisors are kept
// in extended precision, and the quotient is truncated.
int LetterPointSize(int outerHeight);
int WarningPointSize(int outerHeight);

// Left (or top) that centres an item in a container; each half truncates on its own.
int CentredOffset(int containerExtent, int itemExtent);

}  // namespace core
