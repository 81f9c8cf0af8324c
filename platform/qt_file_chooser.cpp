#include "platform/qt_file_chooser.h"

#include "platform/start_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

// Qt's own file dialog keeps a history in the user's QtProject.conf, which it
// reads and writes on the window's thread, waiting for a lock file: a FIFO or
// a stale lock there would freeze the window for good. The program remembers
// its folder itself, so the toolkit's settings are sent below /dev/null,
// which is no folder: nothing is read there, and nothing can be made.
void KeepToolkitSettingsAway()
{
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
    }
}

}  // namespace

QtFileChooser::QtFileChooser() : QtFileChooser(FolderMemory::DefaultSettingsFile()) {}

QtFileChooser::QtFileChooser(const QString& settingsFile) : memory_(settingsFile)
{
    KeepToolkitSettingsAway();
}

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
    const QString folder = StartFolder(request.fileName);
    const QFileInfo offered(request.fileName);
    if (!request.fileName.isEmpty() && offered.absolutePath() == folder) {
        dialog.selectFile(request.fileName);
    } else {
        // The offered file's folder did not answer: its name is offered where the dialog starts.
        dialog.setDirectory(folder);
        if (!request.fileName.isEmpty())
            dialog.selectFile(offered.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

QString QtFileChooser::StartFolder(const QString& offeredFile) const
{
    // Each is found on a thread of its own; what they use is copied to it.
    std::vector<FolderCandidate> candidates;
    if (!offeredFile.isEmpty())
        candidates.push_back([folder = QFileInfo(offeredFile).absolutePath()] { return folder; });
    candidates.push_back([folder = lastFolder_] { return folder; });
    candidates.push_back([memory = memory_] { return memory.Read().value_or(QString()); });
    candidates.push_back([] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); });
    candidates.push_back([] { return QDir::homePath(); });
    return FirstUsableFolder(candidates);
}

void QtFileChooser::RememberFolderOf(const QString& path)
{
    // Kept for this run also where the settings file cannot be written.
    lastFolder_ = QFileInfo(path).absolutePath();
    memory_.Write(lastFolder_);
}

}  // namespace platform
