#include "pxengine/PictureFinder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace pxengine {

namespace {

// Window counts are 16-bit, which holds any picture of up to this many pixels.
constexpr int kMaxBoundedPx = std::numeric_limits<std::uint16_t>::max();

// For each set of groups (a byte), a count of one in each of its groups' lanes.
template <class Counts>
std::array<Counts, 256> GroupLaneTable() {
    std::array<Counts, 256> table{};
    for (unsigned groups = 0; groups < 256; ++groups) {
        for (int g = 0; g < ColorClasses::kGroups; ++g) {
            table[groups][g] = static_cast<std::uint16_t>((groups >> g) & 1u);
        }
    }
    return table;
}

}  // namespace

PictureFinder::PictureFinder(SimdLevel simdLevel) : m_counter(CounterFor(simdLevel)) {}

void PictureFinder::Prepare(const Image& picture) {
    m_picture.widthPx = picture.width;
    m_picture.heightPx = picture.height;
    m_picture.pixels.assign(picture.pixels.begin(), picture.pixels.end());
    m_picture.compareMask.resize(picture.pixels.size());
    m_picture.comparedBeforeRow.assign(1, 0);
    m_colours.clear();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const bool compared = !picture.hasAlpha || (picture.pixels[i] >> 24) != 0;
        m_picture.compareMask[i] = compared ? 0xFFFFFFFFu : 0;
        if (compared) {
            m_colours.push_back(picture.pixels[i]);
        }
        if ((i + 1) % static_cast<std::size_t>(picture.width) == 0) {
            m_picture.comparedBeforeRow.push_back(static_cast<int>(m_colours.size()));
        }
    }
}

int PictureFinder::Count(const Search& search, int x, int y, int maxMismatches) const {
    const Image& image = *search.image;
    const std::uint32_t* topLeft = image.pixels.data() +
                                   static_cast<std::ptrdiff_t>(search.area.top + y) * image.width +
                                   (search.area.left + x);
    return m_counter(topLeft, image.width, m_picture, search.deltaPixel, maxMismatches);
}

std::optional<PicturePosition> PictureFinder::Find(const Image& image, const PixelRect& area,
                                                   const Image& picture, const ColorDelta& delta,
                                                   double similarity) {
    Search search;
    search.image = &image;
    search.area = Intersect(area, PixelRect{0, 0, image.width, image.height});
    search.positionsWide = search.area.WidthPx() - picture.width + 1;
    search.positionsHigh = search.area.HeightPx() - picture.height + 1;
    if (picture.width <= 0 || picture.height <= 0 || search.positionsWide <= 0 ||
        search.positionsHigh <= 0 || !IsValidSimilarity(similarity)) {
        return std::nullopt;
    }
    Prepare(picture);
    const int compared = m_picture.ComparedPx();
    if (compared == 0) {
        return std::nullopt;
    }
    search.deltaPixel = delta.AsPixel();
    search.required = RequiredMatches(similarity, compared);

    std::optional<PicturePosition> hit;
    // Every image pixel under the picture counts in the window counts,
    // compared or not, so it is the picture's area that must fit them.
    if (picture.width * picture.height <= kMaxBoundedPx) {
        m_classes.Build(m_colours, delta);
        hit = FirstHitByBound(search);
    } else {
        hit = FirstHitByComparing(search);
    }
    if (!hit) {
        return std::nullopt;
    }
    return BestNear(search, *hit);
}

std::optional<PicturePosition> PictureFinder::FirstHitByComparing(const Search& search) const {
    const int maxMismatches = m_picture.ComparedPx() - search.required;
    for (int y = 0; y < search.positionsHigh; ++y) {
        for (int x = 0; x < search.positionsWide; ++x) {
            if (Count(search, x, y, maxMismatches) >= search.required) {
                return PicturePosition{x, y};
            }
        }
    }
    return std::nullopt;
}

