#pragma once

#include <cstdint>
#include <span>

namespace ui {

// The number of controls that are never addressed: labels and frames.
inline constexpr int kStaticId = -1;

enum class ControlKind {
    AutoCheckBox,  // a click toggles the tick before the click is reported
    PushButton,
    DefPushButton,  // the button Enter presses
    Edit,
    MultiLineEdit,  // does not wrap, does not take Enter as a line break
    Label,
    GroupBox,
    Icon,  // caption holds the icon's resource number
};

// Styles a row adds to what its kind implies.
enum ControlStyle : std::uint32_t {
    kNoStyle = 0,
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kBorder = 1u << 2,
    kAutoHScroll = 1u << 3,
};

// One control of a dialog, placed in dialog units.
struct ControlRow {
    ControlKind kind;
    int id;
    const char* caption;
    std::uint32_t styles;
    int x;
    int y;
    int width;
    int height;
};

enum DialogStyle : std::uint32_t {
    kCaption = 1u << 0,
    kSystemMenu = 1u << 1,
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
    kAppWindow = 1u << 4,  // its own entry in the task bar
};

// A dialog as its template describes it; controls in template order, which is
// creation and tab order.
struct DialogTemplate {
    int id;
    const char* caption;
    std::uint32_t styles;
    int width;
    int height;
    const char* fontFace;
    int fontPointSize;
    std::span<const ControlRow> controls;
};

}  // namespace ui
