#pragma once

#include "platform/file_chooser.h"
#include "platform/pacer.h"
#include "platform/prompts.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/url_opener.h"

#include <memory>

namespace platform {

// The real platform, as the program entry hands it to the windows.
class SystemServices {
public:
    SystemServices();
    ~SystemServices();
    const Services& services() const { return services_; }

private:
    MessageBoxPrompts prompts_;
    RandomSource random_;
    Pacer pacer_;
    UrlOpener urls_;
    std::unique_ptr<FileChooser> files_;
    Services services_;
};

}  // namespace platform
