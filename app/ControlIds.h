#pragma once

#include <array>

// Numbers of the main dialog's controls. Every part of the tool reads and
// writes controls by these numbers at the moment it needs them.
namespace ids {

inline constexpr int kBindButton = 1002;
inline constexpr int kLogBox = 1013;
inline constexpr int kStartButton = 1014;
inline constexpr int kStopButton = 1015;
inline constexpr int kClickXEdit = 1065;
inline constexpr int kDebugCheck = 1066;
inline constexpr int kUnbindButton = 1067;
inline constexpr int kTask1Check = 1068;
inline constexpr int kTask2Check = 1069;
inline constexpr int kClickYEdit = 1070;
inline constexpr int kCalibrateButton = 1071;
inline constexpr int kAutoClickButton = 1072;
inline constexpr int kIntervalEdit = 1073;
inline constexpr int kTask3Check = 1074;
inline constexpr int kStatusLine = 1075;

// The ten picture slots, slot 1 first (app/SlotTable.h puts each slot's
// numbers together): the box that ticks the slot's picture, the edits of its
// search rectangle (x1, y1, x2, y2) and the switch that makes it search there.
// Slot 1 breaks the numbering rule of the others: its x1 edit is 1012
// because 1015 is the Stop button.
inline constexpr std::array<int, 10> kImageChecks = {1001, 1003, 1004, 1005, 1006,
                                                     1007, 1008, 1009, 1010, 1011};
inline constexpr std::array<std::array<int, 4>, 10> kRegionEdits = {{
    {1012, 1016, 1017, 1018},
    {1020, 1021, 1022, 1023},
    {1025, 1026, 1027, 1028},
    {1030, 1031, 1032, 1033},
    {1035, 1036, 1037, 1038},
    {1040, 1041, 1042, 1043},
    {1045, 1046, 1047, 1048},
    {1050, 1051, 1052, 1053},
    {1055, 1056, 1057, 1058},
    {1060, 1061, 1062, 1063},
}};
inline constexpr std::array<int, 10> kRegionSwitches = {1019, 1024, 1029, 1034, 1039,
                                                        1044, 1049, 1054, 1059, 1064};

}  // namespace ids
