#pragma once

#include <climits>
#include <vector>

#include "pxengine/PixelRect.h"

namespace pxtest {

// Every corner from these: the ends of int, their neighbours, and places on
// and just off the screen.
inline const std::vector<int>& Corners() {
    static const std::vector<int> corners = {INT_MIN, INT_MIN + 1,  INT_MIN + 46, -1,     0, 1, 150,
                                             200,     INT_MAX - 46, INT_MAX - 1,  INT_MAX};
    return corners;
}

// Calls `check` with every rectangle of those corners.
template <class Check>
void ForEveryRect(const Check& check) {
    for (int left : Corners()) {
        for (int top : Corners()) {
            for (int right : Corners()) {
                for (int bottom : Corners()) check(pxengine::PixelRect{left, top, right, bottom});
            }
        }
    }
}

}  // namespace pxtest
