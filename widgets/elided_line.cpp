#include "widgets/elided_line.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace widgets {

namespace {
const QString Ellipsis = QStringLiteral("…");
// Characters measured per pixel of width: no visible character is narrower
// than a quarter of a pixel.
constexpr qsizetype MeasuredPerPixel = 4;
}  // namespace

QString ElidedLine(const QString& text, const QFontMetrics& metrics, int width)
{
    qsizetype measured = MeasuredPerPixel * std::max(width, 0) + Ellipsis.size();
    if (text.size() <= measured)
        return metrics.elidedText(text, Qt::ElideRight, width);
    // The rest lies beyond the line in any case: what is kept says so.
    if (text.at(measured - 1).isHighSurrogate())
        --measured;
    return metrics.elidedText(text.left(measured) + Ellipsis, Qt::ElideRight, width);
}

ElidingItemDelegate::ElidingItemDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

void ElidingItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ElidedLine(option->text, option->fontMetrics, LineWidth());
}

int ElidingItemDelegate::LineWidth() const
{
    const QStyle* style = view_->style();
    // The style draws the text this far from the item's edges.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    // As wide as the view is with its vertical scroll bar, so that an item
    // measured before the bar came never makes the view scroll sideways.
    const QScrollBar* bar = view_->verticalScrollBar();
    const int barWidth = bar->isVisible()
                             ? 0
                             : style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) +
                                   style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, view_);
    return view_->viewport()->width() - barWidth - 2 * margin;
}

}  // namespace widgets
