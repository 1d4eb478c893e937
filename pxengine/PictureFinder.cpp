/*
 * Slides a picture over an area of an image and reports the positions where enough pixels match.
 * Begin clips the area and points m_current at the prepared picture; then a scan visits positions
 * in row-major order, either ruling them out by counts of colour groups in a sliding window or
 * comparing one by one. Visit does the full comparison and lets the handler change the required
 * count, which the rest of the scan then uses. HitAreas runs the same window over a sample of rows
 * to narrow the area beforehand. The window buffers and m_current are shared by all searches, so
 * one must end before the next begins.
 */
#include "pxengine/PictureFinder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>

namespace pxengine {

namespace {

// The bound's counts are 16 bits a group: a window of up to this many pixels
// keeps every one of them exact.
constexpr int kMaxBoundedPx = std::numeric_limits<std::uint16_t>::max();

// Pictures kept prepared: more than a scan's ten slots.
constexpr std::size_t kPreparedPictures = 16;

// HitAreas bounds every second, third or fourth row of pixels.
constexpr int kMaxRowStep = 4;

// Each of the three low bytes must lie within its own byte of the delta; the alpha byte is
// ignored. A delta of 10 in a channel lets 200 match 190 to 210, but not 211.
bool WithinDelta(std::uint32_t a, std::uint32_t b, std::uint32_t deltaPixel) {
    for (int shift = 0; shift < 24; shift += 8) {
        const auto channel = [shift](std::uint32_t pixel) {
            return static_cast<int>((pixel >> shift) & 0xFF);
        };
        if (std::abs(channel(a) - channel(b)) > channel(deltaPixel)) {
            return false;
        }
    }
    return true;
}

// The picture's pixels per group, packed as the bound's kernels take them.
std::uint64_t PackedCounts(const ColorClasses& classes) {
    // Each group has 16 bits, so counts of 3 and 5 in groups 0 and 1 pack to 0x00050003. That
    // holds only for at most four groups and counts up to 65535, which is why pictures beyond
    // kMaxBoundedPx must not come here.
    std::uint64_t counts = 0;
    for (int g = 0; g < ColorClasses::kGroups; ++g) {
        counts |= static_cast<std::uint64_t>(classes.PictureCounts()[g]) << (16 * g);
    }
    return counts;
}

}  // namespace

PictureFinder::PictureFinder(SimdLevel simdLevel)
    : m_simdLevel(simdLevel),
      m_counter(CounterFor(simdLevel)),
      m_kernels(BoundKernelsFor(simdLevel)) {}

// Compares by content, not by address, so a caller may pass a fresh copy of a picture. The pixels
// come last, so that a differing size or delta settles it without reading them, and their alpha
// bytes count too.
bool PictureFinder::IsPreparedAs(const Prepared& prepared, const Image& picture,
                                 const ColorDelta& delta) {
    return prepared.picture.widthPx == picture.width &&
           prepared.picture.heightPx == picture.height && prepared.hasAlpha == picture.hasAlpha &&
           prepared.delta == delta &&
           std::equal(prepared.picture.pixels.begin(), prepared.picture.pixels.end(),
                      picture.pixels.begin(), picture.pixels.end());
}

// The result stays in place when m_prepared grows, since the vector holds pointers, but a later
// search may overwrite its contents with another picture.
PictureFinder::Prepared& PictureFinder::PreparedFor(const Image& picture, const ColorDelta& delta) {
    ++m_searches;
    for (const std::unique_ptr<Prepared>& prepared : m_prepared) {
        if (IsPreparedAs(*prepared, picture, delta)) {
            prepared->lastSearch = m_searches;
            return *prepared;
        }
    }
    if (m_prepared.size() < kPreparedPictures) {
        m_prepared.push_back(std::make_unique<Prepared>());
    }
    // A new entry has lastSearch 0, below any used one because m_searches is raised before it is
    // stored, so the new entry is the one picked here. Once the list is full, the least recently
    // used is prepared over, keeping its buffers.
    Prepared& oldest = **std::min_element(
        m_prepared.begin(), m_prepared.end(),
        [](const auto& a, const auto& b) { return a->lastSearch < b->lastSearch; });
    Prepare(oldest, picture, delta);
    oldest.lastSearch = m_searches;
    return oldest;
}

void PictureFinder::Prepare(Prepared& prepared, const Image& picture, const ColorDelta& delta) {
    PreparedPicture& ready = prepared.picture;
    ready.widthPx = picture.width;
    ready.heightPx = picture.height;
    ready.pixels.assign(picture.pixels.begin(), picture.pixels.end());
    ready.compareMask.resize(picture.pixels.size());
    // Holds the compared pixels before each row, plus the total at the end: rows with 3 and 2
    // compared pixels give 0, 3, 5, so a row's own count is the difference of two neighbours.
    ready.comparedBeforeRow.assign(1, 0);
    prepared.hasAlpha = picture.hasAlpha;
    prepared.delta = delta;
    m_colours.clear();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // With alpha, only a pixel of alpha 0 is left out; a half-transparent one is compared like
        // an opaque one.
        const bool compared = !picture.hasAlpha || (picture.pixels[i] >> 24) != 0;
        ready.compareMask[i] = compared ? 0xFFFFFFFFu : 0;
        if (compared) {
            m_colours.push_back(picture.pixels[i]);
        }
        if ((i + 1) % static_cast<std::size_t>(picture.width) == 0) {
            ready.comparedBeforeRow.push_back(static_cast<int>(m_colours.size()));
        }
    }
    // Every screen pixel under the picture counts in the bound, compared or
    // not, so it is the picture's area that must stay within the counts.
    prepared.bounded = picture.pixels.size() <= static_cast<std::size_t>(kMaxBoundedPx);
    if (prepared.bounded) {
        // Leaves the colours sorted, as below.
        prepared.classes.Build(m_colours, delta);
    } else {
        // The alpha byte is dropped so that equal colours of differing alpha fall into one run
        // below, and so that the search for the anchor, which masks it too, finds the rarest
        // colour.
        for (std::uint32_t& colour : m_colours) {
            colour &= 0xFFFFFF;
        }
        std::sort(m_colours.begin(), m_colours.end());
    }
    prepared.mostFrequentPx = 0;
    int rarestPx = 0;
    std::uint32_t rarest = 0;
    // Walks the sorted colours run by run: for A A A B B C the most frequent count is 3 and the
    // rarest colour is C. Among equally rare colours the first in sorted order stays, as only a
    // shorter run replaces it.
    for (auto run = m_colours.begin(); run != m_colours.end();) {
        const auto end = std::upper_bound(run, m_colours.end(), *run);
        const auto runPx = static_cast<int>(end - run);
        prepared.mostFrequentPx = std::max(prepared.mostFrequentPx, runPx);
        if (rarestPx == 0 || runPx < rarestPx) {
            rarestPx = runPx;
            rarest = *run;
        }
        run = end;
    }
    // Takes the first compared pixel of the rarest colour; in a picture 5 wide, index 7 is x 2, y
    // 1. The mask is needed because a transparent pixel may hold the same colour. With nothing
    // compared the anchor is not set, but Begin then refuses the search.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (ready.compareMask[i] != 0 && (picture.pixels[i] & 0xFFFFFF) == rarest) {
            prepared.anchorX = static_cast<int>(i % static_cast<std::size_t>(picture.width));
            prepared.anchorY = static_cast<int>(i / static_cast<std::size_t>(picture.width));
            break;
        }
    }
}

