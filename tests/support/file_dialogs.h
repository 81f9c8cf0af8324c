#pragma once

#include "platform/file_chooser.h"
#include "platform/qt_file_chooser.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The real file dialogs (platform::QtFileChooser) worked as a teacher works
// them, in a home folder of the test's own.

// An environment variable set (or, given a null value, unset) while the
// object lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
};

// HOME and the desktop's settings folder (XDG_CONFIG_HOME, its .config) in a
// folder of the test's own, made with it, so that the documents folder can
// be laid out and nothing of the real user's is read or written.
class HomeOfItsOwn {
public:
    explicit HomeOfItsOwn(const QString& home);

private:
    EnvironmentVariable home_;
    EnvironmentVariable config_;
};

// What a toolkit file dialog showed, and what came of typing a name into it.
struct DialogRun {
    QString folder;
    QString offeredName;     // what the name field held when it opened
    qint64 openedAfter = 0;  // ms from the command to the dialog on screen
    bool asExpected = false;
    std::optional<QString> chosen;
};

// Opens the chooser's dialog and notes where it starts, how soon, and whether
// it is set up as the lists need. Then goes to another folder, if one is
// given, types the name and presses Enter.
DialogRun RunDialog(platform::QtFileChooser& chooser, bool saving, const platform::FileDialogRequest& request,
                    const QString& typed, const QString& goTo = QString());

platform::FileDialogRequest ListDialog(const QString& fileName = QString());
