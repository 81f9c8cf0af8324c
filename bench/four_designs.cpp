// The floor for the program's own start-up: the floor of
// bare_sound_window.cpp (sound stack, SLUT0.wav opened) with the four
// windows built from their designs and nothing else: no handlers, no
// start-up steps, no scoreboard. The main window's design opens maximised,
// as the program's does.
#include "bench/first_paint.h"
#include "platform/sound_file.h"
#include "platform/sound_player.h"
#include "widgets/fonts.h"

#include "ui_Letters.h"
#include "ui_Settings.h"
#include "ui_Unit2.h"
#include "ui_main.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QWidget>

namespace {

template <typename Design, typename Window>
struct Built {
    explicit Built(Window* window)
    {
        widgets::BuildFromDesign(window, [&] { design.setupUi(window); });
    }
    Design design;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    widgets::InstallFontSubstitutions();
    // The header read, as the program's start-up reads it; a failure ends
    // the run, which the runner counts as failed.
    platform::SoundFile::Open(QDir::current().filePath(QStringLiteral("SLUT0.wav")), QStringLiteral("SLUT0.wav"));
    platform::SoundPlayer sound(QDir::current());

    QWidget mainWindow;
    QDialog about, settings, letters;
    const Built<Ui::TMainform1, QWidget> mainDesign(&mainWindow);
    const Built<Ui::TForm2, QDialog> aboutDesign(&about);
    const Built<Ui::TSettingForm, QDialog> settingsDesign(&settings);
    const Built<Ui::TBokstav, QDialog> lettersDesign(&letters);

    mainWindow.setWindowState(Qt::WindowMaximized);
    FirstPaintProbe probe(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}