int PictureFinder::Count(const Search& search, int x, int y, int maxMismatches) const {
    const Image& image = *search.image;
    // The position is relative to the area, while rows are image.width pixels apart. The row is
    // widened before multiplying, so that the offset is not computed in int.
    const std::uint32_t* topLeft = image.pixels.data() +
                                   static_cast<std::ptrdiff_t>(search.area.top + y) * image.width +
                                   (search.area.left + x);
    return m_counter(topLeft, image.width, m_current->picture, search.deltaPixel, maxMismatches);
}

std::optional<PictureMatch> PictureFinder::Find(const Image& image, const PixelRect& area,
                                                const Image& picture, const ColorDelta& delta,
                                                double similarity) {
    // Deliberate: the best hit, not the first. With the first place that
    // reached the share, a plain picture's earliest 70 % place won over an
    // exact copy lower down, and every click went to the wrong place.
    std::optional<PictureMatch> best;
    // Overwriting is enough, since a later hit is told only if it reached the raised count: after
    // 70 matches the next needs 71, so the earliest of equal hits stays. A perfect hit asks for
    // one more than can match, which ends the scan.
    const HitHandler keepBetter = [&best](const PictureMatch& hit, int) {
        best = hit;
        return hit.score.matchedPx + 1;
    };
    Run(image, area, picture, delta, similarity, keepBetter, true, nullptr);
    return best;
}

