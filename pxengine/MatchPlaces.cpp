#include "pxengine/MatchPlaces.h"

#include <algorithm>
#include <cstdint>

namespace pxengine {

namespace {

// Ranks hits against their neighbours: more matching pixels first, then the
// earlier of equal ones. Hits arrive in row-major order, numbered by `order`;
// a position without a hit ranks 0, below every hit.
std::uint64_t Rank(const PictureMatch& hit, std::size_t order) {
    return (static_cast<std::uint64_t>(hit.score.matchedPx) << 32) |
           (0xFFFFFFFFu - static_cast<std::uint32_t>(order));
}

// For `count` rows of `width` values, row i of `out` becomes the element-wise
// largest of the rows of `in` from i - reach to i + reach (those there are);
// `out` may be `in`. Rows go in blocks of 2 * reach + 1, with running maxima
// from each block's start and from its end, so that every window is the
// larger of two of them whatever its reach.
void CenteredMax(const std::uint64_t* in, std::uint64_t* out, int count, std::size_t width,
                 int reach, std::vector<std::uint64_t>& fromStart,
                 std::vector<std::uint64_t>& fromEnd) {
    const int block = 2 * reach + 1;
    fromStart.resize(static_cast<std::size_t>(count) * width);
    fromEnd.resize(fromStart.size());
    const auto row = [width](auto* values, int i) {
        return values + static_cast<std::size_t>(i) * width;
    };
    const auto larger = [width](const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* to) {
        for (std::size_t c = 0; c < width; ++c) {
            to[c] = std::max(a[c], b[c]);
        }
    };
    for (int i = 0; i < count; ++i) {
        if (i % block == 0) {
            std::copy_n(row(in, i), width, row(fromStart.data(), i));
        } else {
            larger(row(fromStart.data(), i - 1), row(in, i), row(fromStart.data(), i));
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        if (i == count - 1 || i % block == block - 1) {
            std::copy_n(row(in, i), width, row(fromEnd.data(), i));
        } else {
            larger(row(fromEnd.data(), i + 1), row(in, i), row(fromEnd.data(), i));
        }
    }
    for (int i = 0; i < count; ++i) {
        const int first = std::max(0, i - reach);
        const int last = std::min(count - 1, i + reach);
        if (first / block != last / block) {
            larger(row(fromEnd.data(), first), row(fromStart.data(), last), row(out, i));
        } else if (first % block == 0) {
            // A window cut short by the first row.
            std::copy_n(row(fromStart.data(), last), width, row(out, i));
        } else {
            // A window cut short by the last row, whose block ends there.
            std::copy_n(row(fromEnd.data(), first), width, row(out, i));
        }
    }
}

}  // namespace

PlaceReach PlaceReachOf(const Image& picture) {
    return {std::max(1, picture.width / 2), std::max(1, picture.height / 2)};
}

std::vector<PictureMatch> FindMatchPlaces(PictureFinder& finder, const Image& image,
                                          const PixelRect& area, const Image& picture,
                                          const ColorDelta& delta, double similarity) {
    std::vector<PictureMatch> hits;
    finder.Scan(image, area, picture, delta, similarity,
                [&hits](const PictureMatch& hit, int required) {
                    hits.push_back(hit);
                    return required;
                });
    if (hits.empty()) {
        return hits;
    }
    // Each hit's rank and the best rank around it, over the hits' bounding box.
    PixelRect box{hits.front().position.x, hits.front().position.y, 0, hits.back().position.y + 1};
    for (const PictureMatch& hit : hits) {
        box.left = std::min(box.left, hit.position.x);
        box.right = std::max(box.right, hit.position.x + 1);
    }
    const auto widthPx = static_cast<std::size_t>(box.WidthPx());
    const auto cell = [&box, widthPx](const PictureMatch& hit) {
        return static_cast<std::size_t>(hit.position.y - box.top) * widthPx +
               static_cast<std::size_t>(hit.position.x - box.left);
    };
    std::vector<std::uint64_t> ranks(widthPx * static_cast<std::size_t>(box.HeightPx()));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        ranks[cell(hits[i])] = Rank(hits[i], i);
    }
    std::vector<std::uint64_t> best(ranks.size());
    std::vector<std::uint64_t> fromStart;
    std::vector<std::uint64_t> fromEnd;
    // Deliberate: the neighbourhood is the picture-sized rectangle centred on
    // the hit, not every position where the picture would overlap it. With
    // the latter, copies on a grid whose cells share a border line each lay
    // in the next one's reach, the earlier of each pair won, and one copy
    // of a board of 81 was left.
    const PlaceReach reach = PlaceReachOf(picture);
    for (int y = 0; y < box.HeightPx(); ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * widthPx;
        CenteredMax(ranks.data() + rowStart, best.data() + rowStart, box.WidthPx(), 1, reach.xPx,
                    fromStart, fromEnd);
    }
    CenteredMax(best.data(), best.data(), box.HeightPx(), widthPx, reach.yPx, fromStart, fromEnd);

    std::vector<PictureMatch> places;
    for (const PictureMatch& hit : hits) {
        if (best[cell(hit)] == ranks[cell(hit)]) {
            places.push_back(hit);
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const PictureMatch& a, const PictureMatch& b) {
                         return a.score.matchedPx > b.score.matchedPx;
                     });
    return places;
}

}  // namespace pxengine
