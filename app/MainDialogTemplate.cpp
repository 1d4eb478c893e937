#include "app/MainDialogTemplate.h"

#include <array>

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
    {ControlKind::AutoCheckBox, 1001, "图1", kTabStop, 14, 26, 29, 16},
    {ControlKind::PushButton, 1002, "绑定窗口", kTabStop, 20, 173, 50, 14},
    {ControlKind::AutoCheckBox, 1003, "图2", kTabStop, 14, 43, 29, 16},
    {ControlKind::AutoCheckBox, 1004, "图3", kTabStop, 14, 60, 29, 16},
    {ControlKind::AutoCheckBox, 1005, "图4", kTabStop, 14, 77, 29, 16},
    {ControlKind::AutoCheckBox, 1006, "图5", kTabStop, 14, 94, 29, 16},
    {ControlKind::AutoCheckBox, 1007, "图6", kTabStop, 236, 26, 29, 16},
    {ControlKind::AutoCheckBox, 1008, "图7", kTabStop, 236, 43, 29, 16},
    {ControlKind::AutoCheckBox, 1009, "图8", kTabStop, 236, 60, 29, 16},
    {ControlKind::AutoCheckBox, 1010, "图9", kTabStop, 236, 77, 29, 16},
    {ControlKind::AutoCheckBox, 1011, "图X", kTabStop, 236, 94, 29, 16},
    {ControlKind::Edit, 1012, "", kEditStyles, 51, 29, 23, 12},
    {ControlKind::MultiLineEdit, 1013, "", kEditStyles, 244, 138, 189, 31},
    {ControlKind::PushButton, 1014, "识图开始", kTabStop, 146, 173, 50, 14},
    {ControlKind::PushButton, 1015, "停止", kTabStop, 335, 173, 50, 14},
    {ControlKind::Label, kStaticId, "左上X1", kGroup, 51, 15, 26, 9},
    {ControlKind::Edit, 1016, "", kEditStyles, 85, 29, 23, 12},
    {ControlKind::Edit, 1017, "", kEditStyles, 119, 29, 23, 12},
    {ControlKind::Label, kStaticId, "右下X2", kGroup, 119, 15, 26, 9},
    {ControlKind::Edit, 1018, "", kEditStyles, 151, 29, 23, 12},
    {ControlKind::Label, kStaticId, "右下Y2", kGroup, 151, 15, 26, 9},
    {ControlKind::AutoCheckBox, 1019, "开关1", kTabStop, 185, 26, 29, 16},
    {ControlKind::Edit, 1020, "", kEditStyles, 51, 46, 23, 12},
    {ControlKind::Edit, 1021, "", kEditStyles, 85, 46, 23, 12},
    {ControlKind::Edit, 1022, "", kEditStyles, 119, 46, 23, 12},
    {ControlKind::Edit, 1023, "", kEditStyles, 151, 46, 23, 12},
    {ControlKind::AutoCheckBox, 1024, "开关2", kTabStop, 185, 43, 29, 16},
    {ControlKind::Edit, 1025, "", kEditStyles, 51, 63, 23, 12},
    {ControlKind::Edit, 1026, "", kEditStyles, 85, 63, 23, 12},
    {ControlKind::Edit, 1027, "", kEditStyles, 119, 63, 23, 12},
    {ControlKind::Edit, 1028, "", kEditStyles, 151, 63, 23, 12},
    {ControlKind::AutoCheckBox, 1029, "开关3", kTabStop, 185, 60, 29, 16},
    {ControlKind::Edit, 1030, "", kEditStyles, 51, 80, 23, 12},
    {ControlKind::Edit, 1031, "", kEditStyles, 85, 80, 23, 12},
    {ControlKind::Edit, 1032, "", kEditStyles, 119, 80, 23, 12},
    {ControlKind::Edit, 1033, "", kEditStyles, 151, 80, 23, 12},
    {ControlKind::AutoCheckBox, 1034, "开关4", kTabStop, 185, 77, 29, 16},
    {ControlKind::Edit, 1035, "", kEditStyles, 51, 97, 23, 12},
    {ControlKind::Edit, 1036, "", kEditStyles, 85, 97, 23, 12},
    {ControlKind::Edit, 1037, "", kEditStyles, 119, 97, 23, 12},
    {ControlKind::Edit, 1038, "", kEditStyles, 151, 97, 23, 12},
    {ControlKind::AutoCheckBox, 1039, "开关5", kTabStop, 185, 94, 29, 16},
    {ControlKind::Edit, 1040, "", kEditStyles, 269, 29, 23, 12},
    {ControlKind::Edit, 1041, "", kEditStyles, 300, 29, 23, 12},
    {ControlKind::Edit, 1042, "", kEditStyles, 330, 29, 23, 12},
    {ControlKind::Edit, 1043, "", kEditStyles, 361, 29, 23, 12},
    {ControlKind::AutoCheckBox, 1044, "开关6", kTabStop, 395, 26, 29, 16},
    {ControlKind::Edit, 1045, "", kEditStyles, 269, 46, 23, 12},
    {ControlKind::Edit, 1046, "", kEditStyles, 300, 46, 23, 12},
    {ControlKind::Edit, 1047, "", kEditStyles, 330, 46, 23, 12},
    {ControlKind::Edit, 1048, "", kEditStyles, 361, 46, 23, 12},
    {ControlKind::AutoCheckBox, 1049, "开关7", kTabStop, 395, 43, 29, 16},
    {ControlKind::Edit, 1050, "", kEditStyles, 269, 63, 23, 12},
    {ControlKind::Edit, 1051, "", kEditStyles, 300, 63, 23, 12},
    {ControlKind::Edit, 1052, "", kEditStyles, 330, 63, 23, 12},
    {ControlKind::Edit, 1053, "", kEditStyles, 361, 63, 23, 12},
    {ControlKind::AutoCheckBox, 1054, "开关8", kTabStop, 395, 60, 29, 16},
    {ControlKind::Edit, 1055, "", kEditStyles, 269, 80, 23, 12},
    {ControlKind::Edit, 1056, "", kEditStyles, 300, 80, 23, 12},
    {ControlKind::Edit, 1057, "", kEditStyles, 330, 80, 23, 12},
    {ControlKind::Edit, 1058, "", kEditStyles, 361, 80, 23, 12},
    {ControlKind::AutoCheckBox, 1059, "开关9", kTabStop, 395, 77, 29, 16},
    {ControlKind::Edit, 1060, "", kEditStyles, 269, 97, 23, 12},
    {ControlKind::Edit, 1061, "", kEditStyles, 300, 97, 23, 12},
    {ControlKind::Edit, 1062, "", kEditStyles, 330, 97, 23, 12},
    {ControlKind::Edit, 1063, "", kEditStyles, 361, 97, 23, 12},
    {ControlKind::AutoCheckBox, 1064, "开关X", kTabStop, 395, 94, 29, 16},
    {ControlKind::Label, kStaticId, "左上X1", kGroup, 269, 15, 26, 9},
    {ControlKind::Label, kStaticId, "左上Y1", kGroup, 300, 15, 26, 9},
    {ControlKind::Label, kStaticId, "右下X2", kGroup, 330, 15, 26, 9},
    {ControlKind::Label, kStaticId, "右下Y2", kGroup, 361, 15, 26, 9},
    {ControlKind::GroupBox, kStaticId, "图开关", kNoStyle, 7, 15, 39, 99},
    {ControlKind::GroupBox, kStaticId, "坐标开关", kNoStyle, 181, 15, 41, 99},
    {ControlKind::GroupBox, kStaticId, "图开关", kNoStyle, 228, 15, 39, 99},
    {ControlKind::GroupBox, kStaticId, "坐标开关", kNoStyle, 390, 15, 41, 99},
    {ControlKind::AutoCheckBox, 1066, "调试开关", kTabStop, 394, 172, 46, 16},
    {ControlKind::PushButton, 1067, "解除绑定", kTabStop, 83, 173, 50, 14},
    {ControlKind::GroupBox, kStaticId, "自动按键（非识图区）", kNoStyle, 16, 117, 168, 47},
    {ControlKind::Label, kStaticId, "左上Y1", kGroup, 85, 15, 26, 9},
    {ControlKind::Label, kStaticId, "X坐标：", kGroup, 26, 129, 27, 8},
    {ControlKind::Edit, 1065, "", kEditStyles, 54, 128, 40, 14},
    {ControlKind::Label, kStaticId, "Y坐标：", kGroup, 105, 130, 27, 8},
    {ControlKind::Edit, 1070, "", kEditStyles, 136, 128, 40, 14},
    {ControlKind::PushButton, 1071, "标定坐标", kTabStop, 209, 173, 50, 14},
    {ControlKind::PushButton, 1072, "自动按键", kTabStop, 272, 173, 50, 14},
    {ControlKind::Edit, 1073, "", kEditStyles, 96, 146, 40, 14},
    {ControlKind::Label, kStaticId, "按键间隔时间", kGroup, 36, 149, 44, 8},
    {ControlKind::AutoCheckBox, 1068, "任务一", kTabStop, 200, 118, 38, 16},
    {ControlKind::AutoCheckBox, 1069, "任务二", kTabStop, 200, 134, 38, 16},
    {ControlKind::AutoCheckBox, 1074, "任务三", kTabStop, 200, 150, 38, 16},
    {ControlKind::Label, 1075, "", kGroup, 245, 119, 181, 17},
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
