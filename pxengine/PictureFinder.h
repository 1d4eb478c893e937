#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
// reaches the required count are compared pixel by pixel. Work buffers are
// kept between searches; one finder serves one thread at a time.
class PictureFinder {
public:
    explicit PictureFinder(SimdLevel simdLevel = BestSimdLevel());

    // Searches `area` of `image`, clipped to the image. Nothing is found in
    // an area smaller than the picture, for a similarity outside (0, 1], or
    // for a picture with no pixel to compare (fully transparent): such a
    // picture would otherwise match everywhere.
    std::optional<PicturePosition> Find(const Image& image, const PixelRect& area,
                                        const Image& picture, const ColorDelta& delta,
                                        double similarity);

private:
    typedef std::uint16_t GroupCounts __attribute__((vector_size(16)));

    struct Search {
        const Image* image = nullptr;
        PixelRect area;
        int positionsWide = 0;
        int positionsHigh = 0;
        std::uint32_t deltaPixel = 0;
        int required = 0;
    };

    void Prepare(const Image& picture);
    int Count(const Search& search, int x, int y, int maxMismatches) const;
    std::optional<PicturePosition> FirstHitByBound(const Search& search);
    std::optional<PicturePosition> FirstHitByComparing(const Search& search) const;
    void ClassifyRow(const Search& search, int row);
    void AddRow(int row, int sign);
    PicturePosition BestNear(const Search& search, PicturePosition hit) const;

    MatchCounter m_counter;
    PreparedPicture m_picture;
    ColorClasses m_classes;
    std::vector<std::uint32_t> m_colours;
    // Per area pixel, the colour groups it could match.
    std::vector<std::uint8_t> m_groupPlane;
    // Per area column, the pixels of each group in the rows under the
    // current window, and their running sums along the row.
    std::vector<GroupCounts> m_columns;
    std::vector<GroupCounts> m_columnSums;
};

}  // namespace pxengine
