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

namespace {

// The first `count` characters, without a lone high surrogate at the end.
QString Head(const QString& text, qsizetype count)
{
    if (count < text.size() && count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

// The last `count` characters, without a lone low surrogate at the start.
QString Tail(const QString& text, qsizetype count)
{
    qsizetype from = text.size() - count;
    if (from > 0 && from < text.size() && text.at(from).isLowSurrogate())
        ++from;
    return text.mid(std::max<qsizetype>(from, 0));
}

int PointSizeFitting(const QString& name, QFont font, int smallest, int width)
{
    for (int size = font.pointSize(); size > smallest; --size) {
        font.setPointSize(size);
        // The measure the cut itself uses, so a name said to fit is never cut.
        if (QFontMetrics(font).elidedText(name, Qt::ElideMiddle, width) == name)
            return size;
    }
    return smallest;
}

// How many characters two texts share at their start.
qsizetype CommonStart(const QString& a, const QString& b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return n;
}

}  // namespace

QString MiddleElidedLine(const QString& text, const QFontMetrics& metrics, int width)
{
    const qsizetype measured = MeasuredPerPixel * std::max(width, 0) + Ellipsis.size();
    if (text.size() <= 2 * measured)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    // Whatever lies between the two ends is cut in any case.
    return metrics.elidedText(Head(text, measured) + Tail(text, measured), Qt::ElideMiddle, width);
}

std::vector<FittedLine> FitLines(const QStringList& names, const QFont& font, int smallestPointSize, int width)
{
    std::vector<FittedLine> lines;
    for (const QString& name : names) {
        const qsizetype measured = MeasuredPerPixel * std::max(width, 0);
        const int size =
            name.size() > measured ? smallestPointSize : PointSizeFitting(name, font, smallestPointSize, width);
        QFont shown = font;
        shown.setPointSize(size);
        lines.push_back({MiddleElidedLine(name, QFontMetrics(shown), width), size});
    }
    // Names cut alike: each shows from a little before where it differs.
    for (qsizetype i = 0; i < names.size(); ++i) {
        qsizetype differsAt = -1;
        for (qsizetype j = 0; j < names.size(); ++j) {
            if (j != i && names[j] != names[i] && lines[std::size_t(j)].text == lines[std::size_t(i)].text)
                differsAt = std::max(differsAt, CommonStart(names[i], names[j]));
        }
        if (differsAt < 0)
            continue;
        QFont shown = font;
        shown.setPointSize(smallestPointSize);
        const QFontMetrics metrics(shown);
        const QString from = Ellipsis + names[i].mid(std::max<qsizetype>(differsAt - 2, 0));
        lines[std::size_t(i)] = {ElidedLine(from, metrics, width), smallestPointSize};
    }
    return lines;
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
