#pragma once

#include "widgets/auto_size_label.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace widgets {

// Maps the designed Windows face names to installed metric-compatible faces.
void InstallFontSubstitutions();

// Font heights in pixels, signed as designers give them: a positive height is
// the whole character cell (internal leading included), a negative one the
// character height alone.
void SetFontHeight(QWidget* widget, int signedHeight);

// The signed height as kept for the widget's font: the height last set by
// SetFontHeight, or, for a font given in points, minus the point size in
// pixels at the screen's pixels per inch, rounded.
int FontHeight(const QWidget* widget);

void SetFontPointSize(QWidget* widget, int points);

class CellHeightsOnFirstShow;

// While it lives, gives each control of a window its designed font as soon as
// the .ui design sets the control's "fontHeight" (it sets the face just
// before): the face as designed, or the installed face standing in for it, at
// the designed height. Controls built later in the design then measure
// themselves with their final font straight away, and no missing face is asked
// for (each one sends the font matching through the whole font list).
// A positive height (a cell height) needs the face's metrics, which load the
// face at two more sizes; in a window not shown yet it is applied when the
// window is first shown, since nothing measures the control before that.
class DesignedFontWatch : public QObject {
public:
    explicit DesignedFontWatch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyDesignedFont(QWidget* widget);
    QString InstalledFace(const QString& family);

    QWidget* window_;
    QStringList installedFamilies_;
    CellHeightsOnFirstShow* cellHeightsOnShow_ = nullptr;  // owned by the window
};

// Builds a window from its design: setup runs the generated setupUi, under a
// DesignedFontWatch. The self-sizing labels are measured once, when setup is
// done, with their final captions and fonts.
template <typename Setup>
void BuildFromDesign(QWidget* window, Setup&& setup)
{
    const DeferredLabelSizing sizeOnceBuilt(window);
    const DesignedFontWatch fontsAsDesigned(window);
    setup();
}

}  // namespace widgets
