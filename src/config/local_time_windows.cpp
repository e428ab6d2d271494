// Local time through the Windows C runtime's thread-safe localtime_s.
#include "config/local_time.h"

namespace z62 {

bool LocalTimeOf(std::time_t moment, std::tm& local) { return ::localtime_s(&local, &moment) == 0; }

}  // namespace z62
