/*
 * Checks how a click message finds its handler in a table of rows, where a row stands for one
 * control number or for a range of them. The tests send made-up messages through the table to a
 * Recorder, whose counts then show which handler ran and with which number.
 */
#include "ui/MessageMap.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Recorder {
    std::vector<int> rangeClicks;
    int singleClicks = 0;
    void OnRange(int controlId) { rangeClicks.push_back(controlId); }
    void OnSingle() { ++singleClicks; }
};

ui::Message ClickOn(int controlId) {
    ui::Message message;
    message.kind = ui::MessageKind::Command;
    message.controlId = controlId;
    message.notification = ui::kBnClicked;
    return message;
}

// A range takes every number from its first to its last, both included, and
// tells its handler which; numbers outside it go on to the next rows.
TEST(MessageMap, ARangeEntryTakesExactlyItsNumbersAndNamesTheSender) {
    // The single row starts right after the range, so number 21 shows both that the range ends at
    // 20 and that a later row is still tried.
    const std::array<ui::MessageEntry<Recorder>, 2> table = {
        ui::OnBnClickedRange(10, 20, &Recorder::OnRange),
        ui::OnBnClicked(21, &Recorder::OnSingle),
    };
    Recorder recorder;
    const auto dispatch = [&](int controlId) {
        ui::Message message = ClickOn(controlId);
        return ui::DispatchThroughTable<Recorder>(recorder, table, message);
    };
    EXPECT_FALSE(dispatch(9));
    EXPECT_TRUE(dispatch(10));
    EXPECT_TRUE(dispatch(15));
    EXPECT_TRUE(dispatch(20));
    EXPECT_TRUE(dispatch(21));
    EXPECT_FALSE(dispatch(22));
    EXPECT_EQ(recorder.rangeClicks, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(recorder.singleClicks, 1);

    ui::Message otherNotification = ClickOn(15);
    // Number 15 lies inside the range, so the other notification code alone makes this dispatch
    // fail.
    otherNotification.notification = ui::kBnClicked + 1;
    EXPECT_FALSE(ui::DispatchThroughTable<Recorder>(recorder, table, otherNotification));
}

}  // namespace
