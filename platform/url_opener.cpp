/*
 * Hands the address to Qt's desktop services, ignoring whether opening succeeded.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace platform {

void UrlOpener::Open(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

}  // namespace platform
