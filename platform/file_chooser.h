#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace platform {

// What a file dialog is asked to show.
struct FileDialogRequest {
    QString title;
    QString filterDescription;  // e.g. "Namnlista ordiluna"
    QString filterPattern;      // e.g. "*.olu"
    QString defaultSuffix;      // without the dot
    QString fileName;           // offered name, empty the first time
};

// Modal file dialogs; tests answer them with a path.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<QString> ChooseSavePath(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> ChooseOpenPath(QWidget* parent, const FileDialogRequest& request) = 0;
    // Called once a list has been saved to or loaded from the path: its
    // folder is where a dialog without a file to offer starts, in this run
    // and the next. A folder where nothing succeeded is never offered.
    virtual void RememberFolderOf(const QString& path) = 0;
};

}  // namespace platform
