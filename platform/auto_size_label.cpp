/*
 * Keeps the label at its size hint by calling adjustSize after each caption set through this class
 * and each font change.
 */
#include "platform/auto_size_label.h"

#include <QEvent>

namespace platform {

AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QLabel(parent)
{
    // No margin is added around the text.
    setMargin(0);
    setContentsMargins(0, 0, 0, 0);
}

void AutoSizeLabel::setText(const QString& text)
{
    QLabel::setText(text);
    adjustSize();
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

}  // namespace platform
