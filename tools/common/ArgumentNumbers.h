#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace pxtools {

// The whole of `text` as one number, in `base` for integers; false for
// empty text, anything after the number or a value out of range.
template <class Number>
bool ParseNumber(const std::string& text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), end, value);
    } else {
        result = std::from_chars(text.data(), end, value, base);
    }
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

// `count` integers separated by commas ("10,20,30,40"), or nullopt.
std::optional<std::vector<int>> ParseIntegerList(const std::string& text, int count);

// A window id as the tools take it: decimal, or hex after "0x".
std::optional<std::uint32_t> ParseWindowId(const std::string& text);

}  // namespace pxtools
