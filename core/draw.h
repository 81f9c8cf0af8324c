#pragma once

// Arithmetic of the letter draw and of the thinking-time countdown.
namespace core {

// Thinking time in milliseconds for a code from the settings dialog
// (1 to 8); 0 and every other value mean 2 minutes 30 seconds.
int DurationForChoice(int timeChoice);

// A countdown has 100 ticks, so one tick lasts a hundredth of the time.
inline constexpr int CountdownTicksInAll = 100;
int TickIntervalForChoice(int timeChoice);

// The interval that makes the next tick end a countdown at once.
inline constexpr int CutShortIntervalMs = 10;

// Height of the green block that slides down the time column during a draw.
inline constexpr int DrawBlockHeight = 17;

// A draw rolls 30 + r letters for r drawn from 0 to 19.
inline constexpr int MinDrawSteps = 30;
inline constexpr int DrawStepChoices = 20;
inline constexpr int DrawStepPauseMs = 100;
int DrawStepCount(int r);

// How far the green block moves per step so that n steps stay inside the column.
int DrawBarStep(int columnHeight, int blockHeight, int steps);

// Height of the red bar at a tick: full at tick 99, slightly past it at 100.
int CountdownBarHeight(int columnHeight, int ticks);

// A pool with fewer letters than this after a draw is refilled.
inline constexpr int RefillBelow = 3;

}  // namespace core
