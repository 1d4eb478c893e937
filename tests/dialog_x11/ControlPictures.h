#pragma once

#include <vector>

#include "pxengine/Image.h"

namespace dialogx11 {

// Controls as a toolkit draws them, for pixhound-target to show (with
// --hover, they light up under the pointer as real ones do). Look-alikes
// differ only in their label, a pattern of 2x2 dots drawn from `label`, so
// that one scores 0.8 to 0.95 against another: above the scan's share, as
// the "Cancel" and "Help" of a real dialog do.

// A push button: light body, 1 px border, the label in the middle.
inline constexpr int kPushButtonWidthPx = 48;
inline constexpr int kPushButtonHeightPx = 20;
pxengine::Image PushButtonPicture(int label);

// A checkbox row of a list, 16 px high as they are packed: the box, then
// the label.
inline constexpr int kCheckboxRowWidthPx = 120;
inline constexpr int kCheckboxRowHeightPx = 16;
pxengine::Image CheckboxRowPicture(int label);

// Look-alikes side by side: `count` of them labelled 0, 1, ...
std::vector<pxengine::Image> PushButtonRow(int count);
std::vector<pxengine::Image> CheckboxColumn(int count);

// Where each of `count` controls stands in a window: the first at `first`,
// each next one `step` further.
struct ControlPlace {
    int x = 0;
    int y = 0;
};
std::vector<ControlPlace> ControlPlaces(int count, ControlPlace first, ControlPlace step);

// The share of pixels two pictures of the same size have alike, as the
// scan's rule (no colour difference) counts them.
double EqualShare(const pxengine::Image& first, const pxengine::Image& second);

}  // namespace dialogx11
