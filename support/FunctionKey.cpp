/*
 * Converts between function key numbers and their names, checking only on the way from text to
 * number.
 */
#include "support/FunctionKey.h"

namespace support {

std::optional<int> FunctionKeyFromName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(1);
    // Turns away "F0" as well as "F08".
    if (digits[0] == '0') return std::nullopt;
    int number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    // Two digits can still be too many: "F25" gives 25, past the limit of 24.
    if (number > kLastFunctionKey) return std::nullopt;
    return number;
}

std::string FunctionKeyName(int number) {
    return "F" + std::to_string(number);
}

}  // namespace support
