// Ordiluna: draws a letter for the classroom word game, times the pupils'
// thinking and keeps the score.
#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "forms/main.h"
#include "platform/fonts.h"
#include "platform/system_services.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordiluna"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ordiluna.png")));
    QApplication::setDesktopFileName(QStringLiteral("ordiluna"));
    platform::InstallFontSubstitutions();
    const platform::SystemServices system;

    // The windows come up in this order; the main window's start-up touches none of the others.
    TMainform1 mainform(system.services());
    TForm2 about(system.services());
    TSettingForm settings(system.services());
    TBokstav letters(system.services());
    mainform.SetCompanions({&about, &settings, &letters});
    settings.SetLetterDialog(&letters);

    mainform.show();
    return QApplication::exec();
}
