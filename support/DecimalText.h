#pragma once

#include <string_view>

namespace support {

// Reads the number a user typed into an edit box: leading blanks and one sign
// are accepted, digits are taken up to the first other character, text that
// does not begin with a number reads 0, and values beyond the 32-bit range
// saturate at its limits.
int DecimalFromText(std::string_view text);

}  // namespace support
