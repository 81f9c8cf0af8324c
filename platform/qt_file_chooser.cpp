#include "platform/qt_file_chooser.h"

#include <QFileDialog>

namespace platform {

namespace {

std::optional<QString> Choose(QWidget* parent, const FileDialogSpec& spec, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, spec.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog behaves alike on every desktop, and tests can reach it.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(spec.filterDescription, spec.filterPattern));
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (!spec.fileName.isEmpty())
        dialog.selectFile(spec.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileChooser::ChooseSavePath(QWidget* parent, const FileDialogSpec& spec)
{
    return Choose(parent, spec, QFileDialog::AcceptSave);
}

std::optional<QString> QtFileChooser::ChooseOpenPath(QWidget* parent, const FileDialogSpec& spec)
{
    return Choose(parent, spec, QFileDialog::AcceptOpen);
}

}  // namespace platform
