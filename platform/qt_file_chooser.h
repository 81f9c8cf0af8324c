#pragma once

#include "platform/file_chooser.h"
#include "platform/folder_memory.h"

namespace platform {

// The file dialogs of the desktop's platform theme where it has them, the
// toolkit's own otherwise. Saving replaces an existing file without a
// question, and opening accepts any name: a missing file is reported when it
// is read. A dialog starts in the folder of the file it offers, else in the
// folder last used (in this run, else as remembered between runs in a small
// settings file), else in the user's documents folder, else at home: the
// first of these that answers in time and is no kernel folder (see
// FirstUsableFolder). Never in the working folder, which is the program's
// own when it is installed.
class QtFileChooser final : public FileChooser {
public:
    // Remembers the folder in the desktop's usual place for settings files.
    QtFileChooser();
    explicit QtFileChooser(const QString& settingsFile);

    std::optional<QString> ChooseSavePath(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> ChooseOpenPath(QWidget* parent, const FileDialogRequest& request) override;
    void RememberFolderOf(const QString& path) override;

private:
    std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request, bool saving);
    QString StartFolder(const QString& offeredFile) const;

    FolderMemory memory_;
    QString lastFolder_;
};

}  // namespace platform
