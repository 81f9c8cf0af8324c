// Ordiluna: draws a letter for the classroom word game, times the pupils'
// thinking and keeps the score.
#include "forms/program.h"
#include "platform/process_end.h"

int main(int argc, char* argv[])
{
    platform::EndProcess(RunProgram(argc, argv));
}
