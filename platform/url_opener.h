#pragma once

#include <QUrl>

namespace platform {

// Opens a web address in the user's default browser; the outcome is not examined.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const QUrl& address);
};

}  // namespace platform
