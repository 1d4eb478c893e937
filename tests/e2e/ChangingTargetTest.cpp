// The bound window changes under a running scan, on a private X server with
// and without a window manager: moved and resized, the picture is found and
// clicked at its new place; unmapped, covered or destroyed, the slot misses
// and pixhound goes on; a new window can then be bound and scanned.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "pxengine/Image.h"
#include "runs/ScanLogLines.h"
#include "support/LogText.h"
#include "tests/e2e/DialogBesideTarget.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tests/x11/support/TestWindow.h"
#include "tests/x11/support/WaitForTargetRecord.h"

namespace {

using namespace std::chrono_literals;
using pxtarget::TargetRecord;

constexpr int kTaskOneSlotOne = 0;
// Long enough for several scan passes of one slot.
constexpr auto kQuietSpell = 1500ms;
// A click that was on its way when the window changed may land on the old
// place; the clicks after it must land on the picture.
constexpr std::size_t kClicksInFlight = 1;

class ChangingTargetTest : public e2e::DialogBesideTarget {
protected:
    void SetUp() override {
        DialogBesideTarget::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_connection = platform::x11::XcbConnection::Open();
        ASSERT_NE(m_connection, nullptr);
    }

    void Configure(xcb_window_t window, std::uint16_t mask, std::vector<std::uint32_t> values) {
        ASSERT_TRUE(m_connection->Check(
            xcb_configure_window_checked(m_connection->Get(), window, mask, values.data()),
            "ConfigureWindow"));
    }

    void Map(xcb_window_t window, bool mapped) {
        xcb_connection_t* c = m_connection->Get();
        ASSERT_TRUE(m_connection->Check(
            mapped ? xcb_map_window_checked(c, window) : xcb_unmap_window_checked(c, window),
            mapped ? "MapWindow" : "UnmapWindow"));
    }

    // Waits for more clicks than the target has now, and expects the last
    // ones to be on task one's 图1.
    void ExpectClicksOnThePicture(const std::string& after) {
        const std::size_t before = Record().clicks.size();
        const std::size_t wanted = before + kClicksInFlight + 2;
        const TargetRecord record = x11test::WaitForTargetRecord(
            RecordFile(), [&](const TargetRecord& r) { return r.clicks.size() >= wanted; }, 20s);
        ASSERT_GE(record.clicks.size(), wanted) << "no clicks after the target was " << after;
        for (std::size_t index = before + kClicksInFlight; index < record.clicks.size(); ++index) {
            EXPECT_EQ(record.clicks[index].picture, std::optional<int>(kTaskOneSlotOne))
                << "after the target was " << after << ": click at " << record.clicks[index].windowX
                << "," << record.clicks[index].windowY;
        }
    }

    // The scan finds nothing for a while: no hit line is logged and the
    // target gets no click. The pass under way may still finish.
    void ExpectMisses(const std::string& what) {
        std::this_thread::sleep_for(300ms);
        const std::size_t hits = HitLines();
        const std::size_t clicks = Record().clicks.size();
        std::this_thread::sleep_for(kQuietSpell);
        EXPECT_EQ(HitLines(), hits) << "hits while the target was " << what;
        EXPECT_EQ(Record().clicks.size(), clicks) << "clicks while the target was " << what;
        EXPECT_TRUE(PixhoundRunning());
    }

    std::size_t HitLines() const {
        const auto lines = LogMessages(support::kRunLogFile);
        return static_cast<std::size_t>(
            std::count(lines.begin(), lines.end(), HitLine("图1.bmp", 64, 48)));
    }

    std::unique_ptr<platform::x11::XcbConnection> m_connection;
};

TEST_P(ChangingTargetTest, MovedResizedUnmappedCoveredDestroyedThenANewWindowIsBound) {
    auto session = std::make_unique<drive::ScriptedSession>(Files());
    session->BindTarget();
    const xcb_window_t target = session->TargetWindow();
    session->ScanRun(1, 2, [&] {
        Configure(target, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {900, 600});
        ExpectClicksOnThePicture("moved");
        Configure(target, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, {360, 240});
        ExpectClicksOnThePicture("resized");

        Map(target, false);
        ExpectMisses("unmapped");
        Map(target, true);
        ExpectClicksOnThePicture("mapped again");

        // A plain window over the whole screen hides the target.
        pxengine::Image grey{
            e2e::kScreenWidthPx, e2e::kScreenHeightPx,
            pxengine::PixelBuffer(
                static_cast<std::size_t>(e2e::kScreenWidthPx) * e2e::kScreenHeightPx, 0xFF808080u)};
        auto cover = x11test::TestWindow::Open(m_display->Name(), 0, 0, grey);
        ASSERT_NE(cover, nullptr);
        // A click of a pass that searched before the cover came raises the
        // target again under a window manager, as a click does; once no
        // such click can come, the cover is raised for good.
        std::this_thread::sleep_for(300ms);
        Configure(cover->Id(), XCB_CONFIG_WINDOW_STACK_MODE, {XCB_STACK_MODE_ABOVE});
        ExpectMisses("covered");
        cover->Destroy();
        ExpectClicksOnThePicture("uncovered");

        m_target.reset();
        ExpectMisses("destroyed");
    });

    // A new target, bound and scanned like the first.
    const std::filesystem::path secondRecord = m_folder.Path() / "second-record.txt";
    ASSERT_NO_FATAL_FAILURE(StartTarget(SamplePictures(), secondRecord, m_target));
    session = std::make_unique<drive::ScriptedSession>(
        drive::SessionFiles{m_folder.Path(), secondRecord});
    const drive::BindOutcome bind = session->BindTarget();
    EXPECT_EQ(static_cast<std::uint32_t>(bind.engineWindow), session->TargetWindow());
    session->RepeatScanRun(2);
    const TargetRecord second = pxtarget::ReadTargetRecord(secondRecord);
    ASSERT_GE(second.clicks.size(), 2u);
    for (const auto& click : second.clicks) {
        EXPECT_EQ(click.picture, std::optional<int>(kTaskOneSlotOne));
    }
}

INSTANTIATE_TEST_SUITE_P(X11, ChangingTargetTest, ::testing::Bool(),
                         x11test::WindowManagerCaseName);

}  // namespace
