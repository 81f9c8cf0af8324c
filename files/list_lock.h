#pragma once

#include <chrono>

namespace files {

// Programs that read and write the same list take turns: a save holds an
// exclusive advisory lock on the file, a load a shared one (flock), so that a
// load never sees a save half done and two saves never interleave.

// How long a save or a load waits for another program to finish with the list.
inline constexpr std::chrono::milliseconds LockPatience{2000};

// Takes the lock (LOCK_SH or LOCK_EX) on the open file, trying again until
// LockPatience has passed. False when another program still holds it then.
// A file system that keeps no locks (some network shares) gives none, and
// the file is used without.
bool LockWithin(int file, int operation);

}  // namespace files
