#include "forms/program.h"

#include "platform/system_services.h"
#include "widgets/fonts.h"
#include "widgets/images.h"
#include "widgets/panel_roles.h"
#include "widgets/toolkit_texts.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

namespace {

// The application's name, icon and language, set before any window exists.
void ConfigureApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Ordiluna"));
    QApplication::setWindowIcon(QIcon(widgets::ReadPicture(QStringLiteral(":/ordiluna.png"), "png")));
    QApplication::setDesktopFileName(QStringLiteral("ordiluna"));
    widgets::InstallSwedishToolkitTexts(application);
}

}  // namespace

ProgramWindows::BeforeTheWindows::BeforeTheWindows()
{
    // The designs name fonts that the installed faces stand in for.
    widgets::InstallFontSubstitutions();
    // The windows' panels as a screen reader should see them.
    widgets::ShowFramesAsPanels();
    // Every window module's state at zero: a second set of windows in one
    // process (each test builds one) starts as the program does.
    ResetMainModule();
    ResetSettingsModule();
    ResetLettersModule();
}

ProgramWindows::ProgramWindows(const platform::Services& services)
    : mainform(services), about(services), settings(services), letters(services)
{
    mainform.SetCompanions({&about, &settings, &letters});
    settings.SetLetterDialog(&letters);
}

int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow)
{
    // A list saved past the file-size limit (ulimit -f) then fails with a
    // write error the teacher sees, instead of ending the program with every
    // unsaved name and score.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    ConfigureApplication(application);
    const platform::SystemServices system;
    ProgramWindows windows(system.services());
    if (beforeShow)
        beforeShow(windows.mainform);
    windows.mainform.show();
    return QApplication::exec();
}
