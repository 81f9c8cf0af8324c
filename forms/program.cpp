#include "forms/program.h"

#include "platform/fonts.h"
#include "platform/images.h"

#include <QApplication>
#include <QIcon>

void ConfigureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Ordiluna"));
    QApplication::setWindowIcon(QIcon(platform::ReadPicture(QStringLiteral(":/ordiluna.png"), "png")));
    QApplication::setDesktopFileName(QStringLiteral("ordiluna"));
    platform::InstallFontSubstitutions();
}

ProgramWindows::ProgramWindows(const platform::Services& services)
    : mainform(services), about(services), settings(services), letters(services)
{
    mainform.SetCompanions({&about, &settings, &letters});
    settings.SetLetterDialog(&letters);
}
