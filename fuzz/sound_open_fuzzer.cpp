// libFuzzer target: any bytes as an end sound, opened and read as a play does.
#include "fuzz/sound_open_checks.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Set once by LLVMFuzzerInitialize, and used by every input after that. Each input overwrites the
// same sound file in this folder.
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A function-local static, so the folder is made once and kept, with its file, until the
    // process ends.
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
