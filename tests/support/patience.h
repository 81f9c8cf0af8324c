#pragma once

// How long the suite waits for what takes its own time (a window coming up,
// a sound's end notice, a server's answer, a child process) and how late a
// deadline may be met. Every such figure goes through here.
//
// The base figures hold with room to spare on a two-core machine that other
// work keeps busy (four processes per core). A slower machine still, or a
// build whose checks slow every thread several times over (ThreadSanitizer),
// stretches all of them at once with ORDILUNA_TEST_PATIENCE, a factor of at
// least 1. Only limits are stretched, never the program's own times: a test
// that checks a sound lasts its length still checks that length.
namespace patience {

// `ms` on an ordinary machine, stretched by ORDILUNA_TEST_PATIENCE.
int Ms(int ms);

// How long to wait for something that comes by itself (a window shown, a
// notice, a stream on the server). A passing test waits only as long as it
// takes, so this is generous.
inline int Wait()
{
    return Ms(10000);
}

}  // namespace patience
