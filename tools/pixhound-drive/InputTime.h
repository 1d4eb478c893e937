#pragma once

#include <cstdint>

namespace drive {

// The time of an input event in the clock the target stamps its clicks with
// (pixhound-target's record): the X server's time on X11, the message time
// on Windows. Both count milliseconds in 32 bits and wrap.
using InputTime = std::uint32_t;

// Whether `time` comes after `reference`, across a wrap of the clock.
inline bool InputTimeAfter(InputTime time, InputTime reference) {
    return static_cast<std::int32_t>(time - reference) > 0;
}

}  // namespace drive
