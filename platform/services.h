#pragma once

#include <QByteArray>
#include <QDir>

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
    // The working directory as it was at start-up: the end sounds live there,
    // whatever happens to the working directory later.
    QDir soundFolder;
    // The code page lists without a mark are read and saved in: the locale's
    // character encoding, read once at start-up, with ASCII counting as UTF-8
    // (an iconv name).
    QByteArray systemCodePage;
};

}  // namespace platform
