/*
 * Stretches test time limits by a factor read once from ORDILUNA_TEST_PATIENCE.
 */
#include "tests/support/patience.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace patience {

namespace {

double Factor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("ORDILUNA_TEST_PATIENCE").toDouble(&ok);
    // Unparsable, infinite or NaN values give 1, and smaller factors are raised to 1: "0.5" gives
    // 1, "3" gives 3.
    return ok && std::isfinite(factor) ? std::max(1.0, factor) : 1.0;
}

}  // namespace

int Ms(int ms)
{
    static const double factor = Factor();
    // Capped at the int maximum before conversion, so a huge factor cannot overflow.
    return int(std::min(ms * factor, double(std::numeric_limits<int>::max())));
}

}  // namespace patience
