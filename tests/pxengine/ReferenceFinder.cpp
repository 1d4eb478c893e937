#include "tests/pxengine/ReferenceFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pxtest {

namespace {

bool Compared(const pxengine::Image& picture, int x, int y) {
    return !picture.hasAlpha || (picture.At(x, y) >> 24) != 0;
}

bool Within(std::uint32_t a, std::uint32_t b, const pxengine::ColorDelta& delta) {
    const auto channel = [](std::uint32_t pixel, int shift) {
        return static_cast<int>((pixel >> shift) & 0xFF);
    };
    return std::abs(channel(a, 16) - channel(b, 16)) <= delta.red &&
           std::abs(channel(a, 8) - channel(b, 8)) <= delta.green &&
           std::abs(channel(a, 0) - channel(b, 0)) <= delta.blue;
}

// A pixel of the picture that is compared, where it lies in the picture.
struct ComparedPixel {
    int x;
    int y;
    std::uint32_t colour;
};

std::vector<ComparedPixel> ComparedPixels(const pxengine::Image& picture) {
    std::vector<ComparedPixel> pixels;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Compared(picture, x, y)) {
                pixels.push_back({x, y, picture.At(x, y)});
            }
        }
    }
    return pixels;
}

// Every hit, in row-major order: each position's score counted pixel by
// pixel, once. The picture's compared pixels are listed once rather than
// asked for at every position, and with no delta a pixel matches only its
// own colour, one comparison instead of three channels': the fuzzers check
// millions of scenes against this.
std::vector<pxengine::PictureMatch> Hits(const pxengine::Image& image,
                                         const pxengine::PixelRect& area,
                                         const pxengine::Image& picture,
                                         const pxengine::ColorDelta& delta, double similarity) {
    // In 64 bits: the area's far edges may lie anywhere in the range of int.
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const std::int64_t lastX = std::int64_t{std::min(area.right, image.width)} - picture.width;
    const std::int64_t lastY = std::int64_t{std::min(area.bottom, image.height)} - picture.height;
    if (!pxengine::IsValidSimilarity(similarity) || picture.width == 0 || picture.height == 0) {
        return {};
    }
    const std::vector<ComparedPixel> pixels = ComparedPixels(picture);
    const int compared = static_cast<int>(pixels.size());
    if (compared == 0) {
        return {};
    }
    const int required = pxengine::RequiredMatches(similarity, compared);
    std::vector<pxengine::PictureMatch> hits;
    const auto collect = [&](auto matches) {
        for (int y = top; y <= lastY; ++y) {
            for (int x = left; x <= lastX; ++x) {
                int score = 0;
                for (const ComparedPixel& pixel : pixels) {
                    score += matches(image.At(x + pixel.x, y + pixel.y), pixel.colour) ? 1 : 0;
                }
                if (score >= required) {
                    hits.push_back({{x, y}, {score, compared}});
                }
            }
        }
    };
    if (delta == pxengine::ColorDelta{}) {
        collect([](std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0x00FFFFFFu) == 0; });
    } else {
        collect([&delta](std::uint32_t a, std::uint32_t b) { return Within(a, b, delta); });
    }
    return hits;
}

// Whether `a` beats `b`: more matching pixels, or as many and earlier.
bool Beats(const pxengine::PictureMatch& a, const pxengine::PictureMatch& b) {
    if (a.score.matchedPx != b.score.matchedPx) {
        return a.score.matchedPx > b.score.matchedPx;
    }
    return a.position.y != b.position.y ? a.position.y < b.position.y : a.position.x < b.position.x;
}

}  // namespace

std::optional<pxengine::PictureMatch> ReferenceFind(const pxengine::Image& image,
                                                    const pxengine::PixelRect& area,
                                                    const pxengine::Image& picture,
                                                    const pxengine::ColorDelta& delta,
                                                    double similarity) {
    std::optional<pxengine::PictureMatch> best;
    for (const pxengine::PictureMatch& hit : Hits(image, area, picture, delta, similarity)) {
        if (!best || Beats(hit, *best)) {
            best = hit;
        }
    }
    return best;
}

std::vector<pxengine::PictureMatch> ReferenceMatchPlaces(const pxengine::Image& image,
                                                         const pxengine::PixelRect& area,
                                                         const pxengine::Image& picture,
                                                         const pxengine::ColorDelta& delta,
                                                         double similarity) {
    const std::vector<pxengine::PictureMatch> hits = Hits(image, area, picture, delta, similarity);
    // The hits by position, so that each looks at its own neighbourhood only.
    std::vector<const pxengine::PictureMatch*> at(image.pixels.size(), nullptr);
    for (const pxengine::PictureMatch& hit : hits) {
        at[static_cast<std::size_t>(hit.position.y) * image.width + hit.position.x] = &hit;
    }
    // The picture-sized rectangle centred on a hit, at least a pixel each way.
    const int reachX = std::max(1, picture.width / 2);
    const int reachY = std::max(1, picture.height / 2);
    std::vector<pxengine::PictureMatch> places;
    for (const pxengine::PictureMatch& hit : hits) {
        bool beaten = false;
        for (int y = std::max(0, hit.position.y - reachY);
             y <= std::min(image.height - 1, hit.position.y + reachY); ++y) {
            for (int x = std::max(0, hit.position.x - reachX);
                 x <= std::min(image.width - 1, hit.position.x + reachX); ++x) {
                const pxengine::PictureMatch* other =
                    at[static_cast<std::size_t>(y) * image.width + x];
                beaten = beaten || (other != nullptr && Beats(*other, hit));
            }
        }
        if (!beaten) {
            places.push_back(hit);
        }
    }
    std::sort(places.begin(), places.end(), Beats);
    return places;
}

}  // namespace pxtest
