/*
 * Sets and reads a widget's background and text colours through its palette.
 */
#include "widgets/colours.h"

#include <QPalette>
#include <QWidget>

namespace widgets {

void SetPanelColour(QWidget* panel, QRgb colour)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    panel->setPalette(palette);
    // Without auto-fill, a plain widget does not paint its Window colour.
    panel->setAutoFillBackground(true);
}

QRgb PanelColour(const QWidget* panel)
{
    return panel->palette().color(QPalette::Window).rgb();
}

void SetTextColour(QWidget* widget, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    // Buttons and text fields use these roles; TextColour reads back only WindowText.
    palette.setColor(QPalette::ButtonText, QColor(colour));
    palette.setColor(QPalette::Text, QColor(colour));
    widget->setPalette(palette);
}

QRgb TextColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText).rgb();
}

}  // namespace widgets
