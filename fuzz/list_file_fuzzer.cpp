// libFuzzer target: any bytes as a participant list file, read in the two
// system code pages a school computer is likely to have.
#include "fuzz/file_reader_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* codePage : {"UTF-8", "WINDOWS-1252"}) {
        if (const std::optional<QString> fault = filecheck::CheckListFile(bytes, codePage)) {
            std::fprintf(stderr, "system code page %s: %s\n", codePage, fault->toLocal8Bit().constData());
            std::abort();
        }
    }
    return 0;
}
