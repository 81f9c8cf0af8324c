#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>

namespace platform {

class Prompts;
class RandomSource;
class Pacer;
class FileChooser;
class UrlOpener;

// The platform as the windows see it. The program entry hands every window
// the system's implementations; tests hand in their own.
struct Services {
    Prompts* prompts = nullptr;
    RandomSource* random = nullptr;
    Pacer* pacer = nullptr;
    FileChooser* files = nullptr;
    UrlOpener* urls = nullptr;
    // Where the end sounds are looked for, each in the first of these that
    // holds it: the working directory as it was at start-up (whatever happens
    // to it later), the user's own sounds, the sounds installed with the program.
    QList<QDir> soundFolders;
    // The code page lists without a mark are read and saved in: the locale's
    // character encoding, read once at start-up, with ASCII counting as UTF-8
    // (an iconv name).
    QByteArray systemCodePage;
};

}  // namespace platform
