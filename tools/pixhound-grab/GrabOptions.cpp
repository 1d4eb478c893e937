/*
 * Turns the command line of pixhound-grab into a GrabOptions. ParseGrabOptions lets the shared
 * walker go through the arguments with a callback to Apply, which checks and stores each value,
 * while other arguments are gathered as outputs. The number of outputs is checked once the walk is
 * done. A bad value or a wrong count gives nullopt with the reason in `error`.
 */
#include "tools/pixhound-grab/GrabOptions.h"

#include <limits>

#include "tools/common/ArgumentNumbers.h"
#include "tools/common/ArgumentWalk.h"

namespace pxgrab {

const char* const kGrabUsage =
    "Usage: pixhound-grab [--window ID] [--rect X,Y,W,H] OUTPUT.bmp\n"
    "Freezes the screen (or one window's client area), lets you drag a\n"
    "rectangle over it with the left button (Esc cancels) and saves that part\n"
    "as a 24-bit BMP for pixhound, with a note beside it (OUTPUT.bmp.txt) that\n"
    "holds the similarity the scan is to ask of it. Then prints its size, its\n"
    "plain-colour share (the share of its pixels that have its most common\n"
    "colour) and what else in the frozen capture it matches by pixhound's rule:\n"
    "\"unique at 0.70\"; look-alike places and the similarity, above them all,\n"
    "that the note asks for; or exact copies and a search rectangle that holds\n"
    "only the one you cut.\n"
    "  --window ID       capture this window's client area (decimal or 0x hex id)\n"
    "  --rect X,Y,W,H    cut this rectangle without asking, in the capture's\n"
    "                    coordinates (the screen's, or the client area's)\n"
    "Exit status: 0 saved, 1 cancelled (nothing written), 2 bad input or\n"
    "a file that cannot be written (the picture, or only its note).\n";

namespace {

// X,Y,W,H with a positive size whose far edges fit in an int.
std::optional<pxengine::PixelRect> ParseRect(const std::string& text, std::string& error) {
    const std::optional<std::vector<int>> numbers = pxtools::ParseIntegerList(text, 4);
    if (!numbers) {
        error = "--rect wants X,Y,W,H as four integers, not \"" + text + "\"";
        return std::nullopt;
    }
    const auto& n = *numbers;
    // Must come before the check below, which looks only at the upper limit: with sizes above 0
    // the far edges cannot fall below the smallest int.
    if (n[2] <= 0 || n[3] <= 0) {
        error = "--rect wants a width and a height above 0, not \"" + text + "\"";
        return std::nullopt;
    }
    constexpr long long kLargest = std::numeric_limits<int>::max();
    // Added in a wider type, since the sum may overflow an int: 2147483600,0,100,10 would end at
    // 2147483700, above 2147483647, and is refused. A negative X or Y passes.
    if (static_cast<long long>(n[0]) + n[2] > kLargest ||
        static_cast<long long>(n[1]) + n[3] > kLargest) {
        error = "--rect reaches beyond any screen: \"" + text + "\"";
        return std::nullopt;
    }
    // From corner and size to two corners, the far one left out: 10,20,100,50 becomes
    // 10,20,110,70.
    return pxengine::PixelRect{n[0], n[1], n[0] + n[2], n[1] + n[3]};
}

// Applies one option and its value; false with `error` set when the value is bad.
bool Apply(const std::string& name, const std::string& value, GrabOptions& options,
           std::string& error) {
    if (name == "--window") {
        options.window = pxtools::ParseWindowId(value);
        if (!options.window) {
            error = "--window wants a window id, not \"" + value + "\"";
            return false;
        }
        // Kept as it was typed, next to the parsed id.
        options.windowName = value;
        return true;
    }
    // Only --rect gets here, as the walker is given just two option names; a third would need a
    // branch of its own above.
    options.rect = ParseRect(value, error);
    return options.rect.has_value();
}

}  // namespace

std::optional<GrabOptions> ParseGrabOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    GrabOptions options;
    std::vector<std::string> outputs;
    const auto apply = [&options](const std::string& name, const std::string& value,
                                  std::string& problem) {
        return Apply(name, value, options, problem);
    };
    if (!pxtools::WalkArguments(args, {"--window", "--rect"}, {}, apply, outputs, options.help,
                                error)) {
        return std::nullopt;
    }
    // Help is answered before the outputs are counted, so --help needs no file name.
    if (options.help) {
        return options;
    }
    // An empty name, as from an unset variable in quotes, counts as none given. The size is tested
    // first, because front() must not be called on an empty list.
    if (outputs.size() != 1 || outputs.front().empty()) {
        error = outputs.size() > 1 ? "more than one OUTPUT.bmp given" : "no OUTPUT.bmp given";
        return std::nullopt;
    }
    options.outputFile = outputs.front();
    return options;
}

}  // namespace pxgrab
