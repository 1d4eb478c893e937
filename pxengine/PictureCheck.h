#pragma once

#include <optional>

#include "pxengine/DominantColour.h"
#include "pxengine/EngineResult.h"
#include "pxengine/PictureNote.h"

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
    // (FindMatchPlaces); nullopt when the picture cannot be used or the area
    // was not searched (empty, or the capture failed).
    std::optional<int> places;
};

}  // namespace pxengine
