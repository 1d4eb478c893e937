#pragma once

#include <array>

// One of the ten picture entries of the control panel.
struct Slot {
    int imageCheck;
    // x1, y1, x2, y2 of the search rectangle, in this order.
    std::array<int, 4> regionEdits;
    int regionSwitch;
    const char* pictureFile;
};

inline constexpr int kSlotCount = 10;

// Slot 1 breaks the numbering rule of the others: its x1 edit is 1012
// because 1015 is the Stop button.
inline constexpr std::array<Slot, kSlotCount> kSlots = {{
    {1001, {1012, 1016, 1017, 1018}, 1019, "图1.bmp"},
    {1003, {1020, 1021, 1022, 1023}, 1024, "图2.bmp"},
    {1004, {1025, 1026, 1027, 1028}, 1029, "图3.bmp"},
    {1005, {1030, 1031, 1032, 1033}, 1034, "图4.bmp"},
    {1006, {1035, 1036, 1037, 1038}, 1039, "图5.bmp"},
    {1007, {1040, 1041, 1042, 1043}, 1044, "图6.bmp"},
    {1008, {1045, 1046, 1047, 1048}, 1049, "图7.bmp"},
    {1009, {1050, 1051, 1052, 1053}, 1054, "图8.bmp"},
    {1010, {1055, 1056, 1057, 1058}, 1059, "图9.bmp"},
    {1011, {1060, 1061, 1062, 1063}, 1064, "图10.bmp"},
}};
