/*
 * Plays a user's session with pixhound and its target window: binding, scan runs, and calibration
 * followed by a click run. Input goes out through m_input at places m_windows finds, and results
 * come back from two files, pixhound's logs and the target's record, which are read again at each
 * poll. The steps that wait for a log line count such lines before they click and wait for the
 * count to grow, so lines of earlier steps are not mistaken for new ones. Runs are told apart by
 * the input time of their Start click.
 */
#include "tools/pixhound-drive/ScriptedSession.h"

#include <algorithm>
#include <string_view>
#include <thread>

#include "app/ControlIds.h"
#include "app/MainDialogTemplate.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/LogMessages.h"

namespace drive {
namespace {

using namespace std::chrono_literals;

constexpr char kTargetTitle[] = "pixhound-target";
constexpr auto kWindowTimeout = 20s;
// A bind waits 3.9 s by itself, a calibration 3 s.
constexpr auto kBindTimeout = 15s;
constexpr auto kCalibrationTimeout = 10s;
constexpr auto kClicksTimeout = 15s;
// A scan pass over one slot lasts a little over 100 ms, a click step as
// long: a target that has had no click for several times that has seen the
// last of a stopped run.
constexpr auto kQuietPeriod = 600ms;
constexpr auto kQuietTimeout = 10s;
constexpr auto kPollPause = 20ms;

using logtext::kBindDone;
using logtext::kCalibratedX;
using logtext::kCalibratedY;
using logtext::kClientBottom;
using logtext::kClientRight;
using logtext::kWindowHandle;

// Calibration wants a spot of the target where no picture is, so that its
// clicks are told apart from the scan's; this far from every picture.
constexpr int kSpotClearancePx = 8;
constexpr int kSpotGridPx = 8;

// `what` is the subject of the error message, as in "the target's window has gone away".
ScreenRect Required(std::optional<ScreenRect> area, const std::string& what) {
    if (!area) {
        throw DriveError(what + " has gone away");
    }
    return *area;
}

// The message must start with the label, as only its length is used here. std::stoi skips blanks
// before the number and ignores text after it; without a number it throws std::invalid_argument,
// not DriveError.
int NumberAfter(const std::string& message, std::string_view label) {
    return std::stoi(message.substr(label.size()));
}

// The last message that starts with `label`, as the number that follows it.
int LastNumberAfter(const std::vector<std::string>& messages, std::string_view label) {
    const auto found =
        std::ranges::find_if(messages.rbegin(), messages.rend(),
                             [&](const std::string& m) { return m.starts_with(label); });
    if (found == messages.rend()) {
        throw DriveError("the log has no line " + std::string(label));
    }
    return NumberAfter(*found, label);
}

// The bind writes its lines in a fixed order: "绑定窗口完毕", the engine's
// window, the measured window and the four edges.
BindOutcome ParseBind(const std::vector<std::string>& debugLog) {
    const auto done = std::ranges::find(debugLog.rbegin(), debugLog.rend(), std::string(kBindDone));
    // The base of a reverse iterator is the element after the one it points at. With no match it
    // is the log's beginning, which is why the test below looks at `done` first, then at the count
    // of lines, and only then at the lines.
    const auto first = done.base();  // the line after "绑定窗口完毕"
    if (done == debugLog.rend() || debugLog.end() - first < 6 ||
        !first[0].starts_with(kWindowHandle) || !first[1].starts_with(kWindowHandle)) {
        throw DriveError("the debug log does not hold the bind's lines");
    }
    BindOutcome outcome;
    outcome.engineWindow = NumberAfter(first[0], kWindowHandle);
    outcome.windowUnderPointer = NumberAfter(first[1], kWindowHandle);
    outcome.clientRight = NumberAfter(first[4], kClientRight);
    outcome.clientBottom = NumberAfter(first[5], kClientBottom);
    return outcome;
}

// Tries a grid of points inside the target, in its own coordinates. At a width of 100, x runs 8,
// 16 ... 88. A picture at x 40 that is 20 wide grows to cover 32 up to 67, so in its rows 24 and
// 72 are the nearest free columns.
ScreenPoint FreeSpot(const pxtarget::TargetRecord& record) {
    const ScreenPoint centre{record.widthPx / 2, record.heightPx / 2};
    std::vector<ScreenPoint> spots;
    for (int y = kSpotClearancePx; y < record.heightPx - kSpotClearancePx; y += kSpotGridPx) {
        for (int x = kSpotClearancePx; x < record.widthPx - kSpotClearancePx; x += kSpotGridPx) {
            const bool clear = std::ranges::none_of(record.pictures, [&](const auto& picture) {
                return ScreenRect{picture.x, picture.y, picture.widthPx, picture.heightPx}
                    .Grown(kSpotClearancePx)
                    .Contains(x, y);
            });
            if (clear) {
                spots.push_back({x, y});
            }
        }
    }
    if (spots.empty()) {
        throw DriveError("the target has no spot free of pictures to calibrate on");
    }
    // Of spots equally near the centre the first one wins, the upper and then the left one, so the
    // same record gives the same spot.
    return *std::ranges::min_element(
        spots, {}, [&](const ScreenPoint& spot) { return ManhattanDistance(spot, centre); });
}

}  // namespace

// The window lookups use m_windows, so it has to be declared before m_dialog and m_target.
ScriptedSession::ScriptedSession(SessionFiles files)
    : m_files(std::move(files)),
      m_dialog(m_windows.WaitForTitle(MainDialogTemplate().caption, kWindowTimeout)),
      m_target(m_windows.WaitForTitle(kTargetTitle, kWindowTimeout)) {
    // The record says "shown" once the pictures are painted on the screen.
    WaitUntil([&] { return Record().window != 0; }, kWindowTimeout,
              "the target to show its pictures");
}

ScriptedSession::~ScriptedSession() = default;

InputTime ScriptedSession::Click(int controlId) {
    // Asked afresh at every click: a window manager may have moved the dialog.
    return m_input.ClickAt(m_windows.ControlClickPoint(m_dialog, controlId));
}

ScreenRect ScriptedSession::TargetArea() {
    return Required(m_windows.ClientArea(m_target), "the target's window");
}

std::vector<std::string> ScriptedSession::RunLog() const {
    return ReadLogMessages(m_files.logFolder / os::PathFromUtf8(support::kRunLogFile));
}

std::vector<std::string> ScriptedSession::DebugLog() const {
    return ReadLogMessages(m_files.logFolder / os::PathFromUtf8(support::kDebugLogFile));
}

pxtarget::TargetRecord ScriptedSession::Record() const {
    return pxtarget::ReadTargetRecord(m_files.targetRecord);
}

// Compares by wrapped difference: for a time of 0xFFFFFFF0, a click at 0x00000010 is 32 ms later
// and counts. A click stamped with exactly `time` does not.
std::size_t ScriptedSession::ClicksAfter(InputTime time) const {
    const auto clicks = Record().clicks;
    return static_cast<std::size_t>(std::ranges::count_if(
        clicks, [&](const auto& click) { return InputTimeAfter(click.serverTime, time); }));
}

void ScriptedSession::WaitUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout, const std::string& what) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so it runs at least once and one that already
    // holds passes. An exception from it, such as an unreadable log's DriveError, ends the wait.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DriveError("waited in vain for " + what);
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

