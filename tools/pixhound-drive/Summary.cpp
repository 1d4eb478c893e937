/*
 * Builds the text report on a session from two log files and the target's record. Summarise reads
 * all three, counts logged binds and runs, gathers picture hits with a regular expression and
 * groups the recorded clicks by what they hit. When a scripted outcome is passed, DescribeScripted
 * adds its bind and divides the same clicks between the scan run and the click run, by comparing
 * their times with those taken at each start and stop.
 */
#include "tools/pixhound-drive/Summary.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "os/Utf8Path.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tools/pixhound-drive/LogMessages.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace drive {

using pxtarget::TargetRecord;

namespace {

// "1 line", "10 lines".
std::string Counted(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// One picture's hits, merged over the whole run log. `times` also counts the repeats that `places`
// leaves out, so it is never smaller than places.size().
struct Found {
    std::string picture;
    std::vector<std::string> places;  // "152,87", each once, in the order found
    std::size_t times = 0;

    std::string Describe() const {
        // Three hits at 152,87 read "图1.bmp at 152,87 (3 times)"; a fourth at 10,20 turns that
        // into "图1.bmp at 2 places (4 times)".
        return picture +
               (places.size() == 1 ? " at " + places.front()
                                   : " at " + std::to_string(places.size()) + " places") +
               " (" + Counted(times, "time") + ")";
    }
};

// Hits are logged as the picture's name, "坐标：", x, a full-width comma, y.
std::vector<Found> FoundPictures(const std::vector<std::string>& runLog) {
    // Compiled once, on the first call. The whole message has to fit the pattern, so other log
    // lines are skipped; a minus sign is accepted in either coordinate.
    static const std::regex hit(std::string("^(.+\\.bmp)") + logtext::kHitAt + "(-?[0-9]+)" +
                                logtext::kHitComma + "(-?[0-9]+)$");
    std::vector<Found> found;
    for (const std::string& message : runLog) {
        std::smatch parts;
        if (!std::regex_match(message, parts, hit)) {
            continue;
        }
        auto known = std::ranges::find(found, parts.str(1), &Found::picture);
        if (known == found.end()) {
            // insert may move the vector's storage, so `known` is taken afresh from its return
            // value. Appending keeps the pictures in the order they were first hit.
            known = found.insert(found.end(), Found{parts.str(1), {}, 0});
        }
        const std::string place = parts.str(2) + "," + parts.str(3);
        if (std::ranges::find(known->places, place) == known->places.end()) {
            known->places.push_back(place);
        }
        ++known->times;
    }
    return found;
}

// The picture's folder and name, "pictures1/图1.bmp": tasks have pictures of
// the same name.
std::string PictureName(const std::string& path) {
    const std::filesystem::path file = os::PathFromUtf8(path);
    return os::Utf8FromPath(file.parent_path().filename() / file.filename());
}

// "6 on 图1.bmp, 2 elsewhere in the target"
std::string WhereClicksLanded(const TargetRecord& record,
                              const std::vector<TargetRecord::Click>& clicks) {
    // Ordered by picture index, so pictures come out in the record's order however the clicks were
    // mixed.
    std::map<int, std::size_t> onPicture;
    std::size_t elsewhere = 0;
    for (const auto& click : clicks) {
        if (click.picture) {
            ++onPicture[*click.picture];
        } else {
            ++elsewhere;
        }
    }
    std::ostringstream text;
    for (const auto& [picture, count] : onPicture) {
        const auto index = static_cast<std::size_t>(picture);
        // An index without a picture in the record is shown as a number, such as "picture 7". A
        // negative one becomes huge in the cast and takes the same branch.
        text << count << " on "
             << (index < record.pictures.size() ? PictureName(record.pictures[index].file)
                                                : "picture " + std::to_string(picture))
             << ", ";
    }
    text << elsewhere << " elsewhere in the target";
    return text.str();
}

// Keeps the clicks timed after `after` and not after `notAfter`, in the record's order; nullopt
// leaves the end open.
std::vector<TargetRecord::Click> ClicksBetween(const TargetRecord& record, InputTime after,
                                               std::optional<InputTime> notAfter) {
    std::vector<TargetRecord::Click> clicks;
    std::ranges::copy_if(record.clicks, std::back_inserter(clicks), [&](const auto& click) {
        return InputTimeAfter(click.serverTime, after) &&
               !(notAfter && InputTimeAfter(click.serverTime, *notAfter));
    });
    return clicks;
}

std::size_t CountAfter(const std::vector<TargetRecord::Click>& clicks, InputTime time) {
    return static_cast<std::size_t>(std::ranges::count_if(
        clicks, [&](const auto& click) { return InputTimeAfter(click.serverTime, time); }));
}

void DescribeScripted(const TargetRecord& record, const SessionOutcome& outcome,
                      std::ostringstream& text) {
    const BindOutcome& bind = outcome.bind;
    // The engine's window number is signed and the record's is unsigned. The cast compares the
    // same 32 bits, so a number with the top bit set still matches.
    text << "  bound window       " << bind.engineWindow
         << (static_cast<std::uint32_t>(bind.engineWindow) == record.window
                 ? " (the target's window)"
                 : " (NOT the target's window " + std::to_string(record.window) + ")")
         << ", client area " << bind.clientRight << " x " << bind.clientBottom << "\n";

    // The scan run is taken to last until the click run starts, not until its own Stop, so clicks
    // of a pass still finishing are included and then picked out by CountAfter. With start 100,
    // stop 500 and the click run starting at 900, a click at 520 is in the scan and among those
    // after Stop.
    const auto scan = ClicksBetween(record, outcome.scan.start, outcome.clickRun.times.start);
    text << "  scan run           " << scan.size() << " clicks: " << WhereClicksLanded(record, scan)
         << "; " << CountAfter(scan, outcome.scan.stop)
         << " of them after Stop, while the pass under way finished\n";

    // Calibration measures from the window's outer corner and the click run
    // clicks those numbers in its inside: a frame of its own moves the click
    // off the spot the pointer rested on, by the frame's width and title.
    const CalibratedRun& run = outcome.clickRun;
    text << "  calibrated point   " << run.loggedPoint.x << "," << run.loggedPoint.y
         << " (the pointer rested at " << run.point.x << "," << run.point.y
         << " of the target's inside)\n";
    // No later run bounds this one, so its end is left open.
    const auto clicked = ClicksBetween(record, run.times.start, std::nullopt);
    // Both coordinates must equal the logged ones; a click one pixel off counts as elsewhere.
    const auto onPoint = std::ranges::count_if(clicked, [&](const auto& click) {
        return click.windowX == run.loggedPoint.x && click.windowY == run.loggedPoint.y;
    });
    text << "  click run          " << clicked.size() << " clicks: " << onPoint
         << " on the calibrated point, " << clicked.size() - static_cast<std::size_t>(onPoint)
         << " elsewhere; " << CountAfter(clicked, run.times.stop)
         << " of them after Stop, while the step under way finished\n";
}

}  // namespace

// The files are read before any text is built, so a read that throws leaves no partial summary.
// `scripted` may be null, which leaves out the part about the scripted runs.
std::string Summarise(const SessionFiles& files, const SessionOutcome* scripted) {
    const auto runLogFile = files.logFolder / os::PathFromUtf8(support::kRunLogFile);
    const auto debugLogFile = files.logFolder / os::PathFromUtf8(support::kDebugLogFile);
    const std::vector<std::string> runLog = ReadLogMessages(runLogFile);
    const std::vector<std::string> debugLog = ReadLogMessages(debugLogFile);
    const TargetRecord record = pxtarget::ReadTargetRecord(files.targetRecord);

    std::ostringstream text;
    text << "pixhound summary\n";
    text << "  run log            " << os::Utf8FromPath(runLogFile) << " ("
         << Counted(runLog.size(), "line") << ")\n";
    text << "  debug log          " << os::Utf8FromPath(debugLogFile) << " ("
         << Counted(debugLog.size(), "line") << ")\n";
    text << "  target record      " << os::Utf8FromPath(files.targetRecord) << "\n";
    const std::size_t binds = CountStartingWith(runLog, logtext::kBindDone);
    text << "  window bound       "
         << (binds > 0 ? "yes, " + Counted(binds, "time") : std::string("no")) << "\n";
    text << "  runs started       " << CountStartingWith(runLog, logtext::kScanStarted) << " scan, "
         << CountStartingWith(runLog, logtext::kClickStarted) << " click\n";
    const std::vector<Found> found = FoundPictures(runLog);
    text << "  pictures found     ";
    if (found.empty()) {
        text << "none logged (hits are logged while 调试开关 is ticked)";
    }
    for (std::size_t index = 0; index < found.size(); ++index) {
        text << (index > 0 ? "; " : "") << found[index].Describe();
    }
    text << "\n";
    text << "  clicks on target   " << record.clicks.size() << ": "
         << WhereClicksLanded(record, record.clicks) << "\n";
    if (scripted != nullptr) {
        DescribeScripted(record, *scripted, text);
    }
    return text.str();
}

}  // namespace drive
