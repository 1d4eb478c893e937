/*
 * Converts with localtime_r, which fills the caller's own tm rather than a shared static one.
 */
#include "os/LocalTime.h"

namespace os {

std::tm LocalTime(std::int64_t secondsSinceEpoch) {
    const auto time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace os
