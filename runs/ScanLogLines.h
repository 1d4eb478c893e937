#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pxengine/DominantColour.h"
#include "pxengine/EngineResult.h"
#include "pxengine/PictureHit.h"
#include "pxengine/PictureNote.h"
#include "pxengine/PlaceCount.h"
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

// The line for a picture's note that cannot be used, naming the note's file
// and saying what the scan searches with instead; nothing for no note or a
// usable one.
std::optional<std::string> NoteProblemLine(std::string_view pictureFile,
                                           const pxengine::NoteReading& note);

// The line for a picture that more than one separate place of the area
// searched matches (`places`, nothing when they were not counted); nothing
// for one place or none.
std::optional<std::string> LookAlikesLine(std::string_view pictureFile,
                                          const std::optional<pxengine::PlaceCount>& places);

// A similarity with two decimals, more where it has them: "0.70", "0.955".
std::string SimilarityText(double similarity);

// kScoreLabel and the share of compared pixels that matched, with two
// decimals: "相似度：0.93"; when the search asked for another similarity
// than the scan's rule, that too: "相似度：0.97（要求 0.94）".
std::string ScoreLine(const pxengine::HitScore& score, double similarity);
