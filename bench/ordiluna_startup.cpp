// The program's own start-up sequence, ended by the main window's first paint.
#include "bench/first_paint.h"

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

        FirstPaintProbe probe(&windows.mainform);
        windows.mainform.show();
        exitCode = QApplication::exec();
    }
    platform::EndProcess(exitCode);
}
