#pragma once

#include <QPixmap>
#include <QString>

namespace widgets {

// Reads a picture whose format the program knows. Left to guess, Qt's image
// reader loads every installed image plugin (and the libraries behind them)
// to ask each one, even for a format Qt reads itself; naming the format
// skips that. An unreadable file gives a null pixmap, as QPixmap's own
// loading does.
QPixmap ReadPicture(const QString& path, const char* format);

}  // namespace widgets
