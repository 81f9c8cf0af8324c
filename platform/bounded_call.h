#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Runs `work` on a thread of its own and waits at most `bound` for it, so
// that a folder on a share that does not answer cannot hold up the window
// for longer. Returns whether the work finished in time. If it did not, it
// goes on, or stays held up, on its own: whatever it writes must be shared
// with the caller (a shared_ptr it holds a copy of), never the caller's own.
bool FinishesWithin(std::chrono::milliseconds bound, std::function<void()> work);

}  // namespace platform
