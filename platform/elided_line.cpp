#include "platform/elided_line.h"

#include <QAbstractItemView>
#include <QStyle>

#include <algorithm>

namespace platform {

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
    // The style draws the text this far from the item's edges.
    const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    option->text = ElidedLine(option->text, option->fontMetrics, view_->viewport()->width() - 2 * margin);
}

}  // namespace platform
