#pragma once

#include <ostream>

#include "pxengine/EngineResult.h"
#include "pxengine/PictureHit.h"
#include "pxengine/WindowId.h"

// How test failures show the engine's results, so that an unexpected one
// reads as what it is.
namespace pxengine {

inline void PrintTo(EngineFailure failure, std::ostream* out) {
    constexpr const char* kNames[] = {
        "NotFound",        "PictureMissing",  "PictureUnreadable",
        "BadRequest",      "WindowGone",      "BackendFailed",
        "PictureNotAFile", "PictureTooLarge", "PictureLargerThanArea"};
    *out << kNames[static_cast<int>(failure)];
}

inline void PrintTo(const Done&, std::ostream* out) {
    *out << "Done";
}

inline void PrintTo(const WindowId& window, std::ostream* out) {
    *out << "window " << window.value;
}

inline void PrintTo(const PictureHit& hit, std::ostream* out) {
    *out << "hit at (" << hit.x << ", " << hit.y << "), " << hit.score.matchedPx << " of "
         << hit.score.comparedPx << " pixels";
}

template <class T>
void PrintTo(const EngineResult<T>& result, std::ostream* out) {
    if (result) {
        PrintTo(*result, out);
    } else {
        PrintTo(*result.Failure(), out);
    }
}

}  // namespace pxengine
