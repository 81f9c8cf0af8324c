// The keyboard and the projector: Enter on a focused command, full screen,
// and the presenter remote's "next".
#include "forms/main.h"

#include "widgets/dialog_keys.h"

#include <QApplication>
#include <QKeyEvent>

void TMainform1::keyPressEvent(QKeyEvent* event)
{
    // The commands of both views, the scoreboard's "+" and "-" included.
    if (widgets::PressFocusedButton(this, event))
        return;
    switch (event->key()) {
    case Qt::Key_F11: ToggleFullScreen(); return;
    case Qt::Key_Escape:
        if (isFullScreen() && DrawingViewInFront()) {
            ToggleFullScreen();
            return;
        }
        break;
    case Qt::Key_PageDown:
        // A key held down draws once, as a presenter remote's single press does.
        if (!event->isAutoRepeat())
            PresentNext();
        return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

bool TMainform1::DrawingViewInFront() const
{
    return !Panel4->isVisible() && QApplication::activeModalWidget() == nullptr;
}

// Back to maximised or restored, as the window was; a restored window gets its
// place and size back.
void TMainform1::ToggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

// "Slumpa" or "Döda tiden", whichever the button says now, and only while it
// can be pressed: never during a draw.
void TMainform1::PresentNext()
{
    if (DrawingViewInFront() && Button1->isEnabled())
        Button1->click();
}
