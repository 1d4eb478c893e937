#include "tests/dialog_x11/RealDialogFixture.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "app/ControlIds.h"
#include "engine/EngineDriver.h"
#include "platform/DesktopFactory.h"
#include "pxengine/EngineFactory.h"
#include "support/DelayCounter.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/dialog_x11/TestApplication.h"
#include "tests/dialog_x11/WindowFrame.h"
#include "tests/dialog_x11/WindowManagerState.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/ServeEventsUntil.h"

namespace dialogx11 {
namespace {

// Room between the dialog and the target, so that no click meant for one
// reaches the other.
constexpr int kGapPx = 40;
// How long a click that should not come gets to arrive all the same.
constexpr int kStrayClickWaitMs = 300;

}  // namespace

void RealDialogFixture::SetUp() {
    TestApplication::Require(display);
    if (display == nullptr) return;
    workingDir = std::make_unique<TempWorkingDir>();
    desktop = platform::CreateDesktop();
    hand = pxengine::x11::X11ScreenBackend::Create(display->Name().c_str());
    ASSERT_NE(hand, nullptr) << "no XTest connection to " << display->Name();
    SetUpOnDisplay();
}

void RealDialogFixture::TearDown() {
    if (window) window->Close();
    window.reset();
    dialog.reset();
    target.reset();
}

void RealDialogFixture::OpenDialog(platform::GlobalKey* stopKey) {
    dialog = std::make_unique<CpixhoundDlg>(*desktop, pxengine::CreateAutomationEngine, nullptr,
                                            stopKey);
    window = std::make_unique<ui::QtDialogWindow>(*dialog, nullptr);
    window->Open();
    window->show();
    Drive(*window);
    ASSERT_TRUE(g_engine.IsConnected()) << "the engine did not connect to " << display->Name();
}

// Returns once the window is on screen where Qt thinks it is: a window
// manager takes it into its frame after it is mapped, and Qt hears of that a
// little later. The window stays where Qt put it, as in the application: a
// move asked for while a window manager is still placing the window can
// come into effect in the middle of a later click.
void RealDialogFixture::Drive(ui::QtDialogWindow& shown) {
    m_shown = &shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const auto id = static_cast<std::uint32_t>(shown.winId());
    if (display->HasWindowManager()) {
        ASSERT_TRUE(WaitUntil([&] { return ShownByWindowManager(display->Name(), id); }))
            << "the window manager did not take the dialog on";
    }
    const auto placedAsQtThinks = [&] {
        const auto rect = desktop->WindowRect(static_cast<platform::WindowId>(id));
        const QPoint origin = shown.mapToGlobal(QPoint(0, 0));
        return rect && rect->left == origin.x() && rect->top == origin.y();
    };
    ASSERT_TRUE(WaitUntil(placedAsQtThinks)) << "the dialog is not where Qt thinks it is";
    // The frame as the X server has it. Qt's frameGeometry() is no guide:
    // under load it was seen as a 1x1 rectangle at the dialog's corner (Qt
    // had measured the frame while the window manager was still building
    // it), and a window placed "below" that covered the bind button and took
    // the click meant for it.
    const auto framed = [&] {
        const std::optional<QRect> frame = FrameOnScreen(display->Name(), id);
        if (frame) m_dialogFrame = *frame;
        return frame && frame->contains(QRect(shown.mapToGlobal(QPoint(0, 0)), shown.size()));
    };
    ASSERT_TRUE(WaitUntil(framed)) << "the dialog's frame does not surround it";
}

void RealDialogFixture::StartTarget(const std::vector<TargetProgram::Picture>& pictures,
                                    const std::vector<std::string>& options) {
    const QPoint place = BelowDialog();
    target = TargetProgram::Start(workingDir->Path() / "record.txt", place.x(), place.y(),
                                  kTargetWidthPx, kTargetHeightPx, pictures, options);
    ASSERT_NE(target, nullptr);
    const auto onScreen = hand->ClientAreaOnScreen(target->Window());
    ASSERT_TRUE(onScreen) << hand->LastError();
    ASSERT_EQ(std::make_pair(onScreen->x, onScreen->y),
              std::make_pair(target->OriginX(), target->OriginY()));
    ASSERT_EQ(std::make_pair(onScreen->width, onScreen->height),
              std::make_pair(kTargetWidthPx, kTargetHeightPx));
    AssertClearOfDialog(
        QRect(target->OriginX(), target->OriginY(), kTargetWidthPx, kTargetHeightPx));
}

QPoint RealDialogFixture::BelowDialog() const {
    return {m_dialogFrame.left(), m_dialogFrame.bottom() + kGapPx};
}

void RealDialogFixture::AssertClearOfDialog(const QRect& screenArea) {
    ASSERT_FALSE(screenArea.intersects(m_dialogFrame)) << "the window covers the dialog";
    const auto screen = hand->ScreenBounds();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QRect(screen->x, screen->y, screen->width, screen->height).contains(screenArea))
        << "the window does not fit on the screen below the dialog";
}

