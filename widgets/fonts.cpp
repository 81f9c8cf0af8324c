/*
 * Keeps each widget's designed signed font height in a dynamic "fontHeight" property and turns it
 * into a pixel size. A negative height is the pixel size itself, and a positive one is a cell
 * height found from the face's metrics. DesignedFontWatch filters a window and every widget added
 * under it, and applies the font whenever the design sets that property. A cell height in a window
 * not yet shown goes to a CellHeightsOnFirstShow owned by the window, which reapplies it through
 * SetFontHeight on the first Show and then deletes itself.
 */
#include "widgets/fonts.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace widgets {

namespace {
constexpr char FontHeightProperty[] = "fontHeight";
constexpr double PointsPerInch = 72.0;

// Pixel size whose cell height (ascent + descent) is closest to, but not above, cellHeight.
int PixelSizeForCellHeight(QFont font, int cellHeight)
{
    constexpr int ReferencePixels = 1000;
    font.setPixelSize(ReferencePixels);
    const QFontMetricsF metrics(font);
    // Measured at a large size, so the rounding of the metrics barely shifts the ratio; for
    // example, ascent plus descent of 1150 gives 1.15, and a cell of 16 then starts at floor(16 /
    // 1.15) = 13 pixels.
    const double cellPerPixel = (metrics.ascent() + metrics.descent()) / ReferencePixels;
    int pixels = std::max(1, static_cast<int>(std::floor(cellHeight / cellPerPixel)));
    font.setPixelSize(pixels);
    // Steps down while the real size still overshoots the cell by more than half a pixel, but
    // never below 1 pixel.
    while (pixels > 1 && QFontMetricsF(font).height() > cellHeight + 0.5) {
        font.setPixelSize(--pixels);
    }
    return pixels;
}

QFont AtHeight(QFont font, int signedHeight)
{
    // Negative means minus the pixel size; zero or positive means a cell height of at least 1.
    if (signedHeight < 0)
        font.setPixelSize(-signedHeight);
    else
        font.setPixelSize(PixelSizeForCellHeight(font, std::max(1, signedHeight)));
    return font;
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
    // Keeping the signed height lets FontHeight give it back as set, rather than deriving it from
    // the resulting pixel size.
    widget->setProperty(FontHeightProperty, signedHeight);
    widget->setFont(AtHeight(widget->font(), signedHeight));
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
    // Removing the kept height makes FontHeight derive the height from these points from now on.
    widget->setProperty(FontHeightProperty, QVariant());
    widget->setFont(font);
}

// The cell heights a window's design gives, applied as the window is first
// shown, before it is painted. (Not at its polish: every widget is polished
// as soon as the event loop runs, shown or not.)
class CellHeightsOnFirstShow : public QObject {
public:
    explicit CellHeightsOnFirstShow(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }
    void Add(QWidget* widget) { widgets_.append(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const DeferredLabelSizing sizeOnce(window_);
            for (QWidget* widget : std::as_const(widgets_)) {
                // Widgets destroyed before the show are skipped, since their QPointer is null by
                // then.
                if (widget != nullptr)
                    SetFontHeight(widget, FontHeight(widget));
            }
            // Applied once: the filter comes off, and the object is deleted when control returns
            // to the event loop.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QList<QPointer<QWidget>> widgets_;
};

DesignedFontWatch::DesignedFontWatch(QWidget* window) : window_(window)
{
    window->installEventFilter(this);
    for (QWidget* widget : window->findChildren<QWidget*>())
        widget->installEventFilter(this);
}

bool DesignedFontWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // Widgets announce themselves to their parent as they are built.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // Each new widget is filtered too, so its own children and its fontHeight are seen at any
        // depth.
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::DynamicPropertyChange &&
               static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == FontHeightProperty) {
        // Only widgets carry this filter, so the cast holds.
        ApplyDesignedFont(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

void DesignedFontWatch::ApplyDesignedFont(QWidget* widget)
{
    const QVariant designed = widget->property(FontHeightProperty);
    // A removed property, as SetFontPointSize leaves it, applies nothing.
    if (!designed.isValid())
        return;
    const int height = designed.toInt();
    QFont font = widget->font();
    const QString face = InstalledFace(font.family());
    if (face != font.family())
        font.setFamily(face);
    // Before the first show only the face is set; the cell height waits for
    // CellHeightsOnFirstShow, which is made once per watch.
    if (height > 0 && !window_->isVisible()) {
        widget->setFont(font);
        if (cellHeightsOnShow_ == nullptr)
            cellHeightsOnShow_ = new CellHeightsOnFirstShow(window_);
        cellHeightsOnShow_->Add(widget);
        return;
    }
    widget->setFont(AtHeight(font, height));
}

QString DesignedFontWatch::InstalledFace(const QString& family)
{
    // The installed families are read on the first call and reused after that.
    if (installedFamilies_.isEmpty())
        installedFamilies_ = QFontDatabase::families();
    QStringList candidates{family};
    candidates += QFont::substitutes(family);
    for (const QString& candidate : std::as_const(candidates)) {
        for (const QString& face : std::as_const(installedFamilies_)) {
            // The installed spelling: substitutes are kept in lower case.
            if (face.compare(candidate, Qt::CaseInsensitive) == 0)
                return face;
        }
    }
    return family;
}

}  // namespace widgets
