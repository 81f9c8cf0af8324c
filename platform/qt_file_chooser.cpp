#include "platform/qt_file_chooser.h"

#include <QFileDialog>

namespace platform {

namespace {

std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog behaves alike on every desktop, and tests can reach it.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.filterDescription, request.filterPattern));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileChooser::ChooseSavePath(QWidget* parent, const FileDialogRequest& request)
{
    return Choose(parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtFileChooser::ChooseOpenPath(QWidget* parent, const FileDialogRequest& request)
{
    return Choose(parent, request, QFileDialog::AcceptOpen);
}

}  // namespace platform
