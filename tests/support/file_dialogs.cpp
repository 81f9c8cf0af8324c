/*
 * Drives the real Qt file dialogs in tests. Scoped environment variables give each test a home of
 * its own. RunDialog answers the modal dialog from a queued callback while the chooser call blocks
 * in the dialog's event loop, then returns what the dialog showed and what the chooser gave back.
 */
#include "tests/support/file_dialogs.h"

#include "tests/support/settings_driver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// A null value unsets the variable; an empty but non-null one sets it to empty. The earlier value,
// null if unset, is kept so the destructor can put it back.
EnvironmentVariable::EnvironmentVariable(const char* name, const QByteArray& value) : name_(name), saved_(qgetenv(name))
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

EnvironmentVariable::~EnvironmentVariable()
{
    if (saved_.isNull())
        qunsetenv(name_);
    else
        qputenv(name_, saved_);
}

HomeOfItsOwn::HomeOfItsOwn(const QString& home)
    : home_("HOME", QFile::encodeName(home)), config_("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"))
{
    // Creates the home folder and its .config, which both variables now point at.
    QDir(home).mkpath(".config");
}

DialogRun RunDialog(platform::QtFileChooser& chooser, bool saving, const platform::FileDialogRequest& request,
                    const QString& typed, const QString& goTo)
{
    DialogRun run;
    QElapsedTimer sinceCommand;
    // Captures by reference: it only runs while the chooser call below blocks, so run, request and
    // answer are still alive.
    const std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // The dialog may not be up yet; retries every 10 ms until it is the active modal
            // widget.
            QTimer::singleShot(10, answer);
            return;
        }
        run.openedAfter = sinceCommand.elapsed();
        run.folder = dialog->directory().absolutePath();
        // Requires the request's title, the single list filter, the olu suffix, the mode matching
        // saving, no overwrite prompt and native dialogs allowed.
        run.asExpected =
            dialog->windowTitle() == request.title &&
            dialog->nameFilters() == QStringList{"Namnlista ordiluna (*.olu)"} && dialog->defaultSuffix() == "olu" &&
            dialog->acceptMode() == (saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen) &&
            dialog->fileMode() == QFileDialog::AnyFile && dialog->testOption(QFileDialog::DontConfirmOverwrite) &&
            !dialog->testOption(QFileDialog::DontUseNativeDialog);
        if (!goTo.isEmpty())
            dialog->setDirectory(goTo);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        run.offeredName = name->text();
        // Clears the offered name so that only `typed` ends up in the field.
        name->clear();
        settings::Type(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    // Started just before the blocking call, so openedAfter measures from the command to the
    // dialog being found.
    sinceCommand.start();
    run.chosen = saving ? chooser.ChooseSavePath(nullptr, request) : chooser.ChooseOpenPath(nullptr, request);
    return run;
}

platform::FileDialogRequest ListDialog(const QString& fileName)
{
    return {"Titel", "Namnlista ordiluna", "*.olu", "olu", fileName};
}
