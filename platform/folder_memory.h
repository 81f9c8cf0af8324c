#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The one setting kept between runs: the folder where a list was last saved
// or loaded, as one line of a small settings file (Qt's INI form, so that
// earlier versions' files still read).
//
// Nothing about that file may hang or burden the window: it is read like a
// list (a regular file only, never waiting, at most a few KiB, anything else
// counts as no folder) and written whole under another name, then renamed
// over it, without a lock to wait for; only a regular file (or none) is
// replaced. A missing folder for it is made only where its parent exists; the
// home folder is never made.
class FolderMemory {
public:
    explicit FolderMemory(const QString& settingsFile) : settingsFile_(settingsFile) {}

    // The desktop's place for it, by the XDG rules: XDG_CONFIG_HOME when it
    // is an absolute path, else ~/.config. Empty when HOME is no absolute
    // path either: nothing is then remembered.
    static QString DefaultSettingsFile();

    // The remembered folder, or nothing. May wait on a file system that does
    // not answer: not for the window's thread.
    std::optional<QString> Read() const;

    // Remembers the folder. A file that cannot be written leaves it unremembered.
    void Write(const QString& folder) const;

    // The file's text for a folder, and the folder in such a text.
    static QByteArray TextFor(const QString& folder);
    static std::optional<QString> FolderIn(const QByteArray& text);

private:
    QString settingsFile_;
};

}  // namespace platform
