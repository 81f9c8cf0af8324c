#pragma once

#include <QLabel>

namespace widgets {

// A label that sizes itself to its caption and font at once, also while
// hidden, as designed captions expect. Layouts in .ui files promote QLabel
// to this class.
class AutoSizeLabel : public QLabel {
    Q_OBJECT
public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that every caption change resizes the label.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    friend class DeferredLabelSizing;

    // Sizes the label now, or, while a window around it is being built, once
    // that is done.
    void FitToContents();
    void FitIfOwed();

    bool fitOwed_ = false;
};

// While it lives, the self-sizing labels inside the given widget hold their
// size; when it ends, each label whose caption or font changed meanwhile is
// sized once, to its final caption and font. A design sets fonts and captions
// one after another, and every intermediate size would load a font engine of
// its own. Scopes may nest: the outermost one sizes.
class DeferredLabelSizing {
public:
    explicit DeferredLabelSizing(QWidget* widget);
    ~DeferredLabelSizing();
    DeferredLabelSizing(const DeferredLabelSizing&) = delete;
    DeferredLabelSizing& operator=(const DeferredLabelSizing&) = delete;

private:
    QWidget* widget_;
    bool outermost_;
};

}  // namespace widgets
