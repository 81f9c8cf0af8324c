/*
 * Turns the settings dialog's time code into a countdown length and tick interval, and derives the
 * draw's step count, the green block's step and the red bar's height.
 */
#include "core/draw.h"

namespace core {

int DurationForChoice(int timeChoice)
{
    switch (timeChoice) {
    case 1: return 30000;
    case 2: return 60000;
    case 3: return 90000;
    case 4: return 120000;
    case 5: return 150000;
    case 6: return 180000;
    case 7: return 240000;
    case 8: return 300000;
    default: return 150000;
    }
}

int TickIntervalForChoice(int timeChoice)
{
    // Code 1 gives 30000 / 100 = 300 ms per tick; an unknown code gives 150000 / 100 = 1500 ms.
    return DurationForChoice(timeChoice) / CountdownTicksInAll;
}

int DrawStepCount(int r)
{
    return MinDrawSteps + r;
}

int DrawBarStep(int columnHeight, int blockHeight, int steps)
{
    // A 300-pixel column with the 17-pixel block and 30 steps gives 283 / 30 = 9, so 30 steps move
    // it 270 pixels.
    return (columnHeight - blockHeight) / steps;
}

int CountdownBarHeight(int columnHeight, int ticks)
{
    return columnHeight * ticks / 99;
}

}  // namespace core
