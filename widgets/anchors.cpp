/*
 * Keeps chosen edges of child widgets at fixed distances from their parent's edges. The
 * constructor records each descendant that has an "anchors" property and a parent, with its gaps
 * at that moment. One event filter watches those parents and widgets: a parent's resize moves or
 * stretches its anchored children, and a move or resize made by other code takes the gaps anew.
 */
#include "widgets/anchors.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace widgets {

Anchors::Anchors(QWidget* window) : QObject(window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        Record(widget);
}

void Anchors::TakeDistances(Anchor& anchor)
{
    const QWidget* parent = anchor.widget->parentWidget();
    const QRect box = anchor.widget->geometry();
    // A 50-wide box at x 140 in a 200-wide parent gets a right distance of 200 - 140 - 50 = 10.
    anchor.distances = QMargins(box.left(), box.top(), parent->width() - box.x() - box.width(),
                                parent->height() - box.y() - box.height());
}

void Anchors::Record(QWidget* widget)
{
    const QVariant designed = widget->property("anchors");
    QWidget* parent = widget->parentWidget();
    if (!designed.isValid() || parent == nullptr)
        return;
    // Edges are matched as substrings, so order and separators don't matter, and any edge not
    // named is false, overriding the left and top defaults.
    const QString edges = designed.toString();
    Anchor anchor;
    anchor.widget = widget;
    anchor.left = edges.contains(QLatin1String("left"));
    anchor.top = edges.contains(QLatin1String("top"));
    anchor.right = edges.contains(QLatin1String("right"));
    anchor.bottom = edges.contains(QLatin1String("bottom"));
    TakeDistances(anchor);
    // The parent gets the filter with its first anchor only; the multi-hash holds all of its
    // anchors.
    if (!anchorsByParent_.contains(parent))
        parent->installEventFilter(this);
    widget->installEventFilter(this);
    anchorsByParent_.insert(parent, anchor);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::Move)
        return false;
    if (type == QEvent::Resize && anchorsByParent_.contains(watched))
        Apply(static_cast<QWidget*>(watched));
    // Geometry set by Apply must not reset the distances, so only moves and resizes made elsewhere
    // are taken up.
    if (!applying_) {
        // A handler placed an anchored widget: keep its new distances.
        auto* widget = static_cast<QWidget*>(watched);
        const auto range = anchorsByParent_.equal_range(widget->parentWidget());
        for (auto it = range.first; it != range.second; ++it) {
            if (it.value().widget == widget)
                TakeDistances(it.value());
        }
    }
    return false;
}

void Anchors::Apply(QWidget* parent)
{
    applying_ = true;
    const auto range = anchorsByParent_.equal_range(parent);
    for (auto it = range.first; it != range.second; ++it) {
        const Anchor& anchor = it.value();
        QWidget* widget = anchor.widget;
        if (widget == nullptr)
            continue;
        // Edges that are not anchored stay where they are.
        QRect box = widget->geometry();
        // QRect's right is inclusive, hence the -1: parent width 200 and distance 10 give right
        // 189, leaving pixels 190 to 199 free.
        if (anchor.left && anchor.right)
            box.setRight(parent->width() - anchor.distances.right() - 1);
        else if (anchor.right)
            box.moveLeft(parent->width() - anchor.distances.right() - box.width());
        if (anchor.top && anchor.bottom)
            box.setBottom(parent->height() - anchor.distances.bottom() - 1);
        else if (anchor.bottom)
            box.moveTop(parent->height() - anchor.distances.bottom() - box.height());
        widget->setGeometry(box);
    }
    applying_ = false;
}

}  // namespace widgets
