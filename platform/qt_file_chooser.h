#pragma once

#include "platform/file_chooser.h"

namespace platform {

// The file dialogs of the desktop's platform theme where it has them, the
// toolkit's own otherwise. Saving replaces an existing file without a
// question, and opening accepts any name: a missing file is reported when it
// is read. A dialog without a file to offer opens in the folder last used,
// remembered between runs in a small settings file, or else in the user's
// documents folder (the home folder when there is none).
class QtFileChooser final : public FileChooser {
public:
    // Remembers the folder in the desktop's usual place for settings files.
    QtFileChooser();
    explicit QtFileChooser(const QString& settingsFile);

    std::optional<QString> ChooseSavePath(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> ChooseOpenPath(QWidget* parent, const FileDialogRequest& request) override;

private:
    std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request, bool saving);
    QString StartFolder() const;
    void RememberFolderOf(const QString& path);

    QString settingsFile_;
    QString lastFolder_;
};

}  // namespace platform
