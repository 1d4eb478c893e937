#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pxengine/BoundKernels.h"
#include "pxengine/ColorClasses.h"
#include "pxengine/HitScore.h"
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

// A hit of the finder and how well it matched.
struct PictureMatch {
    PicturePosition position;
    HitScore score;

    bool operator==(const PictureMatch&) const = default;
};

// Told of each hit of a scan, in row-major order, with the count a position
// needed to be one; returns the count later positions need: `required` for
// every hit, `hit.matchedPx + 1` for better ones only, more than
// `hit.comparedPx` to end the scan (less than one counts as one).
using HitHandler = std::function<int(const PictureMatch& hit, int required)>;

// Where a scan is to compare the picture next in a row of positions: given
// a position (its top-left corner, in the image's coordinates), the first x
// at or after it in that row to compare, INT_MAX for none. The positions it
// passes over are never hits; whole stretches of a row are passed over at
// the price of one call.
using PositionSkip = std::function<int(const PicturePosition& at)>;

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
// them. Find reports the hit where the most compared pixels match; of equal
// ones, the first in row-major order (top to bottom, each row left to
// right). It scans in that order with the required count raised to one more
// than the best hit so far, so that after a good hit the colour-group bound
// rules out nearly every later position, and after a perfect one the scan
// ends. A picture whose most frequent colour alone makes up the share (a
// button, text on a plain background) reaches it wherever that colour fills
// an area its size, and at places of text like its own, long before its own
// place, and each such place would be compared; cut from the screen, such a
// picture usually lies there whole. For it, Find first looks for a perfect
// hit alone, which passes over those places and whose first hit is the
// best; only when there is none does it scan for the best.
//
// Positions are first bounded by colour groups and only those whose bound
// reaches the required count are compared pixel by pixel (a search for exact
// copies first tests one pixel of the picture's rarest colour, and looks
// for the next position where that matches); a picture of more
// than 65535 pixels, beyond the bound's 16-bit counts, is compared at every
// position. Work buffers and the last few pictures, prepared, are kept
// between searches; one finder serves one thread at a time.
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

    // Scans the area once in row-major order, telling `onHit` of every
    // position that reaches the count it last asked for (at first, the
    // similarity's); with `compareOnly`, of those it does not pass over.
    void Scan(const Image& image, const PixelRect& area, const Image& picture,
              const ColorDelta& delta, double similarity, const HitHandler& onHit,
              const PositionSkip& compareOnly = {});

    // Areas of `area` (clipped to the image) to Scan in place of the whole:
    // together they hold every position that reaches the similarity, each
    // position in one area only, top to bottom, so that their scans' hits
    // follow each other in row-major order. They are found by the
    // colour-group bound over every second to fourth row of pixels, at a
    // fraction of a scan's cost, and leave out the stretches of rows where
    // no hit can lie: on a screen, most of it.
    std::vector<PixelRect> HitAreas(const Image& image, const PixelRect& area, const Image& picture,
                                    const ColorDelta& delta, double similarity);

private:
    struct Search {
        const Image* image = nullptr;
        PixelRect area;
        int positionsWide = 0;
        int positionsHigh = 0;
        std::uint32_t deltaPixel = 0;
        int required = 0;
        const HitHandler* onHit = nullptr;
        const PositionSkip* compareOnly = nullptr;
    };

    // A picture ready for searches with one delta.
    struct Prepared {
        PreparedPicture picture;
        bool hasAlpha = false;
        ColorDelta delta;
        bool bounded = false;
        // Compared pixels of the picture's most frequent colour.
        int mostFrequentPx = 0;
        // A compared pixel of the picture's rarest colour, the one an exact
        // copy is tested by first: on a board of equal cells every position
        // has the picture's colours in its share, and most positions fail
        // the test.
        int anchorX = 0;
        int anchorY = 0;
        ColorClasses classes;
        std::uint64_t lastSearch = 0;
    };

    // Sets the search up for the picture; false when nothing can be found.
    bool Begin(Search& search, const Image& image, const PixelRect& area, const Image& picture,
               const ColorDelta& delta, double similarity);
    // Find looks for a perfect hit first where that pays (see above).
    void Run(const Image& image, const PixelRect& area, const Image& picture,
             const ColorDelta& delta, double similarity, const HitHandler& onHit, bool perfectFirst,
             const PositionSkip* compareOnly);
    // Area-relative: the first x from `x` on in row `y` the search compares.
    int NextCompared(const Search& search, int x, int y) const;
    // Area-relative: in a search for exact copies, the first x in [x, end)
    // whose anchor pixel matches, `end` for none; otherwise `x`.
    int NextAnchored(const Search& search, int x, int y, int end) const;
    static bool IsPreparedAs(const Prepared& prepared, const Image& picture,
                             const ColorDelta& delta);
    // The picture prepared, from those kept or made anew in place of the one
    // searched for longest ago.
    Prepared& PreparedFor(const Image& picture, const ColorDelta& delta);
    void Prepare(Prepared& prepared, const Image& picture, const ColorDelta& delta);
    int Count(const Search& search, int x, int y, int maxMismatches) const;
    // Compares the picture at (x, y) of the area and reports a hit; false
    // once the handler has ended the scan.
    bool Visit(Search& search, int x, int y) const;
    // Both false when the handler ended the scan.
    bool ScanByBound(Search& search);
    // Empties the bound's window of `windowRows` rows over an area
    // `widthPx` wide.
    void StartWindow(std::size_t widthPx, int windowRows);
    bool ScanByComparing(Search& search) const;
    // HitAreas' bound over every `step`th row: per row of positions, the
    // columns where a hit may lie, as first and last; -1 for none.
    void SampledBound(const Search& search, int step, int required,
                      std::vector<std::pair<int, int>>& columns);

    SimdLevel m_simdLevel;
    MatchCounter m_counter;
    BoundKernels m_kernels;
    // A scan searches the pictures of its slots again and again.
    std::vector<std::unique_ptr<Prepared>> m_prepared;
    Prepared* m_current = nullptr;
    std::uint64_t m_searches = 0;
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