void PictureFinder::ClassifyRow(const Search& search, int row) {
    const int widthPx = search.area.WidthPx();
    const std::uint32_t* pixels =
        search.image->pixels.data() +
        static_cast<std::ptrdiff_t>(search.area.top + row) * search.image->width + search.area.left;
    std::uint8_t* groups = m_groupPlane.data() + static_cast<std::ptrdiff_t>(row) * widthPx;
    // Screens are mostly runs of one colour; a run needs one look-up.
    std::uint32_t previous = pixels[0];
    std::uint8_t previousGroups = m_classes.GroupsOf(previous);
    for (int x = 0; x < widthPx; ++x) {
        if (((pixels[x] ^ previous) & 0xFFFFFF) != 0) {
            previous = pixels[x];
            previousGroups = m_classes.GroupsOf(previous);
        }
        groups[x] = previousGroups;
    }
}

void PictureFinder::AddRow(int row, int sign) {
    static const std::array<GroupCounts, 256> kLanes = GroupLaneTable<GroupCounts>();
    const std::size_t widthPx = m_columns.size();
    const std::uint8_t* groups = m_groupPlane.data() + static_cast<std::size_t>(row) * widthPx;
    if (sign > 0) {
        for (std::size_t x = 0; x < widthPx; ++x) {
            m_columns[x] += kLanes[groups[x]];
        }
    } else {
        for (std::size_t x = 0; x < widthPx; ++x) {
            m_columns[x] -= kLanes[groups[x]];
        }
    }
}

std::optional<PicturePosition> PictureFinder::FirstHitByBound(const Search& search) {
    const int widthPx = search.area.WidthPx();
    const int pictureWidthPx = m_picture.widthPx;
    const int pictureHeightPx = m_picture.heightPx;
    const int maxMismatches = m_picture.ComparedPx() - search.required;
    GroupCounts pictureCounts{};
    for (int g = 0; g < ColorClasses::kGroups; ++g) {
        pictureCounts[g] = static_cast<std::uint16_t>(m_classes.PictureCounts()[g]);
    }
    m_groupPlane.resize(static_cast<std::size_t>(widthPx) * search.area.HeightPx());
    m_columns.assign(static_cast<std::size_t>(widthPx), GroupCounts{});
    m_columnSums.resize(static_cast<std::size_t>(widthPx) + 1);
    for (int row = 0; row < pictureHeightPx; ++row) {
        ClassifyRow(search, row);
        AddRow(row, 1);
    }
    for (int y = 0; y < search.positionsHigh; ++y) {
        if (y > 0) {
            const int entering = y + pictureHeightPx - 1;
            ClassifyRow(search, entering);
            AddRow(entering, 1);
            AddRow(y - 1, -1);
        }
        // Sums wrap around in 16 bits; differences of them are exact as long
        // as a window holds fewer than 65536 pixels.
        m_columnSums[0] = GroupCounts{};
        for (int x = 0; x < widthPx; ++x) {
            m_columnSums[x + 1] = m_columnSums[x] + m_columns[x];
        }
        for (int x = 0; x < search.positionsWide; ++x) {
            const GroupCounts window = m_columnSums[x + pictureWidthPx] - m_columnSums[x];
            const GroupCounts possible = window < pictureCounts ? window : pictureCounts;
            int bound = 0;
            for (int g = 0; g < ColorClasses::kGroups; ++g) {
                bound += possible[g];
            }
            if (bound >= search.required && Count(search, x, y, maxMismatches) >= search.required) {
                return PicturePosition{x, y};
            }
        }
    }
    return std::nullopt;
}

PicturePosition PictureFinder::BestNear(const Search& search, PicturePosition hit) const {
    const int compared = m_picture.ComparedPx();
    PicturePosition best = hit;
    int bestScore = Count(search, hit.x, hit.y, compared);
    const int lastY = std::min(hit.y + m_picture.heightPx, search.positionsHigh - 1);
    const int firstX = std::max(0, hit.x - m_picture.widthPx);
    const int lastX = std::min(hit.x + m_picture.widthPx, search.positionsWide - 1);
    for (int y = hit.y; y <= lastY; ++y) {
        // Positions before the hit in its row were no hits: they cannot win.
        for (int x = y == hit.y ? hit.x + 1 : firstX; x <= lastX; ++x) {
            const int score = Count(search, x, y, compared - (bestScore + 1));
            if (score > bestScore) {
                best = PicturePosition{x, y};
                bestScore = score;
            }
        }
    }
    return {search.area.left + best.x, search.area.top + best.y};
}

}  // namespace pxengine
