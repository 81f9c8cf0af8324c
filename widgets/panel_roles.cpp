#include "widgets/panel_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace widgets {

namespace {

// Qt asks the factories with each class name of an object, from the most
// derived one up, so this is reached with "QFrame" only for a frame that no
// more specific interface claimed (a label, a scroll area and a line edit are
// claimed by their own class names first).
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
