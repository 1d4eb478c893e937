/*
 * Holds a hand-written table of every control in the dialog and compares the live window with it.
 * ExpectedControls() gives kind, id, caption and place in dialog units, and the window's base
 * units turn those into pixels. The order of the rows matters as much as their content: the layout
 * test pairs row i with the window's i-th child widget, and the tab test derives the expected
 * focus order from the same rows. A control that is added, moved or reordered in the dialog
 * therefore needs the same change in the table.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "tests/ui/QtDialogFixture.h"

namespace {

enum class Kind { Check, Button, Edit, LogBox, Label, Group };

// One row of the table. Position and size are in dialog units, not pixels, so the table holds
// whatever font the base units come from.
struct Expected {
    Kind kind;
    int id;  // -1 for labels and frames
    std::string caption;
    int x, y, width, height;
};

// The control panel as the user knows it, written out from its layout rules
// (the slot blocks) and its list of other controls, in template order.
std::vector<Expected> ExpectedControls() {
    // Slots are numbered from 1 in captions, and the tenth is written "X".
    auto slotName = [](int k) { return k == 10 ? std::string("X") : std::to_string(k); };
    // Slots 1 to 5 fill the left block and 6 to 10 the right, with rows 17 units apart. For k = 7,
    // r is 1, so the box sits at x 236, y 43 and takes its id from index 6.
    auto imageCheck = [&](int k) {
        const int r = (k - 1) % 5;
        return Expected{Kind::Check,
                        ids::kImageChecks[k - 1],
                        "图" + slotName(k),
                        k <= 5 ? 14 : 236,
                        26 + 17 * r,
                        29,
                        16};
    };
    // Index i runs through X1, Y1, X2, Y2, as the column headings show. The columns are not evenly
    // spaced, so their x values are listed. For k = 10 and i = 3, r is 4, which gives x 361 and y
    // 29 + 68 = 97.
    auto regionEdit = [](int k, int i) {
        const int r = (k - 1) % 5;
        const int left[] = {51, 85, 119, 151};
        const int right[] = {269, 300, 330, 361};
        return Expected{Kind::Edit,  ids::kRegionEdits[k - 1][i],
                        "",          k <= 5 ? left[i] : right[i],
                        29 + 17 * r, 23,
                        12};
    };
    auto regionSwitch = [&](int k) {
        const int r = (k - 1) % 5;
        return Expected{Kind::Check,
                        ids::kRegionSwitches[k - 1],
                        "开关" + slotName(k),
                        k <= 5 ? 185 : 395,
                        26 + 17 * r,
                        29,
                        16};
    };
    auto label = [](std::string text, int x, int y, int w, int h) {
        return Expected{Kind::Label, -1, std::move(text), x, y, w, h};
    };
    auto group = [](std::string text, int x, int y, int w, int h) {
        return Expected{Kind::Group, -1, std::move(text), x, y, w, h};
    };
    // All the push buttons share one line and one size; only x differs.
    auto button = [](int id, std::string text, int x) {
        return Expected{Kind::Button, id, std::move(text), x, 173, 50, 14};
    };

    std::vector<Expected> rows;
    // The order below is the template's, not the one seen on screen: the bind button comes between
    // the first and second image checks. Sorting or grouping these rows would break both tests
    // that use them.
    rows.push_back(imageCheck(1));
    rows.push_back(button(ids::kBindButton, "绑定窗口", 20));
    for (int k = 2; k <= 10; ++k) rows.push_back(imageCheck(k));
    // Slot 1 is spelled out because other controls stand between its edits; slots 2 to 10 are
    // regular enough for the loop further down.
    rows.push_back(regionEdit(1, 0));
    rows.push_back({Kind::LogBox, ids::kLogBox, "", 244, 138, 189, 31});
    rows.push_back(button(ids::kStartButton, "识图开始", 146));
    rows.push_back(button(ids::kStopButton, "停止", 335));
    rows.push_back(label("左上X1", 51, 15, 26, 9));
    rows.push_back(regionEdit(1, 1));
    rows.push_back(regionEdit(1, 2));
    rows.push_back(label("右下X2", 119, 15, 26, 9));
    rows.push_back(regionEdit(1, 3));
    rows.push_back(label("右下Y2", 151, 15, 26, 9));
    rows.push_back(regionSwitch(1));
    for (int k = 2; k <= 10; ++k) {
        for (int i = 0; i < 4; ++i) rows.push_back(regionEdit(k, i));
        rows.push_back(regionSwitch(k));
    }
    rows.push_back(label("左上X1", 269, 15, 26, 9));
    rows.push_back(label("左上Y1", 300, 15, 26, 9));
    rows.push_back(label("右下X2", 330, 15, 26, 9));
    rows.push_back(label("右下Y2", 361, 15, 26, 9));
    rows.push_back(group("图开关", 7, 15, 39, 99));
    rows.push_back(group("坐标开关", 181, 15, 41, 99));
    rows.push_back(group("图开关", 228, 15, 39, 99));
    rows.push_back(group("坐标开关", 390, 15, 41, 99));
    rows.push_back({Kind::Check, ids::kDebugCheck, "调试开关", 394, 172, 46, 16});
    rows.push_back(button(ids::kUnbindButton, "解除绑定", 83));
    rows.push_back(group("自动按键（非识图区）", 16, 117, 168, 47));
    // This heading belongs to the left block but comes long after its three neighbours in the
    // template.
    rows.push_back(label("左上Y1", 85, 15, 26, 9));
    rows.push_back(label("X坐标：", 26, 129, 27, 8));
    rows.push_back({Kind::Edit, ids::kClickXEdit, "", 54, 128, 40, 14});
    rows.push_back(label("Y坐标：", 105, 130, 27, 8));
    rows.push_back({Kind::Edit, ids::kClickYEdit, "", 136, 128, 40, 14});
    rows.push_back(button(ids::kCalibrateButton, "标定坐标", 209));
    rows.push_back(button(ids::kAutoClickButton, "自动按键", 272));
    rows.push_back({Kind::Edit, ids::kIntervalEdit, "", 96, 146, 40, 14});
    rows.push_back(label("按键间隔时间", 36, 149, 44, 8));
    rows.push_back({Kind::Check, ids::kTask1Check, "任务一", 200, 118, 38, 16});
    rows.push_back({Kind::Check, ids::kTask2Check, "任务二", 200, 134, 38, 16});
    rows.push_back({Kind::Check, ids::kTask3Check, "任务三", 200, 150, 38, 16});
    // The one label that has an id, since the dialog's code changes its text. It is still left out
    // of the tab order.
    rows.push_back({Kind::Label, ids::kStatusLine, "", 245, 119, 181, 17});
    return rows;
}

bool IsKind(QWidget* widget, Kind kind) {
    switch (kind) {
        case Kind::Check:
            return qobject_cast<QCheckBox*>(widget) != nullptr;
        case Kind::Button:
            return qobject_cast<QPushButton*>(widget) != nullptr;
        case Kind::Edit:
            return qobject_cast<QLineEdit*>(widget) != nullptr;
        case Kind::LogBox:
            return qobject_cast<QPlainTextEdit*>(widget) != nullptr;
        case Kind::Label:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case Kind::Group:
            return qobject_cast<QGroupBox*>(widget) != nullptr;
    }
    return false;
}

// For edits and the log box this returns their content, so the empty captions in the table also
// check that these fields start out empty. QAbstractButton covers both check boxes and push
// buttons.
QString Caption(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return box->toPlainText();
    return {};
}

class MainDialogLayout : public QtDialogFixture {};

TEST_F(MainDialogLayout, EveryControlInTemplateOrderWithItsPlace) {
    std::vector<QWidget*> controls;
    // Qt lists children in the order they were added, which stands for template order here.
    // Objects that are not widgets and children that are windows of their own, such as menus, are
    // skipped.
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() == false) controls.push_back(widget);
    }
    const std::vector<Expected> expected = ExpectedControls();
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(controls.size(), expected.size());

    const ui::DialogBaseUnits& units = window->BaseUnits();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& want = expected[i];
        QWidget* widget = controls[i];
        SCOPED_TRACE("row " + std::to_string(i) + " caption " + want.caption + " id " +
                     std::to_string(want.id));
        EXPECT_TRUE(IsKind(widget, want.kind));
        // A control's id is stored as its object name; rows with -1 must have no name at all.
        EXPECT_EQ(widget->objectName(), want.id == -1 ? QString() : QString::number(want.id));
        EXPECT_EQ(Caption(widget).toStdString(), want.caption);
        // Each of the four values is converted separately, so width is not the difference between
        // two converted edges.
        EXPECT_EQ(widget->geometry(),
                  QRect(units.ToPixelsX(want.x), units.ToPixelsY(want.y),
                        units.ToPixelsX(want.width), units.ToPixelsY(want.height)));
    }
}

TEST_F(MainDialogLayout, TabOrderFollowsTemplateOrder) {
    std::vector<int> expectedStops;
    for (const Expected& row : ExpectedControls()) {
        // Labels and group frames take no tab stop; every other row does.
        if (row.kind != Kind::Label && row.kind != Kind::Group) expectedStops.push_back(row.id);
    }
    std::vector<int> stops;
    QWidget* widget = Control(expectedStops.front());
    // Takes as many steps as stops are expected. A missing stop then shows up as the ring wrapping
    // round early, and an extra one without a name as 0.
    for (std::size_t i = 0; i < expectedStops.size(); ++i) {
        stops.push_back(widget->objectName().toInt());
        // The focus chain also holds widgets that Tab skips and inner parts of compound controls,
        // such as those inside the log box. Only direct children of the window that accept Tab
        // count.
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus) || widget->parentWidget() != window.get());
    }
    EXPECT_EQ(stops, expectedStops);
}

TEST_F(MainDialogLayout, FixedSizeWindowInTemplateProportions) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("像素猎犬自动按键"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->width(), window->BaseUnits().ToPixelsX(447));
    EXPECT_EQ(window->height(), window->BaseUnits().ToPixelsY(201));
    const double aspect = static_cast<double>(window->width()) / window->height();
    // Horizontal and vertical units scale separately with the font, so the pixel ratio may stray
    // from 447 / 201, about 2.22. The 12 percent margin accepts roughly 1.96 to 2.49.
    EXPECT_NEAR(aspect, 447.0 / 201.0, 447.0 / 201.0 * 0.12);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