// Returns 600 ms after the last change in the number of clicks at the earliest. If a click shows
// up after 500 ms, the period starts again and the wait lasts at least 1100 ms.
void ScriptedSession::WaitUntilTargetQuiet() const {
    std::size_t clicks = Record().clicks.size();
    auto quietSince = std::chrono::steady_clock::now();
    WaitUntil(
        [&] {
            const std::size_t now = Record().clicks.size();
            if (now != clicks) {
                clicks = now;
                quietSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - quietSince >= kQuietPeriod;
        },
        kQuietTimeout, "the target to get no more clicks after Stop");
}

BindOutcome ScriptedSession::BindTarget() {
    // Counted before the click, or a quickly logged bind could be included and the wait would
    // never see an increase. The bottom edge is the bind's last line, so once it is there the
    // lines ParseBind needs are there too.
    const std::size_t bindsBefore = CountStartingWith(DebugLog(), kClientBottom);
    Click(ids::kBindButton);
    // The dialog gives the user a moment to point at the target: the
    // pointer goes there at once and rests there until the bind is over.
    m_input.MoveTo(TargetArea().Centre());
    WaitUntil([&] { return CountStartingWith(DebugLog(), kClientBottom) > bindsBefore; },
              kBindTimeout, "the bind to be logged");
    return ParseBind(DebugLog());
}

// `clicks` is a minimum: the tool keeps working during whileRunning and until Stop is clicked, so
// the target may record more.
RunTimes ScriptedSession::RunUntilClicks(int startControl, std::size_t clicks,
                                         const std::function<void()>& whileRunning) {
    RunTimes times;
    times.start = Click(startControl);
    WaitUntil([&] { return ClicksAfter(times.start) >= clicks; }, kClicksTimeout,
              std::to_string(clicks) + " clicks on the target");
    // An empty std::function throws when called, and RepeatScanRun passes one.
    if (whileRunning) {
        whileRunning();
    }
    times.stop = Click(ids::kStopButton);
    // Late clicks of this run would carry times after the next run's start and be counted there.
    WaitUntilTargetQuiet();
    return times;
}

RunTimes ScriptedSession::ScanRun(int slot, std::size_t clicks,
                                  const std::function<void()>& whileRunning) {
    // Slots are numbered from 1, so slot 1 is entry 0 of the table.
    Click(kSlots.at(static_cast<std::size_t>(slot - 1)).imageCheck);
    Click(ids::kDebugCheck);
    return RunUntilClicks(ids::kStartButton, clicks, whileRunning);
}

RunTimes ScriptedSession::RepeatScanRun(std::size_t clicks) {
    // Clicks neither the slot's control nor kDebugCheck, so the run uses them as earlier steps
    // left them.
    return RunUntilClicks(ids::kStartButton, clicks, {});
}

CalibratedRun ScriptedSession::CalibratedClickRun(std::size_t clicks,
                                                  const std::function<void()>& whileRunning) {
    CalibratedRun run;
    run.point = FreeSpot(Record());
    const std::size_t calibrationsBefore = CountStartingWith(RunLog(), kCalibratedX);
    Click(ids::kCalibrateButton);
    // The spot is relative to the target's inside: with that at (100, 50), spot (40, 24) is screen
    // point (140, 74).
    m_input.MoveTo(TargetArea().TopLeft() + run.point);
    WaitUntil([&] { return CountStartingWith(RunLog(), kCalibratedX) > calibrationsBefore; },
              kCalibrationTimeout, "the calibration to be logged");
    // One reading serves both coordinates. The last lines are taken, since earlier calibrations
    // may be in the same log.
    const std::vector<std::string> runLog = RunLog();
    run.loggedPoint = {LastNumberAfter(runLog, kCalibratedX),
                       LastNumberAfter(runLog, kCalibratedY)};
    run.times = RunUntilClicks(ids::kAutoClickButton, clicks, whileRunning);
    return run;
}

// Joins the windows with their frames, and takes in any desktop between them. Frames of 300x200 at
// (0, 0) and 400x300 at (250, 100) give 650x400 at (0, 0).
ScreenRect ScriptedSession::BothWindows() {
    return Required(m_windows.Frame(m_dialog), "the dialog's window")
        .United(Required(m_windows.Frame(m_target), "the target's window"));
}

void ScriptedSession::CloseDialog() {
    // Only a request: nothing here waits for the dialog to go.
    m_windows.RequestClose(m_dialog);
}

}  // namespace drive
