/*
 * Reads a picture as a pixmap, decoding it by the given format without content sniffing.
 */
#include "platform/images.h"

#include <QImageReader>

namespace platform {

QPixmap ReadPicture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace platform
