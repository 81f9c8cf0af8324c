// The floor for start-up: a bare Qt window with one button, started the way
// the program is started.
#include "bench/first_paint.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Slumpa"), &window));
    FirstPaintProbe probe(&window);
    window.show();
    return QApplication::exec();
}
