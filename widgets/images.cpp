/*
 * Reads a picture with its format named, so the reader probes no plugins.
 */
#include "widgets/images.h"

#include <QImageReader>

namespace widgets {

QPixmap ReadPicture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace widgets
