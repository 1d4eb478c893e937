// pixhound-grab: cuts a reference picture out of a frozen capture of the
// screen or of one window, saves it as pixhound reads it and says how well
// it identifies its place.
#include <cstdio>
#include <optional>
#include <string>

#include "os/CommandLine.h"
#include "os/ConsoleText.h"
#include "pxengine/PictureNote.h"
#include "tools/common/LiveScreen.h"
#include "tools/pixhound-grab/Bmp24File.h"
#include "tools/pixhound-grab/GrabNote.h"
#include "tools/pixhound-grab/GrabOptions.h"
#include "tools/pixhound-grab/GrabReport.h"
#include "tools/pixhound-grab/PickerWindow.h"
#include "tools/pixhound-grab/PictureCut.h"

namespace {

// Deliberate: 1 is the user's cancel alone; everything the tool cannot do
// (input it cannot use, no display, no such window, a file it cannot write)
// is 2, as pixhound-find's input it cannot use, so that a script can tell a
// cancel from a failure.
constexpr int kSaved = 0;
constexpr int kCancelled = 1;
constexpr int kBadInput = 2;

int BadInput(const std::string& problem) {
    os::WriteText(stderr, "pixhound-grab: " + problem + "\n");
    return kBadInput;
}

std::string RectText(const pxengine::PixelRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.WidthPx()) + "," + std::to_string(rect.HeightPx());
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string error;
    const std::optional<pxgrab::GrabOptions> options =
        pxgrab::ParseGrabOptions(os::CommandLineArguments(argc, argv), error);
    if (!options) {
        return BadInput(error + " (see --help)");
    }
    if (options->help) {
        std::fputs(pxgrab::kGrabUsage, stdout);
        return kSaved;
    }
    const std::optional<pxtools::LiveCapture> capture =
        pxtools::CaptureLiveScreen(options->window, std::nullopt, error, options->windowName);
    if (!capture) {
        return BadInput(error);
    }
    const pxengine::Image& frozen = capture->image;
    if (frozen.width == 0 || frozen.height == 0) {
        return BadInput(options->window
                            ? "window " + options->windowName + " shows nothing on the screen"
                            : std::string("the screen shows nothing"));
    }

    // The rectangle in the frozen picture's own pixels.
    pxengine::PixelRect cut;
    if (options->rect) {
        cut = {options->rect->left - capture->originX, options->rect->top - capture->originY,
               options->rect->right - capture->originX, options->rect->bottom - capture->originY};
        if (!pxgrab::InsideImage(cut, frozen.width, frozen.height)) {
            const pxengine::PixelRect captured{capture->originX, capture->originY,
                                               capture->originX + frozen.width,
                                               capture->originY + frozen.height};
            return BadInput("--rect " + RectText(*options->rect) +
                            " is not wholly inside the capture, " + RectText(captured));
        }
    } else {
        const pxgrab::PickResult picked =
            pxgrab::PickRectangle(argc, argv, frozen, capture->screenX, capture->screenY);
        if (picked.outcome == pxgrab::PickResult::Outcome::Cancelled) {
            std::fputs("pixhound-grab: cancelled, nothing saved\n", stderr);
            return kCancelled;
        }
        if (picked.outcome == pxgrab::PickResult::Outcome::Failed) {
            return BadInput("cannot show the picture to cut: " + picked.error);
        }
        cut = picked.rect;
    }

    const pxengine::Image picture = pxgrab::CutPicture(frozen, cut);
    if (!pxgrab::SaveBmp24(options->outputFile, picture, error)) {
        return BadInput(error);
    }
    const pxgrab::GrabReport report = pxgrab::ReportOnCut(frozen, cut, picture);
    os::WriteText(stdout, pxgrab::ReportText(report, capture->originX, capture->originY));
    // Deliberate: a note that cannot be written leaves the picture saved
    // (status 2, one line). A note of an earlier cut beside it then names
    // another picture, so the scan takes it for stale and searches at 0.70.
    const std::string note = pxengine::PictureNotePath(options->outputFile);
    if (!pxgrab::SaveGrabNote(note, options->outputFile, picture, report, capture->originX,
                              capture->originY, error)) {
        return BadInput("the picture is saved, but not its note: " + error);
    }
    os::WriteText(stdout, "note: " + note + "\n");
    return kSaved;
}
