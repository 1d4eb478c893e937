#pragma once

// The texts of the status line under the log box, which says what the tool
// was last asked to do; for the tool and the tests.
namespace statustext {

inline constexpr char kBinding[] = "当前任务：绑定窗口";
inline constexpr char kUnbound[] = "当前任务：窗口绑定解除";
inline constexpr char kCalibrating[] = "当前任务：坐标标定";
inline constexpr char kScanning[] = "当前任务：自动识图";
inline constexpr char kClicking[] = "当前任务：自动按键";
inline constexpr char kStopped[] = "当前任务：已清除！";

}  // namespace statustext
