#include "pxengine/MatchPlaces.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// The hits, given in row-major order, that are the best within their
// neighbourhoods among them; in that order.
std::vector<PictureMatch> BestAround(const std::vector<PictureMatch>& hits,
                                     const PlaceReach& reach) {
    if (hits.empty()) {
        return {};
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
    return places;
}

// Whether a position lies within reach of one of `hits`, over their
// bounding box grown by the reach: cheap to ask, and to make where the hits
// lie close together.
class NearHits {
public:
    NearHits(const std::vector<PictureMatch>& hits, const PlaceReach& reach) {
        m_box = {hits.front().position.x, hits.front().position.y, hits.front().position.x,
                 hits.front().position.y};
        for (const PictureMatch& hit : hits) {
            m_box.left = std::min(m_box.left, hit.position.x);
            m_box.top = std::min(m_box.top, hit.position.y);
            m_box.right = std::max(m_box.right, hit.position.x);
            m_box.bottom = std::max(m_box.bottom, hit.position.y);
        }
        m_box = {m_box.left - reach.xPx, m_box.top - reach.yPx, m_box.right + reach.xPx + 1,
                 m_box.bottom + reach.yPx + 1};
        const int widthPx = m_box.WidthPx();
        const int heightPx = m_box.HeightPx();
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(widthPx) * heightPx);
        for (const PictureMatch& hit : hits) {
            marks[Cell(hit.position)] = 1;
        }
        // Along each row: near when a mark lies within the reach either way.
        m_near.resize(marks.size());
        for (int y = 0; y < heightPx; ++y) {
            const std::uint8_t* in = marks.data() + static_cast<std::size_t>(y) * widthPx;
            std::uint8_t* out = m_near.data() + static_cast<std::size_t>(y) * widthPx;
            for (int x = 0, last = -reach.xPx - 1; x < widthPx; ++x) {
                last = in[x] != 0 ? x : last;
                out[x] = x - last <= reach.xPx ? 1 : 0;
            }
            for (int x = widthPx - 1, next = widthPx + reach.xPx; x >= 0; --x) {
                next = in[x] != 0 ? x : next;
                out[x] = next - x <= reach.xPx ? 1 : out[x];
            }
        }
        // Then along each column, a row at a time.
        marks.swap(m_near);
        std::vector<int> lastRow(static_cast<std::size_t>(widthPx), -reach.yPx - 1);
        for (int y = 0; y < heightPx; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * widthPx;
            for (std::size_t x = 0; x < lastRow.size(); ++x) {
                lastRow[x] = marks[row + x] != 0 ? y : lastRow[x];
                m_near[row + x] = y - lastRow[x] <= reach.yPx ? 1 : 0;
            }
        }
        std::vector<int>& nextRow = lastRow;
        std::fill(nextRow.begin(), nextRow.end(), heightPx + reach.yPx);
        for (int y = heightPx - 1; y >= 0; --y) {
            const std::size_t row = static_cast<std::size_t>(y) * widthPx;
            for (std::size_t x = 0; x < nextRow.size(); ++x) {
                nextRow[x] = marks[row + x] != 0 ? y : nextRow[x];
                m_near[row + x] = nextRow[x] - y <= reach.yPx ? 1 : m_near[row + x];
            }
        }
    }

    bool operator()(const PicturePosition& at) const {
        return at.x >= m_box.left && at.x < m_box.right && at.y >= m_box.top &&
               at.y < m_box.bottom && m_near[Cell(at)] != 0;
    }

private:
    std::size_t Cell(const PicturePosition& at) const {
        return static_cast<std::size_t>(at.y - m_box.top) * m_box.WidthPx() +
               static_cast<std::size_t>(at.x - m_box.left);
    }

    PixelRect m_box;
    std::vector<std::uint8_t> m_near;
};

std::vector<PictureMatch> ScanAll(PictureFinder& finder, const Image& image, const PixelRect& area,
                                  const Image& picture, const ColorDelta& delta, double similarity,
                                  const PositionFilter& compareOnly = {}) {
    std::vector<PictureMatch> hits;
    finder.Scan(
        image, area, picture, delta, similarity,
        [&hits](const PictureMatch& hit, int required) {
            hits.push_back(hit);
            return required;
        },
        compareOnly);
    return hits;
}

