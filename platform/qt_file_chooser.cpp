#include "platform/qt_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

const QString FolderKey = QStringLiteral("listFolder");

QString ExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

}  // namespace

QtFileChooser::QtFileChooser()
    : QtFileChooser(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/ordiluna.conf"))
{
}

QtFileChooser::QtFileChooser(const QString& settingsFile) : settingsFile_(settingsFile) {}

std::optional<QString> QtFileChooser::ChooseSavePath(QWidget* parent, const FileDialogRequest& request)
{
    return Choose(parent, request, true);
}

std::optional<QString> QtFileChooser::ChooseOpenPath(QWidget* parent, const FileDialogRequest& request)
{
    return Choose(parent, request, false);
}

std::optional<QString> QtFileChooser::Choose(QWidget* parent, const FileDialogRequest& request, bool saving)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.filterDescription, request.filterPattern));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Never the working folder, which is the program's own when it is installed.
    if (request.fileName.isEmpty())
        dialog.setDirectory(StartFolder());
    else
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    RememberFolderOf(chosen);
    return chosen;
}

QString QtFileChooser::StartFolder() const
{
    QString folder = ExistingFolder(lastFolder_);
    if (folder.isEmpty())
        folder = ExistingFolder(QSettings(settingsFile_, QSettings::IniFormat).value(FolderKey).toString());
    if (folder.isEmpty())
        folder = ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void QtFileChooser::RememberFolderOf(const QString& path)
{
    // Kept for this run also where the settings file cannot be written.
    lastFolder_ = QFileInfo(path).absolutePath();
    QSettings(settingsFile_, QSettings::IniFormat).setValue(FolderKey, lastFolder_);
}

}  // namespace platform
