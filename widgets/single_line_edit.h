#pragma once

#include <QLineEdit>

namespace widgets {

// A single-line edit that never holds a line break, as the desktop's
// single-line fields do: pasted or dropped text keeps only its first line,
// and every other character stays as typed. Designs promote QLineEdit to it.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SingleLineEdit(QWidget* parent = nullptr);
};

}  // namespace widgets
