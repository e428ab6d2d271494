// The local calendar time of a moment, as the system's time zone gives it.
#pragma once

#include <ctime>

namespace z62 {

// Fills `local` with `moment` in local time; false when the system cannot tell it.
bool LocalTimeOf(std::time_t moment, std::tm& local);

}  // namespace z62
