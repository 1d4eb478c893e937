// pixhound-drive: drives pixhound's dialog on an X server through real
// pointer input, for the demo script and the end-to-end tests.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/MainDialogTemplate.h"
#include "platform/x11/xcb/XcbConnection.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/OpenDisplay.h"
#include "tools/pixhound-drive/Screenshot.h"
#include "tools/pixhound-drive/ScriptedSession.h"
#include "tools/pixhound-drive/Summary.h"
#include "tools/pixhound-drive/TargetPlacement.h"
#include "tools/pixhound-drive/WindowLookup.h"

namespace {

using namespace std::chrono_literals;
using drive::DriveError;
using drive::OpenDisplay;

constexpr char kUsage[] =
    "usage: pixhound-drive COMMAND [OPTIONS]\n"
    "Drives pixhound's dialog on the X server of $DISPLAY through real pointer input.\n"
    "  probe                         exit 0 when the display can be opened\n"
    "  wait-window-manager           wait until a window manager runs\n"
    "  target-position WxH           wait for pixhound's window and print X,Y where\n"
    "                                a target window of that size fits beside it;\n"
    "                                with no room, move pixhound to the left edge first\n"
    "  scripted-run --logs DIR --record FILE [--screenshot FILE.png]\n"
    "                                bind pixhound-target, scan for 图1 and stop, then\n"
    "                                calibrate and click, and stop; print a summary.\n"
    "                                DIR is pixhound's current directory, FILE the\n"
    "                                target's record\n"
    "  summary --logs DIR --record FILE\n"
    "                                print what the logs and the record tell\n"
    "  close                         close pixhound's window as its close box does\n";

constexpr std::size_t kDemoClicks = 5;
constexpr int kScreenshotMarginPx = 12;
constexpr auto kWindowTimeout = 20s;
constexpr auto kMoveTimeout = 2s;
// Openbox announces itself a moment before it handles map requests.
constexpr auto kWindowManagerSettle = 500ms;

std::optional<std::string> OptionValue(const std::vector<std::string>& arguments,
                                       const std::string& name) {
    for (std::size_t index = 2; index + 1 < arguments.size(); ++index) {
        if (arguments[index] == name) {
            return arguments[index + 1];
        }
    }
    return std::nullopt;
}

std::string RequiredOption(const std::vector<std::string>& arguments, const std::string& name) {
    auto value = OptionValue(arguments, name);
    if (!value) {
        throw DriveError(std::string("missing ") + name + "\n" + kUsage);
    }
    return *value;
}

drive::SessionFiles Files(const std::vector<std::string>& arguments) {
    return {RequiredOption(arguments, "--logs"), RequiredOption(arguments, "--record")};
}

int WaitForWindowManager() {
    auto connection = OpenDisplay();
    drive::WindowLookup windows(*connection);
    const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
    while (!windows.WindowManagerAnnounced()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DriveError("no window manager came up");
        }
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(kWindowManagerSettle);
    return 0;
}

int PrintTargetPosition(const std::string& size) {
    int widthPx = 0;
    int heightPx = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &widthPx, &heightPx) != 2) {
        throw DriveError("target-position wants WxH, got " + size);
    }
    auto connection = OpenDisplay();
    drive::WindowLookup windows(*connection);
    const xcb_window_t dialog = windows.WaitForTitle(MainDialogTemplate().caption, kWindowTimeout);
    const xcb_screen_t& screen = connection->Screen();
    const auto placeBeside = [&]() -> std::optional<QPoint> {
        const auto frame = windows.Frame(dialog);
        const auto client = windows.ClientArea(dialog);
        if (!frame || !client) {
            throw DriveError("pixhound's window has gone away");
        }
        return drive::PlaceBeside(*frame, *client, QSize(widthPx, heightPx),
                                  QSize(screen.width_in_pixels, screen.height_in_pixels));
    };
    std::optional<QPoint> place = placeBeside();
    if (!place) {
        // A window manager may have centred pixhound on a small screen: at
        // the left edge it leaves the most room to its right.
        const QRect before = windows.Frame(dialog).value_or(QRect());
        windows.Move(dialog, QPoint(0, before.top()));
        const auto deadline = std::chrono::steady_clock::now() + kMoveTimeout;
        while (windows.Frame(dialog).value_or(QRect()).left() == before.left() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        place = placeBeside();
    }
    if (!place) {
        throw DriveError("the screen has no room for the target beside pixhound");
    }
    std::printf("%d,%d\n", place->x(), place->y());
    return 0;
}

int ScriptedRun(const std::vector<std::string>& arguments) {
    const drive::SessionFiles files = Files(arguments);
    const std::optional<std::string> screenshot = OptionValue(arguments, "--screenshot");
    drive::ScriptedSession session(files);
    drive::SessionOutcome outcome;
    std::printf("binding the target...\n");
    std::fflush(stdout);
    outcome.bind = session.BindTarget();
    std::printf("scanning for 图1...\n");
    std::fflush(stdout);
    outcome.scan = session.ScanRun(1, kDemoClicks, [&] {
        if (screenshot) {
            drive::SaveScreenshot(
                session.BothWindows().adjusted(-kScreenshotMarginPx, -kScreenshotMarginPx,
                                               kScreenshotMarginPx, kScreenshotMarginPx),
                *screenshot);
        }
    });
    std::printf("calibrating and clicking...\n");
    std::fflush(stdout);
    outcome.clickRun = session.CalibratedClickRun(kDemoClicks);
    std::printf("%s", drive::Summarise(files, &outcome).c_str());
    return 0;
}

int Close() {
    auto connection = OpenDisplay();
    drive::WindowLookup windows(*connection);
    const xcb_window_t dialog = windows.FindByTitle(MainDialogTemplate().caption);
    if (dialog == XCB_WINDOW_NONE) {
        throw DriveError("pixhound's window is not there");
    }
    windows.RequestClose(dialog);
    return 0;
}

int Run(const std::vector<std::string>& arguments) {
    const std::string command = arguments.size() > 1 ? arguments[1] : "";
    if (command == "probe") {
        return platform::x11::XcbConnection::Open() ? 0 : 1;
    }
    if (command == "wait-window-manager") {
        return WaitForWindowManager();
    }
    if (command == "target-position" && arguments.size() == 3) {
        return PrintTargetPosition(arguments[2]);
    }
    if (command == "scripted-run") {
        return ScriptedRun(arguments);
    }
    if (command == "summary") {
        std::printf("%s", drive::Summarise(Files(arguments), nullptr).c_str());
        return 0;
    }
    if (command == "close") {
        return Close();
    }
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(std::vector<std::string>(argv, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pixhound-drive: %s\n", error.what());
        return 1;
    }
}
