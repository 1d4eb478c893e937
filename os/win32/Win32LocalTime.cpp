/*
 * Converts seconds since 1970 to local calendar time; a value the run-time refuses gives an
 * all-zero tm.
 */
#include <time.h>

#include "os/LocalTime.h"

namespace os {

std::tm LocalTime(std::int64_t secondsSinceEpoch) {
    const auto time = static_cast<__time64_t>(secondsSinceEpoch);
    std::tm local{};
    if (_localtime64_s(&local, &time) != 0) {
        return std::tm{};
    }
    return local;
}

}  // namespace os
