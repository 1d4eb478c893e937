/*
 * Turns command-line text into lists of integers and window ids, accepting a number only if it
 * fills its whole piece.
 */
#include "tools/common/ArgumentNumbers.h"

namespace pxtools {

std::optional<std::vector<int>> ParseIntegerList(const std::string& text, int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        // The last number takes all the remaining text: for a count of 4, "1,2,3,4,5" fails on
        // "4,5", and "1,2,3" fails for want of a comma.
        const std::size_t comma = i + 1 < count ? text.find(',', start) : text.size();
        if (comma == std::string::npos ||
            !ParseNumber(text.substr(start, comma - start), numbers[static_cast<std::size_t>(i)])) {
            return std::nullopt;
        }
        start = comma + 1;
    }
    return numbers;
}

std::optional<std::uint32_t> ParseWindowId(const std::string& text) {
    std::uint32_t id = 0;
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    // The prefix is cut off because from_chars does not accept it.
    if (!ParseNumber(hex ? text.substr(2) : text, id, hex ? 16 : 10)) {
        return std::nullopt;
    }
    return id;
}

}  // namespace pxtools
