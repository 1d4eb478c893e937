#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pxengine/DominantColour.h"
#include "pxengine/EngineResult.h"
#include "pxengine/PictureHit.h"

// What the scan run writes about its pictures besides the hit lines. A
// picture with a problem gets one line: its file name, kProblemSeparator and
// the problem.
inline constexpr std::string_view kProblemSeparator = "：";
inline constexpr std::string_view kPictureMissingText = "找不到图片";
inline constexpr std::string_view kPictureUnreadableText = "无法读取图片";
// Around the whole percentage of a plain picture's most frequent colour.
inline constexpr std::string_view kPlainPictureBefore = "图片";
inline constexpr std::string_view kPlainPictureAfter = "%为同一颜色，可能在纯色区域误判";

// Before a hit's score in the debug log.
inline constexpr std::string_view kScoreLabel = "相似度：";

// The line for a picture the engine inspected, or nothing when a search can
// use the picture as it is (or the engine could not tell).
std::optional<std::string> PictureProblemLine(
    std::string_view pictureFile,
    const pxengine::EngineResult<pxengine::DominantColour>& inspection);

// kScoreLabel and the share of compared pixels that matched, with two
// decimals: "相似度：0.93".
std::string ScoreLine(const pxengine::HitScore& score);
