/*
 * Builds the program's windows on fake services and a temporary folder of generated sound files,
 * and gives tests named access to the main window's controls. The constructor points services at
 * each fake before calling Restart, which creates ProgramWindows from them. Restart may run again
 * later; it rebuilds every window and re-points the four window pointers. The control accessors
 * find children by their designed names, and the run aborts when one is missing.
 */
#include "tests/support/app_fixture.h"

#include "tests/support/wav.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

AppFixture::AppFixture(QList<int> soundFiles)
{
    // Each file gets its own third argument, 440 + 110 × number: SLUT0.wav gets 440, SLUT2.wav
    // gets 660.
    for (int number : soundFiles)
        WriteToneWav(soundFolder.filePath(QStringLiteral("SLUT%1.wav").arg(number)), 200, 440 + 110 * number);
    services.prompts = &prompts;
    services.random = &random;
    services.pacer = &pacer;
    services.files = &files;
    services.urls = &urls;
    services.soundFolders = {QDir(soundFolder.path())};
    services.systemCodePage = "UTF-8";
    // Must come last: ProgramWindows is built from services as they stand here.
    Restart();
}

AppFixture::~AppFixture()
{
    if (mainform->isVisible())
        mainform->close();
}

void AppFixture::Restart()
{
    if (windows_ && mainform->isVisible())
        mainform->close();
    // The old windows are destroyed before the new ones are made, so two sets never exist at once.
    windows_.reset();
    windows_ = std::make_unique<ProgramWindows>(services);
    mainform = &windows_->mainform;
    about = &windows_->about;
    settings = &windows_->settings;
    letters = &windows_->letters;
}

// One line per control, read as a table.
// clang-format off
QPushButton* AppFixture::Slumpa() const { return Main<QPushButton>("Button1"); }
QPushButton* AppFixture::Avsluta() const { return Main<QPushButton>("Button2"); }
QPushButton* AppFixture::Installningar() const { return Main<QPushButton>("Button3"); }
QPushButton* AppFixture::Poang() const { return Main<QPushButton>("Button4"); }
QWidget* AppFixture::LetterArea() const { return Main("Panel1"); }
QLabel* AppFixture::DrawnLetter() const { return Main<QLabel>("Label1"); }
QLabel* AppFixture::Warning() const { return Main<QLabel>("Label2"); }
QLabel* AppFixture::Banner() const { return Main<QLabel>("Label3"); }
QWidget* AppFixture::TimeColumn() const { return Main("Panel2"); }
QWidget* AppFixture::TimeBar() const { return Main("Panel3"); }
QWidget* AppFixture::Scoreboard() const { return Main("Panel4"); }
QPushButton* AppFixture::AterTillSlumpning() const { return Main<QPushButton>("Button5"); }
QPushButton* AppFixture::LaggTillDeltagare() const { return Main<QPushButton>("Button6"); }
QPushButton* AppFixture::BorjaOm() const { return Main<QPushButton>("Button7"); }
QLineEdit* AppFixture::ScoreboardNameField() const { return Main<QLineEdit>("Edit1"); }
// clang-format on

void AppFixture::Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void AppFixture::PassTheAboutBox()
{
    AboutPending = false;
    // Only clears the pending flag and stops the blink timer; no window is shown or hidden.
    mainform->BlinkTimerComponent().SetEnabled(false);
}

void AppFixture::VisitSettings(const std::function<void()>& inside)
{
    // The dialog is modal: act on it from inside its own event loop.
    QTimer::singleShot(0, settings, [this, inside] {
        inside();
        if (settings->isVisible())
            settings->reject();
    });
    // The click blocks in the modal dialog's event loop, where the queued call runs. The dialog is
    // rejected afterwards unless `inside` already closed it.
    Click(Installningar());
}

QString AppFixture::PoolLetters()
{
    QString letters;
    // Slots run from 1 to PoolSize. EmptyMarker slots are skipped, so the result can be shorter
    // than the pool.
    for (int index = 1; index <= core::PoolSize; ++index) {
        if (LetterPool.entry(index) != core::EmptyMarker)
            letters.append(QChar(LetterPool.entry(index)));
    }
    return letters;
}
