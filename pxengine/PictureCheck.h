#pragma once

#include <optional>

#include "pxengine/DominantColour.h"
#include "pxengine/EngineResult.h"
#include "pxengine/PictureNote.h"
#include "pxengine/PlaceCount.h"

namespace pxengine {

// What a scan will meet in one picture where it searches it, told before the
// first search so that a run that cannot work, or may click the wrong place,
// says so at its start.
struct PictureCheck {
    // Why a search cannot use the picture (PictureMissing, PictureUnreadable,
    // PictureNotAFile, PictureTooLarge, PictureLargerThanArea), or its most
    // frequent colour, so that a caller can warn of a picture that matches
    // wherever that colour fills an area.
    EngineResult<DominantColour> picture{EngineFailure::PictureMissing};
    // The picture's note, and so the similarity to search it with.
    NoteReading note;
    // How many separate places of the area reach that similarity
    // (FindMatchPlaces), counted up to kCountedPlaces; nullopt when the
    // picture cannot be used or the area was not searched (empty, or the
    // capture failed).
    std::optional<PlaceCount> places;
};

// Deliberate: places are counted up to this many, and a count that reaches
// it is told as "this many or more". Beyond it, how many more there are
// changes nothing in what a user is told to do, and counting every place of
// a mostly plain picture in a large window cost a second at each Start.
inline constexpr int kCountedPlaces = 10;

}  // namespace pxengine