void PictureFinder::Scan(const Image& image, const PixelRect& area, const Image& picture,
                         const ColorDelta& delta, double similarity, const HitHandler& onHit,
                         const PositionSkip& compareOnly) {
    // An empty function becomes a null pointer here, which NextCompared takes as comparing every
    // position.
    Run(image, area, picture, delta, similarity, onHit, false,
        compareOnly ? &compareOnly : nullptr);
}

bool PictureFinder::Begin(Search& search, const Image& image, const PixelRect& area,
                          const Image& picture, const ColorDelta& delta, double similarity) {
    search.image = &image;
    search.area = Intersect(area, PixelRect{0, 0, image.width, image.height});
    // A picture 30 wide has 71 places in an area 100 wide.
    search.positionsWide = search.area.WidthPx() - picture.width + 1;
    search.positionsHigh = search.area.HeightPx() - picture.height + 1;
    // Tested before PreparedFor, so that a hopeless search neither evicts a prepared picture nor
    // reaches Prepare, which divides by the width.
    if (picture.width <= 0 || picture.height <= 0 || search.positionsWide <= 0 ||
        search.positionsHigh <= 0 || !IsValidSimilarity(similarity)) {
        return false;
    }
    m_current = &PreparedFor(picture, delta);
    search.deltaPixel = delta.AsPixel();
    return m_current->picture.ComparedPx() > 0;
}

void PictureFinder::Run(const Image& image, const PixelRect& area, const Image& picture,
                        const ColorDelta& delta, double similarity, const HitHandler& onHit,
                        bool perfectFirst, const PositionSkip* compareOnly) {
    Search search;
    if (!Begin(search, image, area, picture, delta, similarity)) {
        return;
    }
    const int compared = m_current->picture.ComparedPx();
    search.onHit = &onHit;
    search.compareOnly = compareOnly;
    const auto scan = [this, &search] {
        return m_current->bounded ? ScanByBound(search) : ScanByComparing(search);
    };
    const int required = RequiredMatches(similarity, compared);
    // With 100 compared pixels and 70 required, a picture with 80 of one colour gets the perfect
    // pass and one with 60 does not. If all 100 are required, the single scan below already looks
    // for perfect hits.
    if (perfectFirst && required < compared && m_current->mostFrequentPx >= required) {
        // The handler ends the scan at a perfect hit by asking for more.
        search.required = compared;
        // False means the handler took a perfect hit and is done; true means there was none, and
        // the scan starts over with the ordinary count.
        if (!scan()) {
            return;
        }
    }
    search.required = required;
    scan();
}

