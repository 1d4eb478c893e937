#include "app/MainDialogTemplate.h"

#include <array>

#include "app/ControlIds.h"
#include "app/Resources.h"

namespace {

using ui::ControlKind;
using ui::kGroup;
using ui::kNoStyle;
using ui::kStaticId;
using ui::kTabStop;

constexpr std::uint32_t kEditStyles = ui::kBorder | ui::kTabStop | ui::kAutoHScroll;

// In template order: creation order and tab order.
constexpr std::array<ui::ControlRow, 91> kControls = {{
    {ControlKind::AutoCheckBox, ids::kImageChecks[0], "图1", kTabStop, 14, 26, 29, 16},
    {ControlKind::PushButton, ids::kBindButton, "绑定窗口", kTabStop, 20, 173, 50, 14},
    {ControlKind::AutoCheckBox, ids::kImageChecks[1], "图2", kTabStop, 14, 43, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[2], "图3", kTabStop, 14, 60, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[3], "图4", kTabStop, 14, 77, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[4], "图5", kTabStop, 14, 94, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[5], "图6", kTabStop, 236, 26, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[6], "图7", kTabStop, 236, 43, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[7], "图8", kTabStop, 236, 60, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[8], "图9", kTabStop, 236, 77, 29, 16},
    {ControlKind::AutoCheckBox, ids::kImageChecks[9], "图X", kTabStop, 236, 94, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[0][0], "", kEditStyles, 51, 29, 23, 12},
    {ControlKind::MultiLineEdit, ids::kLogBox, "", kEditStyles, 244, 138, 189, 31},
    {ControlKind::PushButton, ids::kStartButton, "识图开始", kTabStop, 146, 173, 50, 14},
    {ControlKind::PushButton, ids::kStopButton, "停止", kTabStop, 335, 173, 50, 14},
    {ControlKind::Label, kStaticId, "左上X1", kGroup, 51, 15, 26, 9},
    {ControlKind::Edit, ids::kRegionEdits[0][1], "", kEditStyles, 85, 29, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[0][2], "", kEditStyles, 119, 29, 23, 12},
    {ControlKind::Label, kStaticId, "右下X2", kGroup, 119, 15, 26, 9},
    {ControlKind::Edit, ids::kRegionEdits[0][3], "", kEditStyles, 151, 29, 23, 12},
    {ControlKind::Label, kStaticId, "右下Y2", kGroup, 151, 15, 26, 9},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[0], "开关1", kTabStop, 185, 26, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[1][0], "", kEditStyles, 51, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[1][1], "", kEditStyles, 85, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[1][2], "", kEditStyles, 119, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[1][3], "", kEditStyles, 151, 46, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[1], "开关2", kTabStop, 185, 43, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[2][0], "", kEditStyles, 51, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[2][1], "", kEditStyles, 85, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[2][2], "", kEditStyles, 119, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[2][3], "", kEditStyles, 151, 63, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[2], "开关3", kTabStop, 185, 60, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[3][0], "", kEditStyles, 51, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[3][1], "", kEditStyles, 85, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[3][2], "", kEditStyles, 119, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[3][3], "", kEditStyles, 151, 80, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[3], "开关4", kTabStop, 185, 77, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[4][0], "", kEditStyles, 51, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[4][1], "", kEditStyles, 85, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[4][2], "", kEditStyles, 119, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[4][3], "", kEditStyles, 151, 97, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[4], "开关5", kTabStop, 185, 94, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[5][0], "", kEditStyles, 269, 29, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[5][1], "", kEditStyles, 300, 29, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[5][2], "", kEditStyles, 330, 29, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[5][3], "", kEditStyles, 361, 29, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[5], "开关6", kTabStop, 395, 26, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[6][0], "", kEditStyles, 269, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[6][1], "", kEditStyles, 300, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[6][2], "", kEditStyles, 330, 46, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[6][3], "", kEditStyles, 361, 46, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[6], "开关7", kTabStop, 395, 43, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[7][0], "", kEditStyles, 269, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[7][1], "", kEditStyles, 300, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[7][2], "", kEditStyles, 330, 63, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[7][3], "", kEditStyles, 361, 63, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[7], "开关8", kTabStop, 395, 60, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[8][0], "", kEditStyles, 269, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[8][1], "", kEditStyles, 300, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[8][2], "", kEditStyles, 330, 80, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[8][3], "", kEditStyles, 361, 80, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[8], "开关9", kTabStop, 395, 77, 29, 16},
    {ControlKind::Edit, ids::kRegionEdits[9][0], "", kEditStyles, 269, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[9][1], "", kEditStyles, 300, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[9][2], "", kEditStyles, 330, 97, 23, 12},
    {ControlKind::Edit, ids::kRegionEdits[9][3], "", kEditStyles, 361, 97, 23, 12},
    {ControlKind::AutoCheckBox, ids::kRegionSwitches[9], "开关X", kTabStop, 395, 94, 29, 16},
    {ControlKind::Label, kStaticId, "左上X1", kGroup, 269, 15, 26, 9},
    {ControlKind::Label, kStaticId, "左上Y1", kGroup, 300, 15, 26, 9},
    {ControlKind::Label, kStaticId, "右下X2", kGroup, 330, 15, 26, 9},
    {ControlKind::Label, kStaticId, "右下Y2", kGroup, 361, 15, 26, 9},
    {ControlKind::GroupBox, kStaticId, "图开关", kNoStyle, 7, 15, 39, 99},
    {ControlKind::GroupBox, kStaticId, "坐标开关", kNoStyle, 181, 15, 41, 99},
    {ControlKind::GroupBox, kStaticId, "图开关", kNoStyle, 228, 15, 39, 99},
    {ControlKind::GroupBox, kStaticId, "坐标开关", kNoStyle, 390, 15, 41, 99},
    {ControlKind::AutoCheckBox, ids::kDebugCheck, "调试开关", kTabStop, 394, 172, 46, 16},
    {ControlKind::PushButton, ids::kUnbindButton, "解除绑定", kTabStop, 83, 173, 50, 14},
    {ControlKind::GroupBox, kStaticId, "自动按键（非识图区）", kNoStyle, 16, 117, 168, 47},
    {ControlKind::Label, kStaticId, "左上Y1", kGroup, 85, 15, 26, 9},
    {ControlKind::Label, kStaticId, "X坐标：", kGroup, 26, 129, 27, 8},
    {ControlKind::Edit, ids::kClickXEdit, "", kEditStyles, 54, 128, 40, 14},
    {ControlKind::Label, kStaticId, "Y坐标：", kGroup, 105, 130, 27, 8},
    {ControlKind::Edit, ids::kClickYEdit, "", kEditStyles, 136, 128, 40, 14},
    {ControlKind::PushButton, ids::kCalibrateButton, "标定坐标", kTabStop, 209, 173, 50, 14},
    {ControlKind::PushButton, ids::kAutoClickButton, "自动按键", kTabStop, 272, 173, 50, 14},
    {ControlKind::Edit, ids::kIntervalEdit, "", kEditStyles, 96, 146, 40, 14},
    {ControlKind::Label, kStaticId, "按键间隔时间", kGroup, 36, 149, 44, 8},
    {ControlKind::AutoCheckBox, ids::kTask1Check, "任务一", kTabStop, 200, 118, 38, 16},
    {ControlKind::AutoCheckBox, ids::kTask2Check, "任务二", kTabStop, 200, 134, 38, 16},
    {ControlKind::AutoCheckBox, ids::kTask3Check, "任务三", kTabStop, 200, 150, 38, 16},
    {ControlKind::Label, ids::kStatusLine, "", kGroup, 245, 119, 181, 17},
}};

constexpr ui::DialogTemplate kTemplate = {
    IDD_PIXHOUND_DIALOG,
    "像素猎犬自动按键",
    ui::kCaption | ui::kSystemMenu | ui::kMinimizeBox | ui::kAppWindow,
    447,
    201,
    "MS Shell Dlg",
    9,
    kControls,
};

}  // namespace

const ui::DialogTemplate& MainDialogTemplate() {
    return kTemplate;
}
