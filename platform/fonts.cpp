/*
 * Sets widget fonts from the signed pixel heights of designed forms and keeps each height in the
 * dynamic property fontHeight. FontHeight reads that property back, and ApplyDesignedFontHeights
 * applies the heights that .ui files set there. SetFontPointSize clears the property, so that the
 * height is derived from points again.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr char FontHeightProperty[] = "fontHeight";
constexpr double PointsPerInch = 72.0;

// Pixel size whose cell height (ascent + descent) is closest to, but not above, cellHeight.
int PixelSizeForCellHeight(QFont font, int cellHeight)
{
    // Measuring once at a large size and scaling keeps rounding small: with a cell of 1.15 per
    // pixel, a height of 24 gives floor(20.87), that is 20 pixels.
    constexpr int ReferencePixels = 1000;
    font.setPixelSize(ReferencePixels);
    const QFontMetricsF metrics(font);
    const double cellPerPixel = (metrics.ascent() + metrics.descent()) / ReferencePixels;
    int pixels = std::max(1, static_cast<int>(std::floor(cellHeight / cellPerPixel)));
    font.setPixelSize(pixels);
    // The metrics at the real size may exceed the estimate, so the size steps down while it
    // overshoots by more than half a pixel, never below 1.
    while (pixels > 1 && QFontMetricsF(font).height() > cellHeight + 0.5) {
        font.setPixelSize(--pixels);
    }
    return pixels;
}
}  // namespace

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void SetFontHeight(QWidget* widget, int signedHeight)
{
    QFont font = widget->font();
    if (signedHeight < 0)
        font.setPixelSize(-signedHeight);
    else
        font.setPixelSize(PixelSizeForCellHeight(font, std::max(1, signedHeight)));
    // The signed value itself is kept, so FontHeight returns exactly what was set.
    widget->setProperty(FontHeightProperty, signedHeight);
    widget->setFont(font);
}

int FontHeight(const QWidget* widget)
{
    const QVariant kept = widget->property(FontHeightProperty);
    if (kept.isValid())
        return kept.toInt();
    const QFont& font = widget->font();
    if (font.pointSizeF() > 0)
        return -static_cast<int>(std::lround(font.pointSizeF() * widget->logicalDpiY() / PointsPerInch));
    return -font.pixelSize();
}

void SetFontPointSize(QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(std::max(1, points));
    widget->setProperty(FontHeightProperty, QVariant());
    widget->setFont(font);
}

void ApplyDesignedFontHeights(QWidget* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns only descendants, so the window itself is added.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const QVariant designed = widget->property(FontHeightProperty);
        if (designed.isValid())
            SetFontHeight(widget, designed.toInt());
    }
}

}  // namespace platform