std::vector<PixelRect> PictureFinder::HitAreas(const Image& image, const PixelRect& area,
                                               const Image& picture, const ColorDelta& delta,
                                               double similarity) {
    Search search;
    if (!Begin(search, image, area, picture, delta, similarity)) {
        return {};
    }
    const PreparedPicture& ready = m_current->picture;
    std::vector<int> rowPx;
    for (int row = 0; row < ready.heightPx; ++row) {
        rowPx.push_back(ready.comparedBeforeRow[row + 1] - ready.comparedBeforeRow[row]);
    }
    // Fullest rows first, because the rows left unbounded are assumed to be the ones that could
    // contribute most.
    std::sort(rowPx.begin(), rowPx.end(), std::greater<>());
    // Bounding every `step`th row, a window holds at least height / step of
    // them; the others may match every compared pixel they have, so the
    // rows bounded need the rest of the share. The widest step at which
    // they need some costs least: a screen mostly has none of the picture's
    // colours.
    const int fullRequired = RequiredMatches(similarity, ready.ComparedPx());
    // Ten rows of 10 compared pixels with 75 required: step 2 bounds 5 rows and still needs 25
    // from them, step 3 bounds 3 and needs 5, step 4 bounds 2 and needs none, so step 3 is taken.
    // A wider step never needs more, so the last to pass is the widest.
    int step = 0;
    int required = 0;
    for (int tried = 2; tried <= kMaxRowStep && m_current->bounded; ++tried) {
        const int boundedRows = ready.heightPx / tried;
        const int triedRequired =
            fullRequired - std::accumulate(rowPx.begin(), rowPx.end() - boundedRows, 0);
        if (triedRequired > 0) {
            step = tried;
            required = triedRequired;
        }
    }
    // No step can rule anything out, or the picture is too large for the bound, so the whole area
    // has to be scanned.
    if (step == 0) {
        return {search.area};
    }
    std::vector<std::pair<int, int>> columns;
    SampledBound(search, step, required, columns);
    // Rows of positions with a hit's columns, as areas of positions; rows
    // apart by no more than the picture's height share one, since scanning
    // them costs less than filling a window anew.
    std::vector<PixelRect> positions;
    int lastRow = 0;
    for (int y = 0; y < search.positionsHigh; ++y) {
        const auto [first, last] = columns[static_cast<std::size_t>(y)];
        if (first < 0) {
            continue;
        }
        // For a picture 20 high, hits in rows 10 and 25 share an area, while rows 10 and 40 start
        // two. A joined area spans the columns of both rows; `last` is inclusive, the rectangle's
        // right edge is not.
        if (!positions.empty() && y - lastRow <= ready.heightPx) {
            PixelRect& joined = positions.back();
            joined = {std::min(joined.left, first), joined.top, std::max(joined.right, last + 1),
                      y + 1};
        } else {
            positions.push_back({first, y, last + 1, y + 1});
        }
        lastRow = y;
    }
    std::vector<PixelRect> areas;
    for (const PixelRect& at : positions) {
        // From positions to the pixels a scan needs: 3 positions of a picture 10 wide cover 12
        // pixels. The pixel areas may therefore overlap although no position lies in two of them.
        areas.push_back({search.area.left + at.left, search.area.top + at.top,
                         search.area.left + at.right + ready.widthPx - 1,
                         search.area.top + at.bottom + ready.heightPx - 1});
    }
    return areas;
}

