#include "tools/pixhound-find/FindOptions.h"

#include <charconv>
#include <type_traits>

namespace pixhound_find {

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
    "  --sim S           share of picture pixels that must match, in (0, 1]; 0.7\n"
    "  --delta RRGGBB    largest difference allowed per channel, hex; 000000\n"
    "  --all             print every place the picture matches, best first, as\n"
    "                    \"X Y SCORE\" lines: each hit with no better one less\n"
    "                    than a picture width across and a picture height up or\n"
    "                    down; SCORE is the share of pixels that match, cut to\n"
    "                    two decimals (1.00 only for an exact match)\n"
    "Exit status: 0 found, 1 not found, 2 bad input.\n";

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::from_chars(text.data(), end, value);
    } else {
        result = std::from_chars(text.data(), end, value, base);
    }
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

std::optional<pxengine::PixelRect> ParseRect(const std::string& text) {
    int corners[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos ||
            !ParseNumber(text.substr(start, comma - start), corners[i])) {
            return std::nullopt;
        }
        start = comma + 1;
    }
    return pxengine::PixelRect{corners[0], corners[1], corners[2], corners[3]};
}

std::optional<std::uint32_t> ParseWindow(const std::string& text) {
    std::uint32_t id = 0;
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    if (!ParseNumber(hex ? text.substr(2) : text, id, hex ? 16 : 10)) {
        return std::nullopt;
    }
    return id;
}

// Applies one option and its value; false with `error` set when the value is bad.
bool Apply(const std::string& name, const std::string& value, FindOptions& options,
           std::string& error) {
    if (name == "--screen") {
        options.screenFile = value;
    } else if (name == "--window") {
        options.window = ParseWindow(value);
        if (!options.window) {
            error = "--window wants a window id, not \"" + value + "\"";
            return false;
        }
    } else if (name == "--rect") {
        options.rect = ParseRect(value);
        if (!options.rect) {
            error = "--rect wants X1,Y1,X2,Y2 as four integers, not \"" + value + "\"";
            return false;
        }
    } else if (name == "--sim") {
        if (!ParseNumber(value, options.similarity) ||
            !pxengine::IsValidSimilarity(options.similarity)) {
            error = "--sim wants a number in (0, 1], not \"" + value + "\"";
            return false;
        }
    } else {
        const std::optional<pxengine::ColorDelta> delta = pxengine::ParseColorDelta(value);
        if (!delta) {
            error = "--delta wants six hex digits RRGGBB, not \"" + value + "\"";
            return false;
        }
        options.delta = *delta;
    }
    return true;
}

bool TakesValue(const std::string& name) {
    return name == "--screen" || name == "--window" || name == "--rect" || name == "--sim" ||
           name == "--delta";
}

}  // namespace

std::optional<FindOptions> ParseFindOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    FindOptions options;
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        if (arg == "--all") {
            options.all = true;
            continue;
        }
        if (TakesValue(arg)) {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!Apply(arg, args[++i], options, error)) {
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            pictures.push_back(arg);
        }
    }
    if (pictures.size() != 1) {
        error = pictures.empty() ? "no PICTURE given" : "more than one PICTURE given";
        return std::nullopt;
    }
    if (options.screenFile && options.window) {
        error = "--window searches a live window and cannot go with --screen";
        return std::nullopt;
    }
    options.pictureFile = pictures.front();
    return options;
}

}  // namespace pixhound_find
