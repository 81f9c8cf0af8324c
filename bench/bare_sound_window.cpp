// The floor for a program that must check its end sound at start-up: the bare
// window of bare_window.cpp, linked with the sound stack (libsndfile, libpulse
// and the libraries they bring in), opening SLUT0.wav (its header) from the
// folder it starts in before the window is shown. With the argument
// "maximised" the window opens maximised, as the program's main window does.
#include "bench/first_paint.h"
#include "platform/sound_file.h"
#include "platform/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The header read, as the program's start-up reads it; a failure ends
    // the run, which the runner counts as failed.
    platform::SoundFile::Open(QDir::current().filePath(QStringLiteral("SLUT0.wav")), QStringLiteral("SLUT0.wav"));
    platform::SoundPlayer sound(QDir::current());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Slumpa"), &window));
    if (argc > 1 && std::strcmp(argv[1], "maximised") == 0)
        window.setWindowState(Qt::WindowMaximized);
    FirstPaintProbe probe(&window);
    window.show();
    return QApplication::exec();
}
