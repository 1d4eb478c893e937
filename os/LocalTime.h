#pragma once

#include <cstdint>
#include <ctime>

namespace os {

// A clock reading in seconds since 1970-01-01 UTC as the calendar fields of
// the process's time zone; all zero when the system cannot convert it.
std::tm LocalTime(std::int64_t secondsSinceEpoch);

}  // namespace os
