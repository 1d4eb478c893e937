// pixhound-find: searches a picture in an image file, on the live screen or
// in one window, and prints where it is.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "os/CommandLine.h"
#include "os/ConsoleText.h"
#include "pxengine/DominantColour.h"
#include "pxengine/MatchPlaces.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PictureNote.h"
#include "tools/common/LiveScreen.h"
#include "tools/pixhound-find/FindOptions.h"

namespace {

constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kBadInput = 2;

int BadInput(const std::string& problem) {
    os::WriteText(stderr, "pixhound-find: " + problem + "\n");
    return kBadInput;
}

// The image to search: the --screen file, or what the live screen shows.
std::optional<pxtools::LiveCapture> ObtainHaystack(const pixhound_find::FindOptions& options,
                                                   std::string& error) {
    if (!options.screenFile) {
        return pxtools::CaptureLiveScreen(options.window, options.rect, error, options.windowName);
    }
    pxengine::PictureResult screen = pxengine::LoadPictureFile(*options.screenFile);
    error = screen.error;
    if (!screen.picture) {
        return std::nullopt;
    }
    pxtools::LiveCapture file;
    file.image = std::move(*screen.picture);
    return file;
}

void WarnIfPlain(const pxengine::Image& picture) {
    const pxengine::DominantColour dominant = pxengine::FindDominantColour(picture);
    if (dominant.share >= pxengine::kPlainShare) {
        std::fprintf(stderr,
                     "pixhound-find: warning: the picture is %d%% one colour (%06X); it matches "
                     "wherever that colour fills an area its size\n",
                     static_cast<int>(dominant.share * 100), dominant.rgb);
    }
}

// The share to search with: --sim's, or the picture's note's, or the scan's.
// A note that cannot be used is told on stderr, and the scan's share used,
// as the scan does.
double SimilarityFor(const pixhound_find::FindOptions& options, const pxengine::Image& picture) {
    if (options.similarityGiven) {
        return options.similarity;
    }
    const std::string notePath = pxengine::PictureNotePath(options.pictureFile);
    const pxengine::NoteReading note = pxengine::ReadPictureNote(notePath, picture);
    if (!note.problem.empty()) {
        os::WriteText(stderr, "pixhound-find: warning: the note " + notePath + " is not used (" +
                                  note.problem + "); searching at " +
                                  std::to_string(note.similarity).substr(0, 4) + "\n");
    }
    return note.similarity;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<pixhound_find::FindOptions> options =
        pixhound_find::ParseFindOptions(os::CommandLineArguments(argc, argv), error);
    if (!options) {
        return BadInput(error + " (see --help)");
    }
    if (options->help) {
        std::fputs(pixhound_find::kUsage, stdout);
        return kFound;
    }
    const pxengine::PictureResult picture = pxengine::LoadPictureFile(options->pictureFile);
    if (!picture.picture) {
        return BadInput(picture.error);
    }
    const std::optional<pxtools::LiveCapture> haystack = ObtainHaystack(*options, error);
    // Deliberate: no display to capture (one line, "cannot open the X
    // display") ends with the status of input it cannot use, not with 1,
    // which says the picture is not there: a script waiting for a picture
    // must not take a missing display for a screen without it.
    if (!haystack) {
        return BadInput(error);
    }
    WarnIfPlain(*picture.picture);
    // The requested part of the haystack, in the haystack's own coordinates.
    const pxengine::Image& image = haystack->image;
    const pxengine::PixelRect covered{haystack->originX, haystack->originY,
                                      haystack->originX + image.width,
                                      haystack->originY + image.height};
    const pxengine::PixelRect inside =
        pxengine::Intersect(options->rect.value_or(covered), covered);
    const pxengine::PixelRect area{inside.left - covered.left, inside.top - covered.top,
                                   inside.right - covered.left, inside.bottom - covered.top};
    const double similarity = SimilarityFor(*options, *picture.picture);
    pxengine::PictureFinder finder;
    std::vector<pxengine::PictureMatch> hits;
    if (options->all) {
        hits = pxengine::FindMatchPlaces(finder, image, area, *picture.picture, options->delta,
                                         similarity);
    } else if (const std::optional<pxengine::PictureMatch> best =
                   finder.Find(image, area, *picture.picture, options->delta, similarity)) {
        hits.push_back(*best);
    }
    for (const pxengine::PictureMatch& hit : hits) {
        std::printf("%d %d", hit.position.x + haystack->originX,
                    hit.position.y + haystack->originY);
        if (options->all) {
            std::printf(" %s", hit.score.Text().c_str());
        }
        std::putchar('\n');
    }
    return hits.empty() ? kNotFound : kFound;
}
