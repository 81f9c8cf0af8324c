// libFuzzer target: any bytes as an end sound, opened through the player.
#include "fuzz/sound_open_checks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The player is a QObject with timers: it wants an application object.
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir soundFolder;
    if (!soundFolder.isValid()) {
        std::fprintf(stderr, "cannot make a folder for the sound file\n");
        std::abort();
    }
    folder = &soundFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QString> fault = filecheck::CheckSoundOpen(bytes, QDir(folder->path()))) {
        std::fprintf(stderr, "%s\n", fault->toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
