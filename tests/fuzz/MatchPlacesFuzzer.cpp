// Feeds scenes made from arbitrary bytes to FindMatchPlaces at a SIMD level
// (FindersForInput) and holds it to the plain rule worked out position by position.
// The scenes are what makes places hard to tell apart: a picture laid down
// again and again on a grid whose pitch is near its size (cells that touch,
// overlap or stand a little apart), over a background of few colours with
// plain areas, some copies touched up so that exact copies, look-alikes and
// ties mix. The finders live across inputs, as in a scan.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pxengine/MatchPlaces.h"
#include "pxengine/PictureFinder.h"
#include "tests/fuzz/FindersForInput.h"
#include "tests/pxengine/ReferenceFinder.h"
#include "tests/pxengine/SimdLevels.h"

namespace {

using pxengine::Image;
using pxengine::PictureMatch;

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "match_places_fuzzer: %s\n", what);
        std::abort();
    }
}

std::uint32_t& PixelAt(Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// Opaque pixels from a palette of up to four colours, in runs, so that plain
// areas are common.
Image Runs(FuzzedDataProvider& input, const std::vector<std::uint32_t>& palette, int widthPx,
           int heightPx) {
    Image image;
    image.width = widthPx;
    image.height = heightPx;
    image.pixels.resize(static_cast<std::size_t>(widthPx) * heightPx);
    std::size_t i = 0;
    while (i < image.pixels.size()) {
        const std::uint32_t colour =
            palette[input.ConsumeIntegralInRange<std::size_t>(0, palette.size() - 1)];
        const std::size_t run = input.ConsumeIntegralInRange<std::size_t>(1, 24);
        for (std::size_t end = std::min(image.pixels.size(), i + run); i < end; ++i) {
            image.pixels[i] = colour;
        }
    }
    return image;
}

// Places are listed best first, equal ones in row-major order, and no two
// lie within each other's neighbourhood: what any caller relies on, checked
// apart from the reference.
void CheckPlaces(const std::vector<PictureMatch>& places, const Image& picture) {
    const pxengine::PlaceReach reach = pxengine::PlaceReachOf(picture);
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const PictureMatch& a = places[i];
            const PictureMatch& b = places[j];
            Require(a.score.matchedPx > b.score.matchedPx ||
                        (a.score.matchedPx == b.score.matchedPx &&
                         (a.position.y < b.position.y ||
                          (a.position.y == b.position.y && a.position.x < b.position.x))),
                    "places out of order");
            Require(std::abs(a.position.x - b.position.x) > reach.xPx ||
                        std::abs(a.position.y - b.position.y) > reach.yPx,
                    "two places within one neighbourhood");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<pxengine::SimdLevel> levels = pxtest::SupportedSimdLevels();
    static std::vector<pxengine::PictureFinder> finders(levels.begin(), levels.end());

    FuzzedDataProvider input(data, size);
    std::vector<std::uint32_t> palette(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (std::uint32_t& colour : palette) {
        colour = 0xFF000000u | input.ConsumeIntegral<std::uint32_t>();
    }
    const int pictureWidthPx = input.ConsumeIntegralInRange(1, 12);
    const int pictureHeightPx = input.ConsumeIntegralInRange(1, 8);
    Image picture = Runs(input, palette, pictureWidthPx, pictureHeightPx);
    Image image = Runs(input, palette, input.ConsumeIntegralInRange(pictureWidthPx, 64),
                       input.ConsumeIntegralInRange(pictureHeightPx, 40));

    // The grid: a pitch from two under the picture's size to two over it.
    const int pitchX = std::max(1, pictureWidthPx + input.ConsumeIntegralInRange(-2, 2));
    const int pitchY = std::max(1, pictureHeightPx + input.ConsumeIntegralInRange(-2, 2));
    const int startX = input.ConsumeIntegralInRange(0, image.width - pictureWidthPx);
    const int startY = input.ConsumeIntegralInRange(0, image.height - pictureHeightPx);
    const int columns = input.ConsumeIntegralInRange(0, 8);
    const int rows = input.ConsumeIntegralInRange(0, 8);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = startX + column * pitchX;
            const int top = startY + row * pitchY;
            if (left + pictureWidthPx > image.width || top + pictureHeightPx > image.height) {
                continue;
            }
            for (int y = 0; y < pictureHeightPx; ++y) {
                for (int x = 0; x < pictureWidthPx; ++x) {
                    PixelAt(image, left + x, top + y) = picture.At(x, y);
                }
            }
        }
    }
    // Touch-ups: single pixels of the image in palette colours.
    const int touches = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < touches; ++i) {
        PixelAt(image, input.ConsumeIntegralInRange(0, image.width - 1),
                input.ConsumeIntegralInRange(0, image.height - 1)) =
            palette[input.ConsumeIntegralInRange<std::size_t>(0, palette.size() - 1)];
    }
    picture.hasAlpha = input.ConsumeBool();
    if (picture.hasAlpha) {
        for (std::uint32_t& pixel : picture.pixels) {
            pixel = input.ConsumeIntegralInRange(0, 3) == 0 ? pixel & 0x00FFFFFF : pixel;
        }
    }
    const pxengine::PixelRect area = input.ConsumeBool()
                                         ? pxengine::PixelRect{0, 0, image.width, image.height}
                                         : pxengine::PixelRect{input.ConsumeIntegralInRange(-4, 40),
                                                               input.ConsumeIntegralInRange(-4, 30),
                                                               input.ConsumeIntegralInRange(0, 68),
                                                               input.ConsumeIntegralInRange(0, 44)};
    const double similarity = input.ConsumeIntegralInRange(1, 100) / 100.0;

    const std::vector<PictureMatch> expected =
        pxtest::ReferenceMatchPlaces(image, area, picture, {}, similarity);
    CheckPlaces(expected, picture);
    for (pxengine::PictureFinder& finder : pxfuzz::FindersForInput(input, finders)) {
        Require(pxengine::FindMatchPlaces(finder, image, area, picture, {}, similarity) == expected,
                "the places and the plain rule's disagree");
    }
    return 0;
}
