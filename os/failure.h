#pragma once

#include <QString>

#include <stdexcept>

namespace os {

// An operation that could not be done (a sound that will not open, a file
// that cannot be read or written). Its text is shown to the user as is.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace os
