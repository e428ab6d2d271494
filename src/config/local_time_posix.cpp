// Local time through the C library's thread-safe localtime_r.
#include "config/local_time.h"

namespace z62 {

bool LocalTimeOf(std::time_t moment, std::tm& local) { return ::localtime_r(&moment, &local) != nullptr; }

}  // namespace z62
