#include "pxengine/PictureFinder.h"

#include <algorithm>
#include <limits>

namespace pxengine {

namespace {

// The bound's counts are 16 bits a group: a window of up to this many pixels
// keeps every one of them exact.
constexpr int kMaxBoundedPx = std::numeric_limits<std::uint16_t>::max();

// Pictures kept prepared: more than a scan's ten slots.
constexpr std::size_t kPreparedPictures = 16;

}  // namespace

PictureFinder::PictureFinder(SimdLevel simdLevel)
    : m_simdLevel(simdLevel),
      m_counter(CounterFor(simdLevel)),
      m_kernels(BoundKernelsFor(simdLevel)) {}

bool PictureFinder::IsPreparedAs(const Prepared& prepared, const Image& picture,
                                 const ColorDelta& delta) {
    return prepared.picture.widthPx == picture.width &&
           prepared.picture.heightPx == picture.height && prepared.hasAlpha == picture.hasAlpha &&
           prepared.delta == delta &&
           std::equal(prepared.picture.pixels.begin(), prepared.picture.pixels.end(),
                      picture.pixels.begin(), picture.pixels.end());
}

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
    ready.comparedBeforeRow.assign(1, 0);
    prepared.hasAlpha = picture.hasAlpha;
    prepared.delta = delta;
    m_colours.clear();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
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
        for (std::uint32_t& colour : m_colours) {
            colour &= 0xFFFFFF;
        }
        std::sort(m_colours.begin(), m_colours.end());
    }
    prepared.mostFrequentPx = 0;
    for (auto run = m_colours.begin(); run != m_colours.end();) {
        const auto end = std::upper_bound(run, m_colours.end(), *run);
        prepared.mostFrequentPx = std::max(prepared.mostFrequentPx, static_cast<int>(end - run));
        run = end;
    }
}

int PictureFinder::Count(const Search& search, int x, int y, int maxMismatches) const {
    const Image& image = *search.image;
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
    const HitHandler keepBetter = [&best](const PictureMatch& hit, int) {
        best = hit;
        return hit.score.matchedPx + 1;
    };
    Run(image, area, picture, delta, similarity, keepBetter, true, nullptr);
    return best;
}

void PictureFinder::Scan(const Image& image, const PixelRect& area, const Image& picture,
                         const ColorDelta& delta, double similarity, const HitHandler& onHit,
                         const PositionFilter& compareOnly) {
    Run(image, area, picture, delta, similarity, onHit, false,
        compareOnly ? &compareOnly : nullptr);
}

void PictureFinder::Run(const Image& image, const PixelRect& area, const Image& picture,
                        const ColorDelta& delta, double similarity, const HitHandler& onHit,
                        bool perfectFirst, const PositionFilter* compareOnly) {
    Search search;
    search.image = &image;
    search.area = Intersect(area, PixelRect{0, 0, image.width, image.height});
    search.positionsWide = search.area.WidthPx() - picture.width + 1;
    search.positionsHigh = search.area.HeightPx() - picture.height + 1;
    if (picture.width <= 0 || picture.height <= 0 || search.positionsWide <= 0 ||
        search.positionsHigh <= 0 || !IsValidSimilarity(similarity)) {
        return;
    }
    m_current = &PreparedFor(picture, delta);
    const int compared = m_current->picture.ComparedPx();
    if (compared == 0) {
        return;
    }
    search.deltaPixel = delta.AsPixel();
    search.onHit = &onHit;
    search.compareOnly = compareOnly;
    const auto scan = [this, &search] {
        return m_current->bounded ? ScanByBound(search) : ScanByComparing(search);
    };
    const int required = RequiredMatches(similarity, compared);
    if (perfectFirst && required < compared && m_current->mostFrequentPx >= required) {
        // The handler ends the scan at a perfect hit by asking for more.
        search.required = compared;
        if (!scan()) {
            return;
        }
    }
    search.required = required;
    scan();
}

bool PictureFinder::Visit(Search& search, int x, int y) const {
    if (search.compareOnly != nullptr &&
        !(*search.compareOnly)({search.area.left + x, search.area.top + y})) {
        return true;
    }
    const int compared = m_current->picture.ComparedPx();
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
            if (!Visit(search, x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool PictureFinder::ScanByBound(Search& search) {
    const auto widthPx = static_cast<std::size_t>(search.area.WidthPx());
    const int pictureWidthPx = m_current->picture.widthPx;
    const int pictureHeightPx = m_current->picture.heightPx;
    ColorClasses& classes = m_current->classes;
    std::uint64_t pictureCounts = 0;
    for (int g = 0; g < ColorClasses::kGroups; ++g) {
        pictureCounts |= static_cast<std::uint64_t>(classes.PictureCounts()[g]) << (16 * g);
    }
    // Rows not yet read count as rows of no group.
    m_windowRows.assign(widthPx * static_cast<std::size_t>(pictureHeightPx), 0);
    m_enteringRow.resize(widthPx);
    m_columns.assign(widthPx, 0);
    m_columnSums.resize(widthPx + 1);
    const Image& image = *search.image;
    for (int row = 0; row < search.area.HeightPx(); ++row) {
        ColorClasses::PixelRow pixels;
        pixels.pixels = image.pixels.data() +
                        static_cast<std::ptrdiff_t>(search.area.top + row) * image.width +
                        search.area.left;
        pixels.count = static_cast<int>(widthPx);
        if (row > 0) {
            pixels.above = pixels.pixels - image.width;
            pixels.aboveGroups = m_windowRows.data() + ((row - 1) % pictureHeightPx) * widthPx;
        }
        classes.ClassifyRow(pixels, m_enteringRow.data(), m_simdLevel);
        m_kernels.slideColumns(m_enteringRow.data(),
                               m_windowRows.data() + (row % pictureHeightPx) * widthPx,
                               m_columns.data(), m_columnSums.data(), static_cast<int>(widthPx));
        const int y = row - pictureHeightPx + 1;
        if (y < 0) {
            continue;
        }
        for (int x = 0;; ++x) {
            x = m_kernels.nextCandidate(m_columnSums.data(), x, search.positionsWide,
                                        pictureWidthPx, pictureCounts, search.required);
            if (x == search.positionsWide) {
                break;
            }
            if (!Visit(search, x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace pxengine
