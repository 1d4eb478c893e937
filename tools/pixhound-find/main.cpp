// pixhound-find: searches a picture in an image file (or, with the X11
// engine, on the live screen) and prints where it is.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pxengine/PictureFile.h"
#include "pxengine/PictureFinder.h"
#include "tools/pixhound-find/FindOptions.h"
#include "tools/pixhound-find/PlainPicture.h"

namespace {

constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kBadInput = 2;

int BadInput(const std::string& problem) {
    std::fprintf(stderr, "pixhound-find: %s\n", problem.c_str());
    return kBadInput;
}

// The image to search: the --screen file, or what the live screen shows.
std::optional<pxengine::Image> ObtainHaystack(const pixhound_find::FindOptions& options,
                                              std::string& error) {
    if (!options.screenFile) {
        error = "searching the live screen needs the X11 engine; give --screen IMAGE";
        return std::nullopt;
    }
    pxengine::PictureResult screen = pxengine::LoadPictureFile(*options.screenFile);
    error = screen.error;
    return std::move(screen.picture);
}

void WarnIfPlain(const pxengine::Image& picture) {
    const pixhound_find::DominantColour dominant = pixhound_find::FindDominantColour(picture);
    if (dominant.share >= pixhound_find::kPlainShare) {
        std::fprintf(stderr,
                     "pixhound-find: warning: the picture is %d%% one colour (%06X); it matches "
                     "wherever that colour fills an area its size\n",
                     static_cast<int>(dominant.share * 100), dominant.rgb);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<pixhound_find::FindOptions> options =
        pixhound_find::ParseFindOptions(std::vector<std::string>(argv + 1, argv + argc), error);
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
    const std::optional<pxengine::Image> haystack = ObtainHaystack(*options, error);
    if (!haystack) {
        return BadInput(error);
    }
    WarnIfPlain(*picture.picture);
    const pxengine::PixelRect area =
        options->rect.value_or(pxengine::PixelRect{0, 0, haystack->width, haystack->height});
    pxengine::PictureFinder finder;
    const std::optional<pxengine::PicturePosition> found =
        finder.Find(*haystack, area, *picture.picture, options->delta, options->similarity);
    if (!found) {
        return kNotFound;
    }
    std::printf("%d %d\n", found->x, found->y);
    return kFound;
}
