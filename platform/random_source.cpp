/*
 * Seeds a Mersenne Twister from the clock and draws uniform integers from it.
 */
#include "platform/random_source.h"

#include <chrono>

namespace platform {

void RandomSource::ReseedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the count's high bits into the low 32 that seed the engine.
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int RandomSource::Below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace platform
