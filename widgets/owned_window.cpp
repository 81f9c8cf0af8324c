#include "widgets/owned_window.h"

#include <QWidget>
#include <QWindow>

namespace widgets {

void BelongTo(QWidget& dialog, const QWidget& owner)
{
    QWindow* ownerWindow = owner.window()->windowHandle();
    if (ownerWindow == nullptr)
        return;
    // The dialog's own window is made here if it was never shown.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(ownerWindow);
}

}  // namespace widgets
