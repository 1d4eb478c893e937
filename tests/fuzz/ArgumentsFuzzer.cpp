// Feeds arbitrary command lines to the tools' option parsers (pixhound-find's
// and pixhound-grab's): each must give options or one error, never crash,
// and what it gives must hold what the tool relies on: a rectangle that is
// one, with a width and a height an int holds; a share in (0, 1].
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pxengine/MatchRule.h"
#include "tools/pixhound-find/FindOptions.h"
#include "tools/pixhound-grab/GrabOptions.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "arguments_fuzzer: %s\n", what);
        std::abort();
    }
}

void RequireRect(const pxengine::PixelRect& rect) {
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    Require(rect.left < rect.right && rect.top < rect.bottom, "a rectangle that is empty");
    Require(std::int64_t{rect.right} - rect.left <= kLargest &&
                std::int64_t{rect.bottom} - rect.top <= kLargest,
            "a rectangle wider or taller than an int holds");
}

// The options the parsers know, so that most arguments mean something.
const char* const kWords[] = {"--screen", "--window",   "--rect",     "--sim", "--delta",
                              "--all",    "--help",     "-h",         "-",     "0x",
                              ",",        "2147483647", "-2147483648"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> args;
    while (input.remaining_bytes() > 0 && args.size() < 16) {
        args.push_back(
            input.ConsumeBool()
                ? std::string(
                      kWords[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)])
                : input.ConsumeRandomLengthString(40));
    }
    std::string error;
    if (const auto find = pixhound_find::ParseFindOptions(args, error)) {
        if (find->rect) RequireRect(*find->rect);
        Require(find->help || pxengine::IsValidSimilarity(find->similarity),
                "a share outside (0, 1]");
    } else {
        Require(!error.empty(), "a refusal without a reason");
    }
    error.clear();
    if (const auto grab = pxgrab::ParseGrabOptions(args, error)) {
        if (grab->rect) RequireRect(*grab->rect);
    } else {
        Require(!error.empty(), "a refusal without a reason");
    }
    return 0;
}