void RealDialogFixture::Click(int id) {
    QTest::mouseClick(m_shown->Control(id), Qt::LeftButton);
}

void RealDialogFixture::TypeInto(int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(m_shown->Control(id));
    ASSERT_NE(edit, nullptr) << "control " << id << " is no edit box";
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void RealDialogFixture::PointAt(int screenX, int screenY) {
    ASSERT_TRUE(hand->MovePointer(screenX, screenY)) << hand->LastError();
}

void RealDialogFixture::PointAtTarget(ClientPoint point) {
    PointAt(target->OriginX() + point.x, target->OriginY() + point.y);
}

void RealDialogFixture::BindHere() {
    support::ScopedDelaySpeedUp speedUp(kWaitSpeedUp);
    Click(ids::kBindButton);
}

void RealDialogFixture::BindAt(ClientPoint point) {
    PointAtTarget(point);
    BindHere();
}

void RealDialogFixture::CalibrateAt(ClientPoint point) {
    PointAtTarget(point);
    support::ScopedDelaySpeedUp speedUp(kWaitSpeedUp);
    Click(ids::kCalibrateButton);
}

std::vector<std::string> RealDialogFixture::RunLog() const {
    return FileMessages(workingDir->ReadFile(support::kRunLogFile));
}

std::string RealDialogFixture::BoundTargetLine() {
    return std::string(logtext::kBoundWindow) + "pixhound-target " +
           std::to_string(kTargetWidthPx) + "×" + std::to_string(kTargetHeightPx);
}

std::vector<std::string> RealDialogFixture::DebugLog() const {
    return FileMessages(workingDir->ReadFile(support::kDebugLogFile));
}

void RealDialogFixture::StopRuns() {
    Click(ids::kStopButton);
    EXPECT_TRUE(WaitUntil([&] { return dialog->RunningWorkers() == 0; }))
        << "a worker did not end after Stop";
}

std::vector<ClientPoint> RealDialogFixture::StopAndSettle() {
    StopRuns();
    return SettledClicks();
}

bool RealDialogFixture::ClicksArrived(std::size_t count) {
    return WaitUntil([&] { return target->Clicks().size() >= count; });
}

std::vector<ClientPoint> RealDialogFixture::ClickRunClicks() {
    TypeInto(ids::kIntervalEdit, "30");
    Click(ids::kAutoClickButton);
    EXPECT_TRUE(ClicksArrived(3)) << "the click run clicked " << target->Clicks().size()
                                  << " times";
    return StopAndSettle();
}

// Clicks reach the target in the order the X server made them, so every
// click of the runs comes before the marker; one after it was made after
// the runs had ended.
std::vector<ClientPoint> RealDialogFixture::SettledClicks() {
    ClickMarker(target->OriginX() + kMarker.x, target->OriginY() + kMarker.y, [&] {
        const std::vector<ClientPoint> clicks = target->Clicks();
        return std::ranges::find(clicks, kMarker) != clicks.end();
    });
    std::vector<ClientPoint> clicks = target->Clicks();
    const auto marker = std::ranges::find(clicks, kMarker);
    EXPECT_EQ(std::distance(marker, clicks.end()), 1) << "clicks arrived after the runs had ended";
    clicks.erase(marker, clicks.end());
    return clicks;
}

void RealDialogFixture::ClickMarker(int screenX, int screenY,
                                    const std::function<bool()>& arrived) {
    EXPECT_TRUE(hand->MovePointer(screenX, screenY));
    EXPECT_TRUE(hand->ClickLeft());
    EXPECT_TRUE(WaitUntil(arrived)) << "the marker click did not arrive";
    QTest::qWait(kStrayClickWaitMs);
}

bool RealDialogFixture::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return ServeEventsUntil(condition, timeoutMs);
}

}  // namespace dialogx11
