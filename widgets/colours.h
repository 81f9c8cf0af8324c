#pragma once

#include <QColor>

class QWidget;

namespace widgets {

// Colours given the Windows way, as 0x00BBGGRR.
constexpr QRgb FromBgr(unsigned bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

namespace colour {
inline constexpr QRgb White = FromBgr(0xFFFFFF);
inline constexpr QRgb Black = FromBgr(0x000000);
inline constexpr QRgb Red = FromBgr(0x0000FF);
inline constexpr QRgb Green = FromBgr(0x008000);
inline constexpr QRgb Blue = FromBgr(0xFF0000);
inline constexpr QRgb LightGreen = FromBgr(0xC8FFC8);
}  // namespace colour

// A panel's own colour, painted by the panel itself.
void SetPanelColour(QWidget* panel, QRgb colour);
QRgb PanelColour(const QWidget* panel);

// The colour of a control's text.
void SetTextColour(QWidget* widget, QRgb colour);
QRgb TextColour(const QWidget* widget);

}  // namespace widgets
