#include "tests/dialog_x11/TargetProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace dialogx11 {
namespace {

using namespace std::chrono_literals;

ClientPoint WindowPoint(const x11test::RecordLine& click) {
    const auto [x, y] = click.Point("window");
    return {x, y};
}

}  // namespace

void PrintTo(const ClientPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

std::unique_ptr<TargetProgram> TargetProgram::Start(const std::filesystem::path& record,
                                                    int screenX, int screenY, int widthPx,
                                                    int heightPx,
                                                    const std::vector<Picture>& pictures) {
    x11test::ChildProcess::Options options;
    options.argv = {PIXHOUND_TARGET_PATH,
                    "--record",
                    record.string(),
                    "--size",
                    std::to_string(widthPx) + "x" + std::to_string(heightPx),
                    "--position",
                    std::to_string(screenX) + "," + std::to_string(screenY)};
    for (const Picture& picture : pictures) {
        options.argv.push_back(picture.file + "@" + std::to_string(picture.place.x) + "," +
                               std::to_string(picture.place.y));
    }
    options.environment = {"QT_QPA_PLATFORM=xcb"};
    auto process = x11test::ChildProcess::Start(options);
    if (!process) {
        ADD_FAILURE() << "cannot start " << PIXHOUND_TARGET_PATH;
        return nullptr;
    }
    const auto shown = x11test::WaitForRecordLines(record, "shown", 1, 10s);
    if (shown.empty()) {
        ADD_FAILURE() << "pixhound-target did not come up";
        return nullptr;
    }
    const auto [originX, originY] = shown[0].Point("screen");
    return std::make_unique<TargetProgram>(std::move(*process), record,
                                           static_cast<std::uint32_t>(shown[0].Number("window")),
                                           originX, originY);
}

TargetProgram::TargetProgram(x11test::ChildProcess process, std::filesystem::path record,
                             std::uint32_t window, int originX, int originY)
    : m_process(std::move(process)),
      m_record(std::move(record)),
      m_window(window),
      m_originX(originX),
      m_originY(originY) {}

std::vector<ClientPoint> TargetProgram::Clicks() const {
    std::vector<ClientPoint> points;
    for (const x11test::RecordLine& line : x11test::ReadRecord(m_record)) {
        if (line.kind == "click" && line.fields.at("button") == "left") {
            points.push_back(WindowPoint(line));
        }
    }
    return points;
}

}  // namespace dialogx11
