#include "tests/pxengine/ReferenceFinder.h"

#include <algorithm>
#include <cstdlib>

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

int Score(const pxengine::Image& image, const pxengine::Image& picture, int left, int top,
          const pxengine::ColorDelta& delta) {
    int matches = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Compared(picture, x, y) &&
                Within(image.At(left + x, top + y), picture.At(x, y), delta)) {
                ++matches;
            }
        }
    }
    return matches;
}

}  // namespace

std::optional<pxengine::PictureMatch> ReferenceFind(const pxengine::Image& image,
                                                    const pxengine::PixelRect& area,
                                                    const pxengine::Image& picture,
                                                    const pxengine::ColorDelta& delta,
                                                    double similarity) {
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int lastX = std::min(area.right, image.width) - picture.width;
    const int lastY = std::min(area.bottom, image.height) - picture.height;
    if (!pxengine::IsValidSimilarity(similarity) || picture.width == 0 || picture.height == 0) {
        return std::nullopt;
    }
    int compared = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            compared += Compared(picture, x, y) ? 1 : 0;
        }
    }
    if (compared == 0) {
        return std::nullopt;
    }
    const int required = pxengine::RequiredMatches(similarity, compared);
    std::optional<pxengine::PictureMatch> best;
    for (int y = top; y <= lastY; ++y) {
        for (int x = left; x <= lastX; ++x) {
            const int score = Score(image, picture, x, y, delta);
            if (score >= required && (!best || score > best->matchedPx)) {
                best = pxengine::PictureMatch{{x, y}, score, compared};
            }
        }
    }
    return best;
}

}  // namespace pxtest
