#pragma once

class QWidget;

namespace platform {

// Maps the designed Windows face names to installed metric-compatible faces.
void InstallFontSubstitutions();

// Font heights in pixels, signed as designers give them: a positive height is
// the whole character cell (internal leading included), a negative one the
// character height alone.
void SetFontHeight(QWidget* widget, int signedHeight);

// The signed height as kept for the widget's font: the height last set by
// SetFontHeight, or, for a font given in points, minus the point size in
// pixels at the screen's pixels per inch, rounded.
int FontHeight(const QWidget* widget);

void SetFontPointSize(QWidget* widget, int points);

// Applies the designed heights kept in .ui files as the dynamic property
// "fontHeight" on a window and its descendants.
void ApplyDesignedFontHeights(QWidget* window);

}  // namespace platform
