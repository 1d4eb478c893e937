/*
 * Holds the About box's layout as compile-time constants and hands out a reference to the one
 * template, which stays valid for the whole run of the program.
 */
#include "app/AboutDialogTemplate.h"

#include <array>

#include "app/Resources.h"
#include "ui/DialogWindow.h"

namespace {

constexpr std::array<ui::ControlRow, 3> kControls = {{
    {ui::ControlKind::Icon, ui::kStaticId, "128", ui::kNoStyle, 14, 14, 21, 20},
    {ui::ControlKind::Label, ui::kStaticId, "pixhound，1.0 版", ui::kGroup, 42, 14, 114, 8},
    {ui::ControlKind::DefPushButton, ui::kIdOk, "确定", ui::kGroup | ui::kTabStop, 113, 41, 50, 14},
}};

// Box size 170 by 62; the OK button ends at 163, 55.
constexpr ui::DialogTemplate kTemplate = {
    IDD_ABOUTBOX,
    "关于 pixhound",
    ui::kCaption | ui::kSystemMenu | ui::kModalFrame,
    170,
    62,
    "MS Shell Dlg",
    9,
    kControls,
};

}  // namespace

const ui::DialogTemplate& AboutDialogTemplate() {
    return kTemplate;
}
