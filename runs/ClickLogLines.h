#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pxengine/EngineResult.h"

// The lines for clicks the engine refused to make where the bound window
// does not show; the texts are in support/LogTexts.h.

// A scan hit that was not clicked: the picture's file name and why; nothing
// for a failure that is no such refusal.
std::optional<std::string> UnclickedHitLine(std::string_view pictureFile,
                                            pxengine::EngineFailure failure);

// The click run's point that was not clicked; nothing likewise.
std::optional<std::string> UnclickedPointLine(pxengine::EngineFailure failure);

// The window a bind bound, "绑定窗口：记事本 640×480"; the engine reported
// none when `window` is 0.
std::string BoundWindowLine(std::uint32_t window, std::string_view title, int clientWidthPx,
                            int clientHeightPx);