// Slides a window of sampled rows down the area and notes, for the positions each window serves,
// the columns that could reach `required`. The window may take in a sampled row below the picture:
// 10 high at step 4, position row 1 gets rows 4, 8 and 12. That can only raise the bound, so no
// hit is lost.
void PictureFinder::SampledBound(const Search& search, int step, int required,
                                 std::vector<std::pair<int, int>>& columns) {
    const auto widthPx = static_cast<std::size_t>(search.area.WidthPx());
    const int pictureWidthPx = m_current->picture.widthPx;
    // The bounded rows of a window and some after it: a window's first
    // position row y takes the rows from the first bounded one at or below y.
    const int windowRows = (m_current->picture.heightPx + step - 1) / step;
    const int sampledRows = (search.area.HeightPx() + step - 1) / step;
    ColorClasses& classes = m_current->classes;
    const std::uint64_t pictureCounts = PackedCounts(classes);
    StartWindow(widthPx, windowRows);
    columns.assign(static_cast<std::size_t>(search.positionsHigh), {-1, -1});
    const Image& image = *search.image;
    const auto slot = [this, widthPx, windowRows](int sampled) {
        return m_windowRows.data() + static_cast<std::size_t>(sampled % windowRows) * widthPx;
    };
    for (int sampled = 0;; ++sampled) {
        // The window of bounded rows from `first` serves the position rows
        // whose first bounded row it is.
        const int first = sampled - windowRows + 1;
        // At step 4 the window whose first sampled row is 2, which is pixel row 8, serves position
        // rows 5 to 8; the one starting at 0 serves row 0 alone.
        const int fromY = std::max(0, (first - 1) * step + 1);
        const int toY = std::min(search.positionsHigh - 1, first * step);
        if (fromY >= search.positionsHigh) {
            break;
        }
        if (sampled < sampledRows) {
            ColorClasses::PixelRow pixels;
            pixels.pixels =
                image.pixels.data() +
                static_cast<std::ptrdiff_t>(search.area.top + sampled * step) * image.width +
                search.area.left;
            pixels.count = static_cast<int>(widthPx);
            // The row above is the previous sampled one, `step` rows up, since that is the row
            // whose groups are in the slot before.
            if (sampled > 0) {
                pixels.above = pixels.pixels - step * image.width;
                pixels.aboveGroups = slot(sampled - 1);
            }
            classes.ClassifyRow(pixels, m_enteringRow.data(), m_simdLevel);
        } else {
            // Windows for the lowest positions can reach past the area. Rows of no group are fed
            // in, so that the old rows still leave the window.
            std::fill(m_enteringRow.begin(), m_enteringRow.end(), 0);
        }
        m_kernels.slideColumns(m_enteringRow.data(), slot(sampled), m_columns.data(),
                               m_columnSums.data(), static_cast<int>(widthPx));
        // The window is not full yet, but its row had to be slid in first.
        if (first < 0) {
            continue;
        }
        int firstX = -1;
        int lastX = -1;
        // A candidate at 20 for a picture 30 wide, with 100 positions, sets the last column to 49,
        // and the search goes on from 50. This may include columns that cannot hit, but drops none
        // that can.
        for (int x = 0;;) {
            x = m_kernels.nextCandidate(m_columnSums.data(), x, search.positionsWide,
                                        pictureWidthPx, pictureCounts, required);
            if (x == search.positionsWide) {
                break;
            }
            firstX = firstX < 0 ? x : firstX;
            // The candidates up to a picture's width on lie within the
            // columns anyway.
            lastX = std::min(search.positionsWide - 1, x + pictureWidthPx - 1);
            x += pictureWidthPx;
        }
        for (int y = fromY; y <= toY && firstX >= 0; ++y) {
            columns[static_cast<std::size_t>(y)] = {firstX, lastX};
        }
    }
}

int PictureFinder::NextCompared(const Search& search, int x, int y) const {
    if (search.compareOnly == nullptr) {
        return x;
    }
    // The skip works in image coordinates. Clamping turns INT_MAX into the end of the row, and
    // keeps an answer before x from sending the scan backwards.
    const std::int64_t next = (*search.compareOnly)({search.area.left + x, search.area.top + y});
    return static_cast<int>(
        std::clamp<std::int64_t>(next - search.area.left, x, search.positionsWide));
}

int PictureFinder::NextAnchored(const Search& search, int x, int y, int end) const {
    // While mismatches are allowed, a differing anchor rules nothing out. The test starts to apply
    // in mid-scan once the handler raises the count to all compared pixels.
    if (search.required < m_current->picture.ComparedPx()) {
        return x;
    }
    const PreparedPicture& picture = m_current->picture;
    const std::uint32_t anchor =
        picture.pixels[static_cast<std::size_t>(m_current->anchorY) * picture.widthPx +
                       m_current->anchorX];
    // Offset by the anchor's place in the picture, so that row[x] is the image pixel under the
    // anchor of position x.
    const std::uint32_t* row =
        search.image->pixels.data() +
        static_cast<std::ptrdiff_t>(search.area.top + y + m_current->anchorY) *
            search.image->width +
        search.area.left + m_current->anchorX;
    // An x already at or beyond `end`, as after a long stretch passed over by compareOnly, comes
    // back unchanged without reading a pixel.
    while (x < end && !WithinDelta(row[x], anchor, search.deltaPixel)) {
        ++x;
    }
    return x;
}

