#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pxengine/MatchRule.h"
#include "pxengine/PixelRect.h"
#include "pxengine/ScanRule.h"

namespace pixhound_find {

// What the command line asks for.
struct FindOptions {
    bool help = false;
    // List every place the picture matches, not only the best.
    bool all = false;
    std::optional<std::string> screenFile;
    std::optional<std::uint32_t> window;
    // The window as given, for messages: hex stays hex.
    std::string windowName;
    std::optional<pxengine::PixelRect> rect;
    double similarity = pxengine::kScanSimilarity;
    // --sim was given: the picture's note is not read.
    bool similarityGiven = false;
    pxengine::ColorDelta delta;
    std::string pictureFile;
};

// The options in `args` (without the program name), or nullopt with `error`
// naming the first problem.
std::optional<FindOptions> ParseFindOptions(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

}  // namespace pixhound_find
