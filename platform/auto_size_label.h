#pragma once

#include <QLabel>

namespace platform {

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
};

}  // namespace platform
