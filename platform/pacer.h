#pragma once

namespace platform {

// A pacing wait that keeps the program responsive: pending events are handled
// at least once, then the thread sleeps in a nested event loop until the
// deadline, so handlers run nested inside the wait without spinning the processor.
class Pacer {
public:
    virtual ~Pacer() = default;
    virtual void Wait(int msecs);
};

}  // namespace platform
