// Feeds small scenes made from arbitrary bytes, searched in areas with
// corners anywhere in the range of int, to the picture finder at a SIMD
// level this processor runs (FindersForInput): it must give what the plain rule
// gives, the best hit with its exact count of matching pixels and every
// place the picture matches, and the best hit must lie inside the clipped
// area, hold the count it claims and meet the share. The finders live
// across inputs, as in a scan, so that a picture prepared for one search is
// never wrongly kept for the next.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "pxengine/MatchPlaces.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "tests/fuzz/FindersForInput.h"
#include "tests/pxengine/ReferenceFinder.h"
#include "tests/pxengine/SimdLevels.h"

namespace {

using pxengine::ColorDelta;
using pxengine::Image;
using pxengine::PicturePosition;
using pxengine::PixelRect;

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "matcher_fuzzer: %s\n", what);
        std::abort();
    }
}

// Pixels from a small palette, so that matches and near matches are common;
// palette colours may lie within a few steps of each other.
Image MakeImage(FuzzedDataProvider& input, const std::vector<std::uint32_t>& palette, int widthPx,
                int heightPx) {
    Image image;
    image.width = widthPx;
    image.height = heightPx;
    image.pixels.resize(static_cast<std::size_t>(widthPx) * heightPx);
    for (std::uint32_t& pixel : image.pixels) {
        pixel = palette[input.ConsumeIntegralInRange<std::size_t>(0, palette.size() - 1)];
    }
    return image;
}

bool Within(std::uint32_t a, std::uint32_t b, const ColorDelta& delta) {
    const auto apart = [a, b](int shift) {
        return std::abs(static_cast<int>((a >> shift) & 0xFF) -
                        static_cast<int>((b >> shift) & 0xFF));
    };
    return apart(16) <= delta.red && apart(8) <= delta.green && apart(0) <= delta.blue;
}

// The hit lies wholly inside the area clipped to the image, and as many of
// the picture's compared pixels match there as it says, enough for the share.
void CheckHit(const Image& image, const PixelRect& area, const Image& picture,
              const ColorDelta& delta, double similarity, const pxengine::PictureMatch& match) {
    const PicturePosition hit = match.position;
    const PixelRect clipped = pxengine::Intersect(area, {0, 0, image.width, image.height});
    Require(hit.x >= clipped.left && hit.y >= clipped.top &&
                hit.x + picture.width <= clipped.right && hit.y + picture.height <= clipped.bottom,
            "a hit outside the clipped area");
    int compared = 0;
    int matching = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.At(x, y);
            if (picture.hasAlpha && pixel >> 24 == 0) {
                continue;
            }
            ++compared;
            matching += Within(image.At(hit.x + x, hit.y + y), pixel, delta) ? 1 : 0;
        }
    }
    Require(match.score.comparedPx == compared && match.score.matchedPx == matching,
            "a hit whose counts are not its own");
    Require(compared > 0 && matching >= pxengine::RequiredMatches(similarity, compared),
            "a hit that does not reach the share");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<pxengine::SimdLevel> levels = pxtest::SupportedSimdLevels();
    static std::vector<pxengine::PictureFinder> finders(levels.begin(), levels.end());

    FuzzedDataProvider input(data, size);
    std::vector<std::uint32_t> palette(input.ConsumeIntegralInRange<std::size_t>(1, 8));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = i > 0 && input.ConsumeBool()
                         ? palette[i - 1] + input.ConsumeIntegralInRange<std::uint32_t>(0, 0x030303)
                         : input.ConsumeIntegral<std::uint32_t>();
    }
    const int widthPx = input.ConsumeIntegralInRange(1, 64);
    const int heightPx = input.ConsumeIntegralInRange(1, 40);
    Image image = MakeImage(input, palette, widthPx, heightPx);
    const int pictureWidthPx = input.ConsumeIntegralInRange(1, 16);
    const int pictureHeightPx = input.ConsumeIntegralInRange(1, 10);
    Image picture = MakeImage(input, palette, pictureWidthPx, pictureHeightPx);
    // Most pictures are cut from the image, as on a screen, then touched up.
    if (pictureWidthPx <= image.width && pictureHeightPx <= image.height && input.ConsumeBool()) {
        const int left = input.ConsumeIntegralInRange(0, image.width - pictureWidthPx);
        const int top = input.ConsumeIntegralInRange(0, image.height - pictureHeightPx);
        for (int y = 0; y < pictureHeightPx; ++y) {
            for (int x = 0; x < pictureWidthPx; ++x) {
                if (!input.ConsumeBool()) {
                    picture.pixels[static_cast<std::size_t>(y) * pictureWidthPx + x] =
                        image.At(left + x, top + y);
                }
            }
        }
    }
    // Alpha as the decoder leaves it: opaque, or some pixels fully
    // transparent in a picture that carries transparency.
    picture.hasAlpha = input.ConsumeBool();
    for (std::uint32_t& pixel : picture.pixels) {
        pixel = picture.hasAlpha && input.ConsumeBool() ? pixel & 0x00FFFFFF : pixel | 0xFF000000;
    }
    for (std::uint32_t& pixel : image.pixels) {
        pixel |= 0xFF000000;
    }
    // Corners near the image, or anywhere in the range of int, its ends
    // included: an area far out or reaching past the image is clipped, never
    // wrapped around into another.
    const auto corner = [&input](int nearFrom, int nearTo) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                return input.ConsumeIntegral<int>();
            case 1:
                return input.ConsumeBool()
                           ? std::numeric_limits<int>::min() + input.ConsumeIntegralInRange(0, 64)
                           : std::numeric_limits<int>::max() - input.ConsumeIntegralInRange(0, 64);
            default:
                return input.ConsumeIntegralInRange(nearFrom, nearTo);
        }
    };
    const PixelRect area{corner(-8, 72), corner(-8, 48), corner(-8, 72), corner(-8, 48)};
    // A zero delta, the scan's, or small ones, or any.
    ColorDelta delta;
    if (input.ConsumeBool()) {
        const auto channel = [&input] {
            return input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint8_t>(0, 4)
                                       : input.ConsumeIntegral<std::uint8_t>();
        };
        delta = {channel(), channel(), channel()};
    }
    const double similarity = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 1000) / 1000.0
                                                  : input.ConsumeFloatingPoint<double>();

    const auto expected = pxtest::ReferenceFind(image, area, picture, delta, similarity);
    const auto places = pxtest::ReferenceMatchPlaces(image, area, picture, delta, similarity);
    for (pxengine::PictureFinder& finder : pxfuzz::FindersForInput(input, finders)) {
        Require(finder.Find(image, area, picture, delta, similarity) == expected,
                "the finder and the plain rule disagree");
        Require(
            pxengine::FindMatchPlaces(finder, image, area, picture, delta, similarity) == places,
            "the places and the plain rule's disagree");
    }
    if (expected) {
        CheckHit(image, area, picture, delta, similarity, *expected);
    }
    return 0;
}
