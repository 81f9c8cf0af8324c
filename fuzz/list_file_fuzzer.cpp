// libFuzzer target: any bytes as a participant list file, read in the system
// code pages a school computer is likely to have.
#include "fuzz/list_file_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QList<QByteArray> codePages = filecheck::ListCodePages();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& codePage : codePages) {
        if (const std::optional<QString> fault = filecheck::CheckListFile(bytes, codePage)) {
            std::fprintf(stderr, "system code page %s: %s\n", codePage.constData(), fault->toLocal8Bit().constData());
            std::abort();
        }
    }
    return 0;
}
