#pragma once

#include <array>

#include "app/ControlIds.h"

// One of the ten picture entries of the control panel.
struct Slot {
    int imageCheck;
    // x1, y1, x2, y2 of the search rectangle, in this order.
    std::array<int, 4> regionEdits;
    int regionSwitch;
    const char* pictureFile;
    // The captions of its tick box and its switch.
    const char* checkCaption;
    const char* switchCaption;
};

inline constexpr int kSlotCount = static_cast<int>(ids::kImageChecks.size());

inline constexpr std::array<Slot, kSlotCount> kSlots = {{
    {ids::kImageChecks[0], ids::kRegionEdits[0], ids::kRegionSwitches[0], "图1.bmp", "图1",
     "开关1"},
    {ids::kImageChecks[1], ids::kRegionEdits[1], ids::kRegionSwitches[1], "图2.bmp", "图2",
     "开关2"},
    {ids::kImageChecks[2], ids::kRegionEdits[2], ids::kRegionSwitches[2], "图3.bmp", "图3",
     "开关3"},
    {ids::kImageChecks[3], ids::kRegionEdits[3], ids::kRegionSwitches[3], "图4.bmp", "图4",
     "开关4"},
    {ids::kImageChecks[4], ids::kRegionEdits[4], ids::kRegionSwitches[4], "图5.bmp", "图5",
     "开关5"},
    {ids::kImageChecks[5], ids::kRegionEdits[5], ids::kRegionSwitches[5], "图6.bmp", "图6",
     "开关6"},
    {ids::kImageChecks[6], ids::kRegionEdits[6], ids::kRegionSwitches[6], "图7.bmp", "图7",
     "开关7"},
    {ids::kImageChecks[7], ids::kRegionEdits[7], ids::kRegionSwitches[7], "图8.bmp", "图8",
     "开关8"},
    {ids::kImageChecks[8], ids::kRegionEdits[8], ids::kRegionSwitches[8], "图9.bmp", "图9",
     "开关9"},
    {ids::kImageChecks[9], ids::kRegionEdits[9], ids::kRegionSwitches[9], "图10.bmp", "图X",
     "开关X"},
}};
