#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace support {

// The function keys a key setting may name, F1 to F24.
inline constexpr int kLastFunctionKey = 24;

// The number of a function key's name, "F8" or "f8" giving 8; nothing for
// any other text, spaces, signs and leading zeros included.
std::optional<int> FunctionKeyFromName(std::string_view name);
// "F8" for 8.
std::string FunctionKeyName(int number);

}  // namespace support
