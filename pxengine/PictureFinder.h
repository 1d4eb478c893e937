#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pxengine/BoundKernels.h"
#include "pxengine/ColorClasses.h"
#include "pxengine/Image.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PixelRect.h"
#include "pxengine/PixelVerifier.h"

namespace pxengine {

// Where a picture was found: its top-left corner.
struct PicturePosition {
    int x = 0;
    int y = 0;

    bool operator==(const PicturePosition&) const = default;
};

// A hit and how well it matched: of the picture's compared pixels,
// `matchedPx` lay within the delta.
struct PictureMatch {
    PicturePosition position;
    int matchedPx = 0;
    int comparedPx = 0;

    // The share of compared pixels that matched, in [0, 1].
    double Score() const {
        return comparedPx == 0 ? 0.0 : static_cast<double>(matchedPx) / comparedPx;
    }
};

// The position of a hit, or none: what a caller that only clicks needs.
inline std::optional<PicturePosition> PositionOf(const std::optional<PictureMatch>& match) {
    if (!match) {
        return std::nullopt;
    }
    return match->position;
}

// Finds a picture in an image by the share of its pixels that match.
//
// A position is a hit when at least RequiredMatches(similarity, compared)
// compared picture pixels lie within the delta of the image pixels under
// them. The first hit in row-major order is then moved to the best-scoring
// position within one picture width to either side and one picture height
// below it (the earlier position wins a tie), so that a plain picture that
// reaches the share a few pixels early is reported where it lies.
//
// Positions are first bounded by colour groups and only those whose bound
// reaches the required count are compared pixel by pixel. Work buffers and
// the prepared picture are kept between searches; one finder serves one
// thread at a time.
class PictureFinder {
public:
    explicit PictureFinder(SimdLevel simdLevel = BestSimdLevel());

    // Searches `area` of `image`, clipped to the image. Nothing is found in
    // an area smaller than the picture, for a similarity outside (0, 1], or
    // for a picture with no pixel to compare (fully transparent): such a
    // picture would otherwise match everywhere.
    std::optional<PictureMatch> Find(const Image& image, const PixelRect& area,
                                     const Image& picture, const ColorDelta& delta,
                                     double similarity);

private:
    struct Search {
        const Image* image = nullptr;
        PixelRect area;
        int positionsWide = 0;
        int positionsHigh = 0;
        std::uint32_t deltaPixel = 0;
        int required = 0;
    };

    bool IsPrepared(const Image& picture, const ColorDelta& delta) const;
    void Prepare(const Image& picture, const ColorDelta& delta);
    int Count(const Search& search, int x, int y, int maxMismatches) const;
    std::optional<PicturePosition> FirstHitByBound(const Search& search);
    std::optional<PicturePosition> FirstHitByComparing(const Search& search) const;
    PictureMatch BestNear(const Search& search, PicturePosition hit) const;

    SimdLevel m_simdLevel;
    MatchCounter m_counter;
    BoundKernels m_kernels;
    PreparedPicture m_picture;
    bool m_pictureHasAlpha = false;
    ColorDelta m_delta;
    bool m_bounded = false;
    ColorClasses m_classes;
    std::vector<std::uint32_t> m_colours;
    // The groups of the area's pixels in the rows under the current window,
    // row r at r modulo the picture's height, and of the row entering it.
    std::vector<std::uint8_t> m_windowRows;
    std::vector<std::uint8_t> m_enteringRow;
    // Per area column, the pixels of each group in the window's rows; then
    // their running sums along the row.
    std::vector<std::uint64_t> m_columns;
    std::vector<std::uint64_t> m_columnSums;
};

}  // namespace pxengine
