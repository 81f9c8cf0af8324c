#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

namespace widgets {

// Keeps anchored edges of child widgets at their designed distances from
// their parent's edges. The anchors are design data: the dynamic property
// "anchors" in a .ui file, such as "right,bottom"; a widget without it is
// anchored left and top. Installed on a window right after its design is set
// up, the anchors act before the window's own resize handling, since an event
// filter sees the resize first. When a handler moves or resizes an anchored
// widget, the distances are taken anew from where it put the widget.
class Anchors : public QObject {
    Q_OBJECT
public:
    explicit Anchors(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchor {
        QPointer<QWidget> widget;
        bool left = true, top = true, right = false, bottom = false;
        QMargins distances;  // to the parent's left, top, right and bottom edges
    };

    void Record(QWidget* widget);
    void Apply(QWidget* parent);
    static void TakeDistances(Anchor& anchor);

    QMultiHash<QObject*, Anchor> anchorsByParent_;
    bool applying_ = false;
};

}  // namespace widgets
