#include "platform/system_services.h"

#include "core/participant_list.h"
#include "platform/qt_file_chooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <clocale>
#include <langinfo.h>

namespace platform {

namespace {

// The working directory, then $XDG_DATA_HOME/ordiluna (~/.local/share/ordiluna
// by default), then the data folder installed beside the program's own folder.
QList<QDir> SoundFolders()
{
    QList<QDir> folders{QDir(QDir::currentPath())};
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isAbsolutePath(dataHome))
        folders.append(QDir(dataHome + QStringLiteral("/ordiluna")));
    folders.append(
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../" ORDILUNA_INSTALLED_DATA "/ordiluna")));
    // Started from the menu, the working directory is the installed folder:
    // it is looked in once.
    QStringList paths;
    QList<QDir> distinct;
    for (const QDir& folder : folders) {
        const QString path = QDir::cleanPath(folder.absolutePath());
        if (!paths.contains(path)) {
            paths.append(path);
            distinct.append(QDir(path));
        }
    }
    return distinct;
}

}  // namespace

SystemServices::SystemServices() : files_(std::make_unique<QtFileChooser>())
{
    services_.prompts = &prompts_;
    services_.random = &random_;
    services_.pacer = &pacer_;
    services_.urls = &urls_;
    services_.files = files_.get();
    services_.soundFolders = SoundFolders();
    // QCoreApplication has set the locale from the environment by now.
    services_.systemCodePage = QByteArray::fromStdString(core::ListCodePage(nl_langinfo(CODESET)));
}

SystemServices::~SystemServices() = default;

}  // namespace platform