// Places in row-major order, best first; equal ones keep their order.
std::vector<PictureMatch> BestFirst(std::vector<PictureMatch> places) {
    std::stable_sort(places.begin(), places.end(),
                     [](const PictureMatch& a, const PictureMatch& b) {
                         return a.score.matchedPx > b.score.matchedPx;
                     });
    return places;
}

bool RowMajorBefore(const PictureMatch& a, const PictureMatch& b) {
    return a.position.y != b.position.y ? a.position.y < b.position.y : a.position.x < b.position.x;
}

}  // namespace

PlaceReach PlaceReachOf(const Image& picture) {
    return {std::max(1, picture.width / 2), std::max(1, picture.height / 2)};
}

std::vector<PictureMatch> FindMatchPlaces(PictureFinder& finder, const Image& image,
                                          const PixelRect& area, const Image& picture,
                                          const ColorDelta& delta, double similarity) {
    const PixelRect clipped = Intersect(area, {0, 0, image.width, image.height});
    // Where the picture's top-left corner can lie.
    const PixelRect positions{clipped.left, clipped.top, clipped.right - picture.width + 1,
                              clipped.bottom - picture.height + 1};
    if (!IsValidSimilarity(similarity) || picture.width <= 0 || picture.height <= 0 ||
        positions.WidthPx() <= 0 || positions.HeightPx() <= 0) {
        return {};
    }
    // Deliberate: the neighbourhood is the picture-sized rectangle centred on
    // the hit, not every position where the picture would overlap it. With
    // the latter, copies on a grid whose cells share a border line each lay
    // in the next one's reach, the earlier of each pair won, and one copy
    // of a board of 81 was left.
    const PlaceReach reach = PlaceReachOf(picture);
    // Exact copies first: only an exact copy beats one, and none of the many
    // positions within reach of one (a board's cells shifted by a few pixels
    // match at 0.7 and more) can be a place, so those are compared only
    // where a place elsewhere needs their counts.
    const std::vector<PictureMatch> exact = ScanAll(finder, image, area, picture, delta, 1.0);
    std::vector<PictureMatch> places = BestAround(exact, reach);
    if (exact.empty()) {
        return BestFirst(
            BestAround(ScanAll(finder, image, area, picture, delta, similarity), reach));
    }
    const NearHits nearExact(exact, reach);
    const std::vector<PictureMatch> loose =
        ScanAll(finder, image, area, picture, delta, similarity,
                [&nearExact](const PicturePosition& at) { return !nearExact(at); });
    if (loose.empty()) {
        return places;
    }
    // The hits near exact copies that lie within reach of a loose hit: that
    // hit must beat them to be a place.
    const NearHits nearLoose(loose, reach);
    PixelRect aroundLoose{loose.front().position.x, loose.front().position.y, 0,
                          loose.back().position.y + 1};
    for (const PictureMatch& hit : loose) {
        aroundLoose.left = std::min(aroundLoose.left, hit.position.x);
        aroundLoose.right = std::max(aroundLoose.right, hit.position.x + 1);
    }
    aroundLoose = {aroundLoose.left - reach.xPx, aroundLoose.top - reach.yPx,
                   aroundLoose.right + reach.xPx + picture.width - 1,
                   aroundLoose.bottom + reach.yPx + picture.height - 1};
    const std::vector<PictureMatch> between =
        ScanAll(finder, image, Intersect(aroundLoose, clipped), picture, delta, similarity,
                [&nearExact, &nearLoose](const PicturePosition& at) {
                    return nearExact(at) && nearLoose(at);
                });
    std::vector<PictureMatch> around;
    std::merge(loose.begin(), loose.end(), between.begin(), between.end(),
               std::back_inserter(around), RowMajorBefore);
    std::vector<PictureMatch> lookAlikes;
    for (const PictureMatch& best : BestAround(around, reach)) {
        if (!nearExact(best.position)) {
            lookAlikes.push_back(best);
        }
    }
    lookAlikes = BestFirst(std::move(lookAlikes));
    places.insert(places.end(), lookAlikes.begin(), lookAlikes.end());
    return places;
}

}  // namespace pxengine