bool PictureFinder::Visit(Search& search, int x, int y) const {
    const int compared = m_current->picture.ComparedPx();
    // With 100 compared pixels and 90 required, 10 mismatches are allowed. A result below the
    // required count is used only as a miss.
    const int matched = Count(search, x, y, compared - search.required);
    if (matched < search.required) {
        return true;
    }
    const PictureMatch hit{{search.area.left + x, search.area.top + y}, {matched, compared}};
    // Below one, every position would be a hit, the bound's kernels included.
    search.required = std::max(1, (*search.onHit)(hit, search.required));
    return search.required <= compared;
}

bool PictureFinder::ScanByComparing(Search& search) const {
    for (int y = 0; y < search.positionsHigh; ++y) {
        for (int x = 0; x < search.positionsWide; ++x) {
            const int next =
                NextAnchored(search, NextCompared(search, x, y), y, search.positionsWide);
            // The loop's own step brings x to `next`, which is then checked afresh: the anchor may
            // have led to a position that compareOnly passes over.
            if (next != x) {
                x = next - 1;
                continue;
            }
            if (!Visit(search, x, y)) {
                return false;
            }
        }
    }
    return true;
}

void PictureFinder::StartWindow(std::size_t widthPx, int windowRows) {
    // Rows not yet read count as rows of no group.
    m_windowRows.assign(widthPx * static_cast<std::size_t>(windowRows), 0);
    m_enteringRow.resize(widthPx);
    m_columns.assign(widthPx, 0);
    m_columnSums.resize(widthPx + 1);
}

bool PictureFinder::ScanByBound(Search& search) {
    const auto widthPx = static_cast<std::size_t>(search.area.WidthPx());
    const int pictureWidthPx = m_current->picture.widthPx;
    const int pictureHeightPx = m_current->picture.heightPx;
    ColorClasses& classes = m_current->classes;
    const std::uint64_t pictureCounts = PackedCounts(classes);
    StartWindow(widthPx, pictureHeightPx);
    const Image& image = *search.image;
    for (int row = 0; row < search.area.HeightPx(); ++row) {
        ColorClasses::PixelRow pixels;
        pixels.pixels = image.pixels.data() +
                        static_cast<std::ptrdiff_t>(search.area.top + row) * image.width +
                        search.area.left;
        pixels.count = static_cast<int>(widthPx);
        // The first row has no classified row above it within the area, so the fields stay at
        // their defaults.
        if (row > 0) {
            pixels.above = pixels.pixels - image.width;
            pixels.aboveGroups = m_windowRows.data() + ((row - 1) % pictureHeightPx) * widthPx;
        }
        // Must come before slideColumns, which puts the entering row into its slot: for a picture
        // one row high, that slot is the very one holding the groups of the row above.
        classes.ClassifyRow(pixels, m_enteringRow.data(), m_simdLevel);
        m_kernels.slideColumns(m_enteringRow.data(),
                               m_windowRows.data() + (row % pictureHeightPx) * widthPx,
                               m_columns.data(), m_columnSums.data(), static_cast<int>(widthPx));
        // For a picture 20 high, row 19 completes the first window, that of position row 0.
        const int y = row - pictureHeightPx + 1;
        if (y < 0) {
            continue;
        }
        for (int x = 0;;) {
            // The required count is read again on each call, because a hit may just have changed
            // it through Visit.
            x = m_kernels.nextCandidate(m_columnSums.data(), x, search.positionsWide,
                                        pictureWidthPx, pictureCounts, search.required);
            if (x == search.positionsWide) {
                break;
            }
            // Past a candidate whose anchor differs, the anchor is looked
            // for a picture's width on, where the bound alone would pass
            // each position of a board of equal cells.
            const int next = NextAnchored(search, NextCompared(search, x, y), y,
                                          std::min(search.positionsWide, x + pictureWidthPx));
            // The new x has not been through the bound, nor been checked against compareOnly if
            // the anchor moved it, so it goes round again instead of being compared.
            if (next != x) {
                x = next;
                continue;
            }
            if (!Visit(search, x, y)) {
                return false;
            }
            ++x;
        }
    }
    return true;
}

}  // namespace pxengine
