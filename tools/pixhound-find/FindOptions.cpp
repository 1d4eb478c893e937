/*
 * Turns the command line of pixhound-find into a FindOptions. ParseFindOptions hands the arguments
 * to the shared walker together with a callback, through which Apply checks each option's value
 * and stores it in one options object. Arguments that are no options are gathered as pictures.
 * Rules that need the whole line, such as exactly one picture, are checked after the walk. A
 * problem ends the parsing with nullopt and a message in `error`.
 */
#include "tools/pixhound-find/FindOptions.h"

#include <cstdint>
#include <limits>

#include "tools/common/ArgumentNumbers.h"
#include "tools/common/ArgumentWalk.h"

namespace pixhound_find {

// --rect takes two corners here, but a corner and a size in pixhound-grab: 10,20,110,70 here is
// the area 10,20,100,50 there.
const char* const kUsage =
    "Usage: pixhound-find [--screen IMAGE] [--window ID] [--rect X1,Y1,X2,Y2]\n"
    "                     [--sim S] [--delta RRGGBB] [--all] PICTURE\n"
    "Searches PICTURE (BMP or PNG) in IMAGE, or on the live screen, or in one\n"
    "window (client coordinates), and prints the top-left corner of the best\n"
    "hit, where the most pixels match (the first of equal ones, top to bottom,\n"
    "left to right), as \"X Y\".\n"
    "  --screen IMAGE    search this BMP or PNG file instead of the screen\n"
    "  --window ID       search this window's client area (decimal or 0x hex id)\n"
    "  --rect X1,Y1,X2,Y2  search only X1 <= x < X2, Y1 <= y < Y2 (default: all)\n"
    "  --sim S           share of picture pixels that must match, in (0, 1];\n"
    "                    the picture's note (PICTURE.txt, beside it) if any, else 0.7\n"
    "  --delta RRGGBB    largest difference allowed per channel, hex; 000000\n"
    "  --all             print every place the picture matches, best first, as\n"
    "                    \"X Y SCORE\" lines: each hit with no better one within\n"
    "                    half a picture width across and half a picture height\n"
    "                    up or down; SCORE is the share of pixels that match,\n"
    "                    cut to two decimals (1.00 only for an exact copy)\n"
    "Exit status: 0 found, 1 not found, 2 bad input.\n";

namespace {

// Deliberate: X1,Y1,X2,Y2 with X1 < X2 and Y1 < Y2, no wider or taller than
// an int reaches, as pixhound-grab's rectangles: corners the wrong way round
// are a typing error to report, not an empty search.
std::optional<pxengine::PixelRect> ParseRect(const std::string& text, std::string& error) {
    const std::optional<std::vector<int>> corners = pxtools::ParseIntegerList(text, 4);
    if (!corners) {
        error = "--rect wants X1,Y1,X2,Y2 as four integers, not \"" + text + "\"";
        return std::nullopt;
    }
    const pxengine::PixelRect rect{(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]};
    if (rect.Empty()) {
        error = "--rect wants X1 < X2 and Y1 < Y2, not \"" + text + "\"";
        return std::nullopt;
    }
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    // Counted in 64 bits, because the difference of two ints can overflow an int:
    // -2000000000,0,2000000000,10 is 4000000000 wide, above the largest int 2147483647, and is
    // refused. Later code can then take widths and heights as int.
    if (std::int64_t{rect.right} - rect.left > kLargest ||
        std::int64_t{rect.bottom} - rect.top > kLargest) {
        error = "--rect is wider or taller than any screen: \"" + text + "\"";
        return std::nullopt;
    }
    return rect;
}

// Applies one option and its value; false with `error` set when the value is bad.
bool Apply(const std::string& name, const std::string& value, FindOptions& options,
           std::string& error) {
    // A flag: its value is not looked at.
    if (name == "--all") {
        options.all = true;
    } else if (name == "--screen") {
        options.screenFile = value;
    } else if (name == "--window") {
        options.window = pxtools::ParseWindowId(value);
        options.windowName = value;
        if (!options.window) {
            error = "--window wants a window id, not \"" + value + "\"";
            return false;
        }
    } else if (name == "--rect") {
        options.rect = ParseRect(value, error);
        if (!options.rect) {
            return false;
        }
    } else if (name == "--sim") {
        // The number is parsed straight into the options and its range checked after that, so 1.5
        // is parsed and then refused. The changed field does no harm, as a failure discards the
        // options.
        if (!pxtools::ParseNumber(value, options.similarity) ||
            !pxengine::IsValidSimilarity(options.similarity)) {
            error = "--sim wants a number in (0, 1], not \"" + value + "\"";
            return false;
        }
        // Keeps --sim 0.7 apart from no --sim at all; the number alone could not tell whether the
        // picture's note is to be read.
        options.similarityGiven = true;
    } else {
        // Whatever is left is --delta. A new option in the walker's list needs its own branch
        // above, or its value would be read as a colour.
        const std::optional<pxengine::ColorDelta> delta = pxengine::ParseColorDelta(value);
        if (!delta) {
            error = "--delta wants six hex digits RRGGBB, not \"" + value + "\"";
            return false;
        }
        options.delta = *delta;
    }
    return true;
}

}  // namespace

std::optional<FindOptions> ParseFindOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    FindOptions options;
    std::vector<std::string> pictures;
    // Holds `options` by reference, so what Apply stores lands in the object returned below.
    const auto apply = [&options](const std::string& name, const std::string& value,
                                  std::string& problem) {
        return Apply(name, value, options, problem);
    };
    if (!pxtools::WalkArguments(args, {"--screen", "--window", "--rect", "--sim", "--delta"},
                                {"--all"}, apply, pictures, options.help, error)) {
        return std::nullopt;
    }
    // Comes before the checks below, so that --help works without a picture. The other fields may
    // then be unset.
    if (options.help) {
        return options;
    }
    if (pictures.size() != 1) {
        error = pictures.empty() ? "no PICTURE given" : "more than one PICTURE given";
        return std::nullopt;
    }
    // Checked after the walk, so the order in which the two options were given does not matter.
    if (options.screenFile && options.window) {
        error = "--window searches a live window and cannot go with --screen";
        return std::nullopt;
    }
    options.pictureFile = pictures.front();
    return options;
}

}  // namespace pixhound_find
