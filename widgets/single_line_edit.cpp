#include "widgets/single_line_edit.h"

#include <QValidator>

namespace widgets {

namespace {

qsizetype FirstLineBreak(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' || text.at(i) == u'\n')
            return i;
    }
    return -1;
}

// Sees the field's text after each change, with the cursor at the end of
// what was inserted. The field held no break before, so every break came with
// the inserted text: from its first break on, that text is dropped.
class FirstLineOfInsertions : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        for (qsizetype lineBreak = FirstLineBreak(input); lineBreak >= 0; lineBreak = FirstLineBreak(input)) {
            if (position > lineBreak) {
                input.remove(lineBreak, position - lineBreak);
                position = int(lineBreak);
            } else {
                input.truncate(lineBreak);
            }
        }
        return Acceptable;
    }
};

}  // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new FirstLineOfInsertions(this));
}

}  // namespace widgets
