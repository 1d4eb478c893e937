/*
 * Overloads of PrintTo that GoogleTest picks up by argument-dependent lookup, which is why they
 * sit in the namespace of the types they print. A result is unwrapped and handed on to the
 * overload for its value or its failure. A test that compares these types needs this header
 * included to get the readable text.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <ostream>

#include "pxengine/EngineResult.h"
#include "pxengine/PictureHit.h"
#include "pxengine/PointerPlace.h"
#include "pxengine/WindowId.h"

// How test failures show the engine's results, so that an unexpected one
// reads as what it is.
namespace pxengine {

inline void PrintTo(EngineFailure failure, std::ostream* out) {
    // Looked up by the enum's numeric value, so the order must follow that of the enumerators.
    constexpr const char* kNames[] = {
        "NotFound",        "PictureMissing",       "PictureUnreadable",
        "BadRequest",      "WindowGone",           "BackendFailed",
        "Covered",         "OutsideWindow",        "PictureNotAFile",
        "PictureTooLarge", "PictureLargerThanArea"};
    const auto index = static_cast<std::size_t>(failure);
    // A value past the eleven names prints as its number, such as "failure 11", instead of reading
    // beyond the array.
    if (index < std::size(kNames)) {
        *out << kNames[index];
    } else {
        *out << "failure " << index;
    }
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

inline void PrintTo(const EnginePoint& point, std::ostream* out) {
    *out << "engine point (" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const PointerPlace& place, std::ostream* out) {
    *out << "pointer at screen (" << place.onScreen.x << ", " << place.onScreen.y << "), engine ("
         << place.inEngine.x << ", " << place.inEngine.y << ")";
}

// T needs a PrintTo that the call below can find, as the types above have.
template <class T>
void PrintTo(const EngineResult<T>& result, std::ostream* out) {
    if (result) {
        PrintTo(*result, out);
    } else {
        PrintTo(*result.Failure(), out);
    }
}

}  // namespace pxengine
