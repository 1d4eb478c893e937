#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pxengine/DominantColour.h"
#include "pxengine/EngineResult.h"
#include "pxengine/PictureHit.h"
#include "support/LogTexts.h"

// The scan's log lines besides the fixed texts; the texts they are made of
// are in support/LogTexts.h.

// The line for a picture the engine inspected, or nothing when a search can
// use the picture as it is (or the engine could not tell).
std::optional<std::string> PictureProblemLine(
    std::string_view pictureFile,
    const pxengine::EngineResult<pxengine::DominantColour>& inspection);

// A hit: the picture's file name, then "坐标：" x "，" y.
std::string HitLine(std::string_view pictureFile, int x, int y);

// kScoreLabel and the share of compared pixels that matched, with two
// decimals: "相似度：0.93".
std::string ScoreLine(const pxengine::HitScore& score);
