// Child process for tst_list_save: saves a participant list file the way
// "Spara lista" does, so that the test can kill it at any system call of the
// save, stop it while it holds the file, or run two at once.
//
//   save_list PATH HEXBYTES [TIMES]
//
// Saves the bytes TIMES times (once by default). Just before the first save
// it asks the file system about "ordiluna-save-begins", and after the last
// about "ordiluna-save-ends", so that a trace of this child tells the save's
// system calls from those of its start and end.
//
// Writes what the program would tell the user about each save (a failure,
// or a save it could not confirm on the disk) on standard output, one line
// each, and goes on with the next. Exits 0 when every save wrote the list,
// 1 when one failed.
#include "files/text_file.h"
#include "os/failure.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s PATH HEXBYTES [TIMES]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes = QByteArray::fromHex(argv[2]);
    const int times = argc == 4 ? std::atoi(argv[3]) : 1;
    int exitCode = 0;
    access("ordiluna-save-begins", F_OK);
    for (int i = 0; i < times; ++i) {
        std::optional<QString> told;
        try {
            told = files::ReplaceWholeFile(path, bytes);
        } catch (const os::Failure& error) {
            told = error.text();
            exitCode = 1;
        }
        if (told)
            std::printf("%s\n", told->toLocal8Bit().constData());
    }
    access("ordiluna-save-ends", F_OK);
    return exitCode;
}
