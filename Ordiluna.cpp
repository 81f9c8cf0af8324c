// Ordiluna: draws a letter for the classroom word game, times the pupils'
// thinking and keeps the score.
#include "forms/program.h"
#include "platform/process_end.h"
#include "platform/system_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    int exitCode = 0;
    {
        QApplication application(argc, argv);
        ConfigureApplication();
        const platform::SystemServices system;
        ProgramWindows windows(system.services());
        windows.mainform.show();
        exitCode = QApplication::exec();
    }
    platform::EndProcess(exitCode);
}
