#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace widgets {

// The text on one line of at most `width` pixels: as it is when it fits,
// otherwise as much as fits followed by "…". Only the first few characters
// per pixel are measured, so a name of millions of characters costs no more
// than a short one.
QString ElidedLine(const QString& text, const QFontMetrics& metrics, int width);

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
