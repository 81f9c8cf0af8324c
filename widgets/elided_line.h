#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <vector>

class QAbstractItemView;

namespace widgets {

// The text on one line of at most `width` pixels: as it is when it fits,
// otherwise as much as fits followed by "…". Only the first few characters
// per pixel are measured, so a name of millions of characters costs no more
// than a short one.
QString ElidedLine(const QString& text, const QFontMetrics& metrics, int width);

// The text on one line of at most `width` pixels, cut in the middle: its
// start and its end stay, as "Anna-…Karlsson". Measured as sparingly as
// ElidedLine.
QString MiddleElidedLine(const QString& text, const QFontMetrics& metrics, int width);

// What each of `names` shows on one line of at most `width` pixels in
// `font`: the whole name in the largest point size from the font's own
// down to `smallestPointSize` at which it fits, else cut in the middle at
// that size. Two different names never show the same text: where cutting
// made them alike, each shows from a little before where it differs from
// the other. The point sizes are the sizes to show them in.
struct FittedLine {
    QString text;
    int pointSize = 0;
};
std::vector<FittedLine> FitLines(const QStringList& names, const QFont& font, int smallestPointSize, int width);

// Shows each item of a list view on one line of the view's width (less its
// vertical scroll bar), elided with "…". The item's text, and so what a
// screen reader says, stays whole.
class ElidingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ElidingItemDelegate(QAbstractItemView* view);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int LineWidth() const;

    QAbstractItemView* view_;
};

}  // namespace widgets
