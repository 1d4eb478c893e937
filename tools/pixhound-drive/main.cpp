// pixhound-drive: drives pixhound's dialog through real pointer input, for
// the demo script and the end-to-end tests: on an X server, and on Windows
// (under Wine in the tests) as pixhound-drive.exe.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/MainDialogTemplate.h"
#include "os/CommandLine.h"
#include "os/Utf8Path.h"
#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/Screenshot.h"
#include "tools/pixhound-drive/ScriptedSession.h"
#include "tools/pixhound-drive/Summary.h"
#include "tools/pixhound-drive/TargetPlacement.h"

namespace {

using namespace std::chrono_literals;
using drive::DriveError;

// Shown in two ways: alone on stderr with exit status 2 when no command fits, and behind the
// message for a missing required option, which ends with status 1.
constexpr char kUsage[] =
    "usage: pixhound-drive COMMAND [OPTIONS]\n"
    "Drives pixhound's dialog on this desktop (the X server of $DISPLAY, or\n"
    "Windows) through real pointer input.\n"
    "  probe                         exit 0 when the desktop can be reached\n"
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

// Given to both the scan run and the click run of scripted-run, so the two go by the same count.
constexpr std::size_t kDemoClicks = 5;
constexpr int kScreenshotMarginPx = 12;
constexpr auto kWindowTimeout = 20s;
constexpr auto kMoveTimeout = 2s;

// The search starts at 1, since argument 0 is the command, and stops one short of the end, so a
// name that comes last has no value and gives nullopt: {"summary", "--logs", "d"} gives "d",
// {"summary", "--logs"} nothing. The bound is written as index + 1 because size() - 1 would wrap
// round on an empty list. The first of repeated options wins.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments,
                                       const std::string& name) {
    for (std::size_t index = 1; index + 1 < arguments.size(); ++index) {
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

// A braced list is evaluated from left to right, so with both options missing it is --logs that
// gets reported.
drive::SessionFiles Files(const std::vector<std::string>& arguments) {
    // Names arrive as UTF-8, which a path takes as such only when told.
    return {os::PathFromUtf8(RequiredOption(arguments, "--logs")),
            os::PathFromUtf8(RequiredOption(arguments, "--record"))};
}

int WaitForWindowManager() {
    drive::DesktopWindows().WaitForWindowManager(kWindowTimeout);
    return 0;
}

// Only the finished "X,Y" line goes to stdout, so a script can read the output as it stands;
// whatever goes wrong is thrown and told on stderr by main.
int PrintTargetPosition(const std::string& size) {
    int widthPx = 0;
    int heightPx = 0;
    // sscanf returns how many numbers it stored: 2 for "640x480", 1 for "640", which is refused.
    // This comes before the desktop is opened, so a bad size fails at once and not after waiting
    // for a window.
    if (std::sscanf(size.c_str(), "%dx%d", &widthPx, &heightPx) != 2) {
        throw DriveError("target-position wants WxH, got " + size);
    }
    drive::DesktopWindows windows;
    const drive::WindowId dialog =
        windows.WaitForTitle(MainDialogTemplate().caption, kWindowTimeout);
    // Reads both rectangles anew at each call, because it is called a second time after the dialog
    // has been moved. A dialog closed in the meantime ends the command here.
    const auto placeBeside = [&]() -> std::optional<drive::ScreenPoint> {
        const auto frame = windows.Frame(dialog);
        const auto client = windows.ClientArea(dialog);
        if (!frame || !client) {
            throw DriveError("pixhound's window has gone away");
        }
        return drive::PlaceBeside(*frame, *client, widthPx, heightPx, windows.Screen());
    };
    std::optional<drive::ScreenPoint> place = placeBeside();
    if (!place) {
        // A window manager may have centred pixhound on a small screen: at
        // the left edge it leaves the most room to its right.
        const drive::ScreenRect before = windows.Frame(dialog).value_or(drive::ScreenRect());
        // The top is kept, so the dialog is asked to go sideways only.
        windows.Move(dialog, {0, before.top});
        const auto deadline = std::chrono::steady_clock::now() + kMoveTimeout;
        // Move only asks, so the frame is polled until its left edge differs from the old one. It
        // need not become 0, as a window manager may put the frame elsewhere. A dialog that
        // already stood at the left edge never changes and uses up the two seconds; that is no
        // error, since the placing below decides.
        while (windows.Frame(dialog).value_or(drive::ScreenRect()).left == before.left &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        place = placeBeside();
    }
    if (!place) {
        throw DriveError("the screen has no room for the target beside pixhound");
    }
    std::printf("%d,%d\n", place->x, place->y);
    return 0;
}

// The options are read first, so a missing one fails before the session is made. The steps then
// run in a fixed order, each leaving its result in `outcome` for the summary at the end. Each
// progress line is flushed because stdout is buffered when it goes to a pipe or file, and the line
// would otherwise show up only after the step it announces.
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
    // The screenshot is taken from inside the scan run through this callback; without --screenshot
    // the callback does nothing.
    outcome.scan = session.ScanRun(1, kDemoClicks, [&] {
        if (screenshot) {
            drive::SaveScreenshot(session.BothWindows().Grown(kScreenshotMarginPx),
                                  os::PathFromUtf8(*screenshot));
        }
    });
    std::printf("calibrating and clicking...\n");
    std::fflush(stdout);
    outcome.clickRun = session.CalibratedClickRun(kDemoClicks);
    std::printf("%s", drive::Summarise(files, &outcome).c_str());
    return 0;
}

// Looks for the window once, without waiting, and returns as soon as closing has been asked for;
// the window may still be there when the program ends.
int Close() {
    drive::DesktopWindows windows;
    const drive::WindowId dialog = windows.FindByTitle(MainDialogTemplate().caption);
    if (dialog == 0) {
        throw DriveError("pixhound's window is not there");
    }
    windows.RequestClose(dialog);
    return 0;
}

// The returned number is the exit status: 0 when the command is done, 2 when none fits. Failures
// inside a command are thrown instead, and main turns them into 1.
int Run(const std::vector<std::string>& arguments) {
    // Without arguments the command is empty, fits none of those below and ends at the usage text.
    const std::string command = arguments.empty() ? "" : arguments.front();
    if (command == "probe") {
        // Throws when it cannot.
        const drive::DesktopWindows desktop;
        return 0;
    }
    if (command == "wait-window-manager") {
        return WaitForWindowManager();
    }
    // With no size, or with extra arguments, this falls through to the usage text.
    if (command == "target-position" && arguments.size() == 2) {
        return PrintTargetPosition(arguments[1]);
    }
    if (command == "scripted-run") {
        return ScriptedRun(arguments);
    }
    if (command == "summary") {
        // No session ran in this process, so there is no outcome to pass, only the files.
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
        // The arguments are fetched inside the try block too, so an exception from there is also
        // reported in one line with status 1.
        return Run(os::CommandLineArguments(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pixhound-drive: %s\n", error.what());
        return 1;
    }
}
