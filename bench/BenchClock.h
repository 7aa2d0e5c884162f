#pragma once
// What the benchmarks share: the clock they time with, a span in milliseconds, and the
// offscreen window platform unless the caller chose one.
#include <chrono>
#include <cstdlib>

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline void UseOffscreenUnlessChosen()
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
