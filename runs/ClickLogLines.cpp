/*
 * Builds the log lines about clicks that were held back and about the window a bind found; a
 * failure other than Covered or OutsideWindow gives no line, so the caller must test the result.
 */
#include "runs/ClickLogLines.h"

#include <cstdint>

#include "support/LogTexts.h"

std::optional<std::string> UnclickedHitLine(std::string_view pictureFile,
                                            pxengine::EngineFailure failure) {
    const char* reason = nullptr;
    switch (failure) {
        case pxengine::EngineFailure::Covered:
            reason = logtext::kHitCovered;
            break;
        case pxengine::EngineFailure::OutsideWindow:
            reason = logtext::kHitOutsideWindow;
            break;
        default:
            return std::nullopt;
    }
    return std::string(pictureFile) + logtext::kProblemSeparator + reason;
}

std::optional<std::string> UnclickedPointLine(pxengine::EngineFailure failure) {
    switch (failure) {
        case pxengine::EngineFailure::Covered:
            return logtext::kClickPointCovered;
        case pxengine::EngineFailure::OutsideWindow:
            return logtext::kClickPointOutside;
        default:
            return std::nullopt;
    }
}

std::string BoundWindowLine(std::uint32_t window, std::string_view title, int clientWidthPx,
                            int clientHeightPx) {
    // Tested first, so title and size are ignored when there is no window.
    if (window == 0) return logtext::kNoWindowFound;
    // An empty title is replaced by kUntitled, so the size never follows a blank name; both
    // branches are made std::string to give the conditional one type.
    return std::string(logtext::kBoundWindow) +
           (title.empty() ? std::string(logtext::kUntitled) : std::string(title)) + " " +
           std::to_string(clientWidthPx) + logtext::kSizeTimes + std::to_string(clientHeightPx);
}
