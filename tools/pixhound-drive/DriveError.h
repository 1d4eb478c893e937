#pragma once

#include <stdexcept>

namespace drive {

// A step of driving pixhound that could not be done; the message says which
// and why, for the person reading the demo's output or a failed test.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace drive
