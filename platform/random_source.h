#pragma once

#include <random>

namespace platform {

// The program's pseudo-random generator. Tests replace it to make draws repeatable.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void ReseedFromClock();
    // A uniform integer r with 0 <= r < n.
    virtual int Below(int n);

protected:
    std::mt19937 engine_;
};

}  // namespace platform
