// The program's own start-up sequence, ended by the main window's first paint.
#include "bench/first_paint.h"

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

    TMainform1 mainform(system.services());
    TForm2 about(system.services());
    TSettingForm settings(system.services());
    TBokstav letters(system.services());
    mainform.SetCompanions({&about, &settings, &letters});
    settings.SetLetterDialog(&letters);

    FirstPaintProbe probe(&mainform);
    mainform.show();
    return QApplication::exec();
}
