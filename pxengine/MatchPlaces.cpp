#include "pxengine/MatchPlaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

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

// BestAround for hits few for their bounding box, as copies on a board:
// each hit against those in the rows within reach, found by their order.
std::vector<PictureMatch> BestAroundFew(const std::vector<PictureMatch>& hits,
                                        const PlaceReach& reach) {
    std::vector<PictureMatch> places;
    std::size_t from = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const PicturePosition at = hits[i].position;
        while (hits[from].position.y < at.y - reach.yPx) {
            ++from;
        }
        bool best = true;
        for (std::size_t j = from; j < hits.size() && best; ++j) {
            const PicturePosition other = hits[j].position;
            if (other.y > at.y + reach.yPx) {
                break;
            }
            best = std::abs(other.x - at.x) > reach.xPx || Rank(hits[j], j) <= Rank(hits[i], i);
        }
        if (best) {
            places.push_back(hits[i]);
        }
    }
    return places;
}

// How many pairs of hits, given in row-major order, lie within reach of
// each other's rows: BestAroundFew's work.
std::size_t PairsInReach(const std::vector<PictureMatch>& hits, const PlaceReach& reach) {
    std::size_t pairs = 0;
    std::size_t from = 0;
    std::size_t to = 0;
    for (const PictureMatch& hit : hits) {
        while (hits[from].position.y < hit.position.y - reach.yPx) {
            ++from;
        }
        while (to < hits.size() && hits[to].position.y <= hit.position.y + reach.yPx) {
            ++to;
        }
        pairs += to - from;
    }
    return pairs;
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
    const std::size_t cells = widthPx * static_cast<std::size_t>(box.HeightPx());
    // Over the box, a handful of passes whatever the hits; pair by pair,
    // work that grows with their density.
    if (PairsInReach(hits, reach) <= cells) {
        return BestAroundFew(hits, reach);
    }
    std::vector<std::uint64_t> ranks(cells);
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

// Where positions lie within reach of one of `hits`: per row, the columns
// near them as disjoint intervals, so that a scan passes over the stretch
// of a row near them, or far from them, in one step.
class NearHits {
public:
    // `hits` in row-major order, at least one.
    NearHits(const std::vector<PictureMatch>& hits, const PlaceReach& reach)
        : m_top(hits.front().position.y - reach.yPx) {
        // Each row of hits' columns within reach, merged where they touch.
        std::vector<int> hitRows;
        std::vector<std::size_t> hitRowStarts;
        std::vector<Interval> hitRowIntervals;
        for (const PictureMatch& hit : hits) {
            const Interval near{hit.position.x - reach.xPx, hit.position.x + reach.xPx + 1};
            if (hitRows.empty() || hitRows.back() != hit.position.y) {
                hitRows.push_back(hit.position.y);
                hitRowStarts.push_back(hitRowIntervals.size());
                hitRowIntervals.push_back(near);
            } else if (near.from <= hitRowIntervals.back().to) {
                hitRowIntervals.back().to = near.to;
            } else {
                hitRowIntervals.push_back(near);
            }
        }
        hitRowStarts.push_back(hitRowIntervals.size());
        // Each row's: those of the rows of hits within reach, merged.
        const int rows = hits.back().position.y + reach.yPx + 1 - m_top;
        std::size_t first = 0;
        std::vector<Interval> gathered;
        for (int row = 0; row < rows; ++row) {
            const int y = m_top + row;
            while (hitRows[first] < y - reach.yPx) {
                ++first;
            }
            gathered.clear();
            for (std::size_t r = first; r < hitRows.size() && hitRows[r] <= y + reach.yPx; ++r) {
                gathered.insert(gathered.end(), hitRowIntervals.begin() + hitRowStarts[r],
                                hitRowIntervals.begin() + hitRowStarts[r + 1]);
            }
            std::sort(gathered.begin(), gathered.end(),
                      [](const Interval& a, const Interval& b) { return a.from < b.from; });
            m_rowStarts.push_back(m_intervals.size());
            for (const Interval& near : gathered) {
                if (m_intervals.size() > m_rowStarts.back() && near.from <= m_intervals.back().to) {
                    m_intervals.back().to = std::max(m_intervals.back().to, near.to);
                } else {
                    m_intervals.push_back(near);
                }
            }
        }
        m_rowStarts.push_back(m_intervals.size());
    }

    bool operator()(const PicturePosition& at) const { return NextNear(at) == at.x; }

    // The first x from `at` on in its row that lies near a hit; INT_MAX for none.
    int NextNear(const PicturePosition& at) const {
        const Interval* near = FirstEndingAfter(at);
        return near == nullptr ? std::numeric_limits<int>::max() : std::max(at.x, near->from);
    }

    // The first x from `at` on in its row that lies near no hit.
    int NextFar(const PicturePosition& at) const {
        const Interval* near = FirstEndingAfter(at);
        return near == nullptr || near->from > at.x ? at.x : near->to;
    }

private:
    // Columns [from, to).
    struct Interval {
        int from = 0;
        int to = 0;
    };

    // The first of the row's intervals that ends after `at`; null for none.
    const Interval* FirstEndingAfter(const PicturePosition& at) const {
        const std::int64_t row = std::int64_t{at.y} - m_top;
        if (row < 0 || row + 1 >= static_cast<std::int64_t>(m_rowStarts.size())) {
            return nullptr;
        }
        const auto begin = m_intervals.begin() + static_cast<std::ptrdiff_t>(m_rowStarts[row]);
        const auto end = m_intervals.begin() + static_cast<std::ptrdiff_t>(m_rowStarts[row + 1]);
        const auto found = std::partition_point(
            begin, end, [&at](const Interval& near) { return near.to <= at.x; });
        return found == end ? nullptr : &*found;
    }

    int m_top;
    std::vector<std::size_t> m_rowStarts;
    std::vector<Interval> m_intervals;
};

// How many more hits the scans may meet before the search gives up.
struct HitBudget {
    std::size_t hitsLeft = std::numeric_limits<std::size_t>::max();
    bool spent = false;
};

// Every hit in the areas, which HitAreas gave: in row-major order; those met
// before the budget was spent.
std::vector<PictureMatch> ScanAll(PictureFinder& finder, const Image& image,
                                  const std::vector<PixelRect>& areas, const Image& picture,
                                  const ColorDelta& delta, double similarity, HitBudget& budget,
                                  const PositionSkip& compareOnly = {}) {
    std::vector<PictureMatch> hits;
    const HitHandler keep = [&hits, &budget](const PictureMatch& hit, int required) {
        if (budget.hitsLeft == 0) {
            budget.spent = true;
            return std::numeric_limits<int>::max();
        }
        --budget.hitsLeft;
        hits.push_back(hit);
        return required;
    };
    for (const PixelRect& area : areas) {
        if (budget.spent) {
            break;
        }
        finder.Scan(image, area, picture, delta, similarity, keep, compareOnly);
    }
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

PixelRect PlacePositions(const Image& image, const PixelRect& area, const Image& picture) {
    const PixelRect clipped = Intersect(area, {0, 0, image.width, image.height});
    return {clipped.left, clipped.top, clipped.right - picture.width + 1,
            clipped.bottom - picture.height + 1};
}

std::vector<PictureMatch> FindMatchPlaces(PictureFinder& finder, const Image& image,
                                          const PixelRect& area, const Image& picture,
                                          const ColorDelta& delta, double similarity) {
    return *FindMatchPlacesUpTo(finder, image, area, picture, delta, similarity,
                                std::numeric_limits<std::size_t>::max());
}

std::optional<std::vector<PictureMatch>> FindMatchPlacesUpTo(
    PictureFinder& finder, const Image& image, const PixelRect& area, const Image& picture,
    const ColorDelta& delta, double similarity, std::size_t maxHits) {
    const PixelRect positions = PlacePositions(image, area, picture);
    if (!IsValidSimilarity(similarity) || picture.width <= 0 || picture.height <= 0 ||
        positions.WidthPx() <= 0 || positions.HeightPx() <= 0) {
        return std::vector<PictureMatch>{};
    }
    HitBudget budget{maxHits};
    // Deliberate: the neighbourhood is the picture-sized rectangle centred on
    // the hit, not every position where the picture would overlap it. With
    // the latter, copies on a grid whose cells share a border line each lay
    // in the next one's reach, the earlier of each pair won, and one copy
    // of a board of 81 was left.
    const PlaceReach reach = PlaceReachOf(picture);
    // Every hit lies in one of these, which leave out most of a screen:
    // each scan below covers them alone.
    const std::vector<PixelRect> areas = finder.HitAreas(image, area, picture, delta, similarity);
    // Exact copies first: only an exact copy beats one, and none of the many
    // positions within reach of one (a board's cells shifted by a few pixels
    // match at 0.7 and more) can be a place, so those are compared only
    // where a place elsewhere needs their counts; the scans pass over the
    // stretches of rows near exact copies in one step each.
    const std::vector<PictureMatch> exact =
        ScanAll(finder, image, areas, picture, delta, 1.0, budget);
    if (budget.spent) {
        return std::nullopt;
    }
    std::vector<PictureMatch> places = BestAround(exact, reach);
    if (exact.empty()) {
        const std::vector<PictureMatch> hits =
            ScanAll(finder, image, areas, picture, delta, similarity, budget);
        if (budget.spent) {
            return std::nullopt;
        }
        return BestFirst(BestAround(hits, reach));
    }
    const NearHits nearExact(exact, reach);
    const std::vector<PictureMatch> loose =
        ScanAll(finder, image, areas, picture, delta, similarity, budget,
                [&nearExact](const PicturePosition& at) { return nearExact.NextFar(at); });
    if (budget.spent) {
        return std::nullopt;
    }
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
    std::vector<PixelRect> betweenAreas;
    for (const PixelRect& hitArea : areas) {
        betweenAreas.push_back(Intersect(aroundLoose, hitArea));
    }
    const std::vector<PictureMatch> between = ScanAll(
        finder, image, betweenAreas, picture, delta, similarity, budget,
        [&nearExact, &nearLoose](PicturePosition at) {
            // Near both: each one's next near position in turn,
            // until they agree.
            for (;;) {
                const int nearExactX = nearExact.NextNear(at);
                if (nearExactX == std::numeric_limits<int>::max()) {
                    return nearExactX;
                }
                const int nearLooseX = nearLoose.NextNear({nearExactX, at.y});
                if (nearLooseX == nearExactX || nearLooseX == std::numeric_limits<int>::max()) {
                    return nearLooseX;
                }
                at.x = nearLooseX;
            }
        });
    if (budget.spent) {
        return std::nullopt;
    }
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
