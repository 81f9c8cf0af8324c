// The program's own start-up sequence, ended by the main window's first paint.
#include "bench/first_paint.h"

#include "forms/program.h"
#include "platform/process_end.h"

int main(int argc, char* argv[])
{
    platform::EndProcess(RunProgram(argc, argv, [](QWidget& mainWindow) { new FirstPaintProbe(&mainWindow); }));
}
