/*
 * Computes the main window's whole control list at compile time. Small row builders take a slot's
 * numbers and captions from kSlots and its position from the column table and the row pitch.
 * BuildControls then weaves those rows and the fixed groups into one array, which the template
 * presents with the window's caption, styles and size. A control's place on the screen and its
 * place in the tab order are therefore changed separately: one by its coordinates, the other by
 * its position in the array.
 */
#include "app/MainDialogTemplate.h"

#include <array>

#include "app/ControlIds.h"
#include "app/Resources.h"
#include "app/SlotTable.h"

namespace {

using ui::ControlKind;
using ui::kGroup;
using ui::kNoStyle;
using ui::kStaticId;
using ui::kTabStop;

constexpr std::uint32_t kEditStyles = ui::kBorder | ui::kTabStop | ui::kAutoHScroll;

// The slots stand in columns of five, each row: the box that ticks the
// picture, the four edits of its rectangle, the switch.
constexpr int kSlotsPerColumn = 5;
// One more than the tick boxes' height of 16, so boxes in neighbouring rows do not overlap.
constexpr int kSlotRowPitch = 17;

// Left edges only; the height of a row comes from RowTopOf. The editX entries follow the order of
// a slot's regionEdits.
struct SlotColumn {
    int checkX;
    std::array<int, 4> editX;
    int switchX;
};
constexpr std::array<SlotColumn, 2> kSlotColumns = {{
    {14, {51, 85, 119, 151}, 185},
    {236, {269, 300, 330, 361}, 395},
}};

// Integer division picks the column: slots 0 to 4 give 0, slots 5 to 9 give 1. More slots need
// another entry in kSlotColumns.
constexpr const SlotColumn& ColumnOf(int slot) {
    return kSlotColumns[static_cast<std::size_t>(slot / kSlotsPerColumn)];
}
// The remainder starts the rows afresh in each column: slot 7 gives 26 + 2 * 17 = 60, level with
// slot 2.
constexpr int RowTopOf(int slot) {
    return 26 + (slot % kSlotsPerColumn) * kSlotRowPitch;
}
constexpr const Slot& SlotAt(int slot) {
    return kSlots[static_cast<std::size_t>(slot)];
}

// A slot's two tick boxes, the picture's and the switch's, are alike but
// for their number, caption and column.
constexpr ui::ControlRow SlotBoxRow(int slot, int id, const char* caption, int x) {
    return {ControlKind::AutoCheckBox, id, caption, kTabStop, x, RowTopOf(slot), 29, 16};
}
constexpr ui::ControlRow ImageCheckRow(int slot) {
    return SlotBoxRow(slot, SlotAt(slot).imageCheck, SlotAt(slot).checkCaption,
                      ColumnOf(slot).checkX);
}
// One index, 0 to 3, selects both the control number and the x position, so the two arrays must
// keep the same order. The 3 added to the top centres the 12-high edit roughly beside the 16-high
// boxes.
constexpr ui::ControlRow RegionEditRow(int slot, int edit) {
    const auto index = static_cast<std::size_t>(edit);
    return {ControlKind::Edit,
            SlotAt(slot).regionEdits[index],
            "",
            kEditStyles,
            ColumnOf(slot).editX[index],
            RowTopOf(slot) + 3,
            23,
            12};
}
constexpr ui::ControlRow RegionSwitchRow(int slot) {
    return SlotBoxRow(slot, SlotAt(slot).regionSwitch, SlotAt(slot).switchCaption,
                      ColumnOf(slot).switchX);
}

// The controls that belong to no slot, each group where it stands in the
// template.
constexpr std::array<ui::ControlRow, 1> kAfterFirstCheck = {{
    {ControlKind::PushButton, ids::kBindButton, "绑定窗口", kTabStop, 20, 173, 50, 14},
}};
constexpr std::array<ui::ControlRow, 4> kAfterFirstX1 = {{
    {ControlKind::MultiLineEdit, ids::kLogBox, "", kEditStyles, 244, 138, 189, 31},
    {ControlKind::PushButton, ids::kStartButton, "识图开始", kTabStop, 146, 173, 50, 14},
    {ControlKind::PushButton, ids::kStopButton, "停止", kTabStop, 335, 173, 50, 14},
    {ControlKind::Label, kStaticId, "左上X1", kGroup, 51, 15, 26, 9},
}};
// This label and the next stay out of the groups because each is added directly after the first
// slot's edit that it heads.
constexpr ui::ControlRow kFirstX2Label = {
    ControlKind::Label, kStaticId, "右下X2", kGroup, 119, 15, 26, 9};
constexpr ui::ControlRow kFirstY2Label = {
    ControlKind::Label, kStaticId, "右下Y2", kGroup, 151, 15, 26, 9};
constexpr std::array<ui::ControlRow, 24> kAfterSlots = {{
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

// Each slot's six controls, and the groups above.
constexpr std::size_t kControlCount =
    6 * kSlots.size() + kAfterFirstCheck.size() + kAfterFirstX1.size() + 2 + kAfterSlots.size();

// In template order: creation order and tab order. The first slot's row is
// threaded through the first controls, as the window was first laid out;
// every other slot's row follows in one piece.
constexpr std::array<ui::ControlRow, kControlCount> BuildControls() {
    // With ten slots the array has 60 + 1 + 4 + 2 + 24 = 91 places. A row added below must also be
    // counted in kControlCount; a count too high would leave blank rows at the end.
    std::array<ui::ControlRow, kControlCount> rows{};
    std::size_t next = 0;
    const auto add = [&](const ui::ControlRow& row) { rows[next++] = row; };
    const auto addAll = [&](const auto& group) {
        for (const ui::ControlRow& row : group) add(row);
    };
    add(ImageCheckRow(0));
    addAll(kAfterFirstCheck);
    for (int slot = 1; slot < kSlotCount; ++slot) add(ImageCheckRow(slot));
    add(RegionEditRow(0, 0));
    addAll(kAfterFirstX1);
    add(RegionEditRow(0, 1));
    add(RegionEditRow(0, 2));
    add(kFirstX2Label);
    add(RegionEditRow(0, 3));
    add(kFirstY2Label);
    add(RegionSwitchRow(0));
    // The picture boxes of these slots are already in the list, so each slot adds its four edits
    // and then its switch.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        for (int edit = 0; edit < 4; ++edit) add(RegionEditRow(slot, edit));
        add(RegionSwitchRow(slot));
    }
    addAll(kAfterSlots);
    return rows;
}

// Being constexpr, this runs BuildControls in the compiler, where a write past the array's end is
// a build error.
constexpr std::array<ui::ControlRow, kControlCount> kControls = BuildControls();

// Controls must fit within 447 by 201; the debug box, for example, ends at 394 + 46 = 440.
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
