#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORDILUNA_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORDILUNA_LEAK_CHECK 1
#endif

#ifdef ORDILUNA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void EndProcess(int exitCode)
{
#ifdef ORDILUNA_LEAK_CHECK
    // Ends the process itself when it finds a leak (and detect_leaks is on).
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace platform
