#include "platform/system_services.h"

#include "core/participant_list.h"
#include "platform/qt_file_chooser.h"

#include <QDir>

#include <clocale>
#include <langinfo.h>

namespace platform {

SystemServices::SystemServices() : files_(std::make_unique<QtFileChooser>())
{
    services_.prompts = &prompts_;
    services_.random = &random_;
    services_.pacer = &pacer_;
    services_.urls = &urls_;
    services_.files = files_.get();
    services_.soundFolder = QDir(QDir::currentPath());
    // QCoreApplication has set the locale from the environment by now.
    services_.systemCodePage = QByteArray::fromStdString(core::ListCodePage(nl_langinfo(CODESET)));
}

SystemServices::~SystemServices() = default;

}  // namespace platform
