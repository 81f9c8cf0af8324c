// Child process for tst_process_end: writes buffered output, arms an
// exit-time handler, optionally drops a block of memory, then ends through
// platform::EndProcess with the code given as its first argument.
#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

__attribute__((noinline)) void DropBlocks()
{
    for (int i = 0; i < 8; ++i) {
        char* volatile block = new char[256];
        std::memset(block, i, 256);
        block = nullptr;
    }
}

__attribute__((noinline)) void ScribbleStack()
{
    volatile char scratch[4096];
    for (char& byte : const_cast<char(&)[4096]>(scratch))
        byte = 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int exitCode = argc > 1 ? std::atoi(argv[1]) : 0;
    const bool leak = argc > 2 && std::strcmp(argv[2], "leak") == 0;

    std::atexit([] { std::fputs("exit-time handler ran", stdout); });
    std::fputs("written before the end", stdout);  // still in the buffer
    if (leak) {
        DropBlocks();
        ScribbleStack();
    }
    platform::EndProcess(exitCode);
}
