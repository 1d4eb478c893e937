/*
 * Launches pixhound-target and reads back what it writes to its record file, which is the one
 * channel from that process to the test. Start turns the wanted size, place and pictures into a
 * command line, then waits for the record to name a window. After that the object keeps just the
 * window's identity and origin; clicks are read from the file anew on each call.
 */
#include "tests/dialog_x11/TargetProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace dialogx11 {
namespace {

using namespace std::chrono_literals;
using pxtarget::TargetRecord;

}  // namespace

// GoogleTest finds this through the argument's namespace, so it has to stay in the namespace of
// ClientPoint. Failure messages then show "(70, 60)" instead of raw bytes.
void PrintTo(const ClientPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

std::unique_ptr<TargetProgram> TargetProgram::Start(const std::filesystem::path& record,
                                                    int screenX, int screenY, int widthPx,
                                                    int heightPx,
                                                    const std::vector<Picture>& pictures,
                                                    const std::vector<std::string>& options) {
    x11test::ChildProcess::Options program;
    program.argv = {PIXHOUND_TARGET_PATH,
                    "--record",
                    record.string(),
                    "--size",
                    std::to_string(widthPx) + "x" + std::to_string(heightPx),
                    "--position",
                    std::to_string(screenX) + "," + std::to_string(screenY)};
    program.argv.insert(program.argv.end(), options.begin(), options.end());
    for (const Picture& picture : pictures) {
        // One argument for each picture, with the place after an @: a file a.bmp at (150, 100) is
        // passed as a.bmp@150,100. The order matters, as ClickedPictures reports pictures by
        // index.
        program.argv.push_back(picture.file + "@" + std::to_string(picture.place.x) + "," +
                               std::to_string(picture.place.y));
    }
    program.environment = {"QT_QPA_PLATFORM=xcb"};
    auto process = x11test::ChildProcess::Start(program);
    if (!process) {
        ADD_FAILURE() << "cannot start " << PIXHOUND_TARGET_PATH;
        return nullptr;
    }
    // A window of 0 means that the target has not reported itself yet. The wait ends with the
    // first record that names a window, or after ten seconds.
    const TargetRecord shown = x11test::WaitForTargetRecord(
        record, [](const TargetRecord& read) { return read.window != 0; }, 10s);
    if (shown.window == 0) {
        ADD_FAILURE() << "pixhound-target did not come up";
        return nullptr;
    }
    // The origin comes from the record and not from the position asked for, since a window manager
    // may place the window elsewhere.
    return std::make_unique<TargetProgram>(std::move(*process), record, shown.window, shown.screenX,
                                           shown.screenY);
}

TargetProgram::TargetProgram(x11test::ChildProcess process, std::filesystem::path record,
                             std::uint32_t window, int originX, int originY)
    : m_process(std::move(process)),
      m_record(std::move(record)),
      m_window(window),
      m_originX(originX),
      m_originY(originY) {}

// Reads the whole record again each time, so a later call can return more points than an earlier
// one. Clicks of other buttons are left out.
std::vector<ClientPoint> TargetProgram::Clicks() const {
    std::vector<ClientPoint> points;
    for (const TargetRecord::Click& click : pxtarget::ReadTargetRecord(m_record).clicks) {
        if (click.left) {
            points.push_back({click.windowX, click.windowY});
        }
    }
    return points;
}

// Applies the same left-button filter as Clicks, so entries of the two lists correspond by index
// as long as no click arrives between the two calls.
std::vector<int> TargetProgram::ClickedPictures() const {
    std::vector<int> pictures;
    for (const TargetRecord::Click& click : pxtarget::ReadTargetRecord(m_record).clicks) {
        if (click.left) {
            pictures.push_back(click.picture.value_or(-1));
        }
    }
    return pictures;
}

}  // namespace dialogx11
