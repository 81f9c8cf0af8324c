#include "widgets/panel_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace widgets {

namespace {

// Asked for each class of an object from the most derived one up, before
// Qt's own widgets are; so it is reached with "QFrame" only for a frame that
// no more specific interface claimed (a label, a scroll area, a line edit
// are claimed by their own class name first).
QAccessibleInterface* PanelForPlainFrame(const QString& className, QObject* object)
{
    if (className != QLatin1String("QFrame"))
        return nullptr;
    auto* frame = qobject_cast<QFrame*>(object);
    if (frame == nullptr || frame->isWindow())
        return nullptr;
    return new QAccessibleWidget(frame, QAccessible::Grouping);
}

}  // namespace

void ShowFramesAsPanels()
{
    QAccessible::installFactory(PanelForPlainFrame);
}

}  // namespace widgets
