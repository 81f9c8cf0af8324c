#include "tests/support/app_fixture.h"

#include "tests/support/wav.h"

#include "widgets/fonts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

AppFixture::AppFixture(QList<int> soundFiles)
{
    for (int number : soundFiles)
        WriteToneWav(soundFolder.filePath(QStringLiteral("SLUT%1.wav").arg(number)), 200, 440 + 110 * number);
    services.prompts = &prompts;
    services.random = &random;
    services.pacer = &pacer;
    services.files = &files;
    services.urls = &urls;
    services.soundFolder = QDir(soundFolder.path());
    services.systemCodePage = "UTF-8";

    widgets::InstallFontSubstitutions();
    // The module state starts at zero, as it does when the program starts.
    TimeChoice = 0;
    mainform = std::make_unique<TMainform1>(services);
    about = std::make_unique<TForm2>(services);
    settings = std::make_unique<TSettingForm>(services);
    letters = std::make_unique<TBokstav>(services);
    mainform->SetCompanions({about.get(), settings.get(), letters.get()});
    settings->SetLetterDialog(letters.get());
}

AppFixture::~AppFixture()
{
    if (mainform->isVisible())
        mainform->close();
}

void AppFixture::Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void AppFixture::VisitSettings(const std::function<void()>& inside)
{
    // The dialog is modal: act on it from inside its own event loop.
    QTimer::singleShot(0, settings.get(), [this, inside] {
        inside();
        if (settings->isVisible())
            settings->reject();
    });
    Click(Main<QPushButton>("Button3"));
}

QString AppFixture::PoolLetters()
{
    QString letters;
    for (int index = 1; index <= core::PoolSize; ++index) {
        if (LetterPool.entry(index) != core::EmptyMarker)
            letters.append(QChar(LetterPool.entry(index)));
    }
    return letters;
}
