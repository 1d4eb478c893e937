#pragma once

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

}  // namespace ids
