#include "widgets/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace widgets {

namespace {

void InstallCatalogue(QCoreApplication& application, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void InstallSwedishToolkitTexts(QCoreApplication& application)
{
    // The file dialogs name the kinds of files in the default locale's language.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    // A missing Qt catalogue leaves its texts English; the program runs on.
    InstallCatalogue(application, QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, so asked first: it also corrects a few of Qt's texts.
    InstallCatalogue(application, QStringLiteral("toolkit_sv"), QStringLiteral(":/translations"));
}

}  // namespace widgets
