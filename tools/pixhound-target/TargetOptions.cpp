/*
 * Turns the command line into a TargetOptions in two passes. The first walks the arguments in
 * order, stores option values and sets positional arguments aside; the second splits those into a
 * file and an optional place. The seed and the picture to grey wait in optionals until the end,
 * since one needs a default only when absent and the other can be checked only once the pictures
 * are counted. The first problem found ends the parse with a message in error and no options.
 */
#include "tools/pixhound-target/TargetOptions.h"

#include <charconv>
#include <random>
#include <regex>
#include <string_view>

const char kTargetUsage[] =
    "Usage: pixhound-target [options] PICTURE[@X,Y]...\n"
    "Shows pictures at known places on a textured background and records every\n"
    "click it receives, one line each, flushed at once. Lines (coordinates in\n"
    "pixels; window = the window's client area, screen = the whole screen):\n"
    "  picture index=N x=X y=Y width=W height=H file=PATH  (at start, window coordinates)\n"
    "  shown window=ID screen=X,Y width=W height=H           (once on screen)\n"
    "  click ms=T time=S button=left|right|middle window=X,Y screen=X,Y picture=N|none\n"
    "  moved index=N x=X y=Y                               (with --move-on-click)\n"
    "  greyed index=N                                      (with --grey-once-clicked)\n"
    "ms counts from the start of the program; time is the window system's own\n"
    "time of the event in ms (on X11 the server time, which other clients of the\n"
    "server can read too, to tell what came before and after their own input;\n"
    "on Windows the message time).\n"
    "\n"
    "Options:\n"
    "  -h, --help       Displays help on commandline options.\n"
    "  --size <WxH>     Window client size (default 640x480).\n"
    "  --position <X,Y> Window position on the screen.\n"
    "  --record <FILE>  Write the record to FILE (replacing it) instead of stdout.\n"
    "  --move-on-click  Move a picture to a new random place once clicked.\n"
    "  --hover          Show the picture under the pointer in a hover look (its\n"
    "                   most frequent colour tinted), as a real button lights up.\n"
    "  --grey-once-clicked <N>\n"
    "                   Grey picture N (0 is the first) out once it has been\n"
    "                   clicked, as a button its own press disables; clicks on\n"
    "                   it are still recorded.\n"
    "  --seed <N>       Seed of the random places (default: random).\n"
    "\n"
    "Arguments:\n"
    "  PICTURE[@X,Y]    A picture file, at X,Y of the window or at a random place.\n";

namespace {

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12px" leaves end short of the text's end and is refused. Empty text, a leading blank or plus
// sign and a value too large for Number are refused too, as is a minus sign when Number is
// unsigned.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The pattern settles the form and ParseNumber the range, so digits too many for an int give
// nullopt as well. Negative coordinates are accepted: "-10,20" gives x = -10 and y = 20.
std::optional<TargetOptions::Point> ParsePoint(const std::string& text) {
    static const std::regex pattern("^(-?\\d+),(-?\\d+)$");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    const auto x = ParseNumber<int>(match[1]);
    const auto y = ParseNumber<int>(match[2]);
    if (!x || !y) {
        return std::nullopt;
    }
    return TargetOptions::Point{*x, *y};
}

// The options that take a value, and those that do not.
constexpr std::string_view kValued[] = {"size", "position", "record", "seed", "grey-once-clicked"};
// A name added here needs its own case in the chain that sets the flags, because whatever is
// neither help nor move-on-click sets hover.
constexpr std::string_view kFlags[] = {"help", "move-on-click", "hover"};

// Compares whole names, so an abbreviated option does not match.
bool Among(std::string_view name, const auto& names) {
    for (std::string_view candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<TargetOptions> ParseTargetOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
    TargetOptions options;
    std::optional<std::uint32_t> seed;
    std::optional<std::uint32_t> greyed;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // An empty argument and a lone "-" are too short to be options and count as pictures.
        // After "--" everything does, which lets a file name begin with a dash.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h") {
            // Parsing goes on after a help option, so a later bad argument still makes the whole
            // parse fail.
            options.help = true;
            continue;
        }
        const std::string::size_type equals = argument.find('=');
        // Takes what stands between the two dashes and the equals sign: in "--size=800x600" the
        // sign is at 6, so four characters from position 2 give "size". The length check above
        // ensures that position 2 is never past the end.
        const std::string name =
            argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        // The test for two dashes is needed besides the name, since "-xsize" would also leave
        // "size" after its first two characters.
        if (argument.rfind("--", 0) != 0 || (!Among(name, kValued) && !Among(name, kFlags))) {
            error = "Unknown option '" + argument.substr(argument[1] == '-' ? 2 : 1) + "'.";
            return std::nullopt;
        }
        if (Among(name, kFlags)) {
            if (equals != std::string::npos) {
                error = "Unexpected value after '--" + name + "'.";
                return std::nullopt;
            }
            (name == "help"            ? options.help
             : name == "move-on-click" ? options.moveOnClick
                                       : options.hover) = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, so "--position
            // -10,20" works. Advancing index keeps the loop from reading it again as an option or
            // a picture.
            value = arguments[++index];
        } else {
            error = "Missing value after '--" + name + "'.";
            return std::nullopt;
        }
        if (name == "size") {
            static const std::regex pattern("^(\\d+)x(\\d+)$");
            std::smatch match;
            // The height is parsed only if the width was, so a heightPx that holds a value means
            // that widthPx does too, and the check below may dereference both. Zero is refused
            // here: "0x480" fits the pattern but is not a usable size.
            const auto widthPx =
                std::regex_match(value, match, pattern) ? ParseNumber<int>(match[1]) : std::nullopt;
            const auto heightPx = widthPx ? ParseNumber<int>(match[2]) : std::nullopt;
            if (!heightPx || *widthPx <= 0 || *heightPx <= 0) {
                error = "--size wants WxH, got " + value;
                return std::nullopt;
            }
            options.widthPx = *widthPx;
            options.heightPx = *heightPx;
        } else if (name == "position") {
            options.windowPosition = ParsePoint(value);
            if (!options.windowPosition) {
                error = "--position wants X,Y, got " + value;
                return std::nullopt;
            }
        } else if (name == "record") {
            options.recordFile = value;
        } else {
            // Seed and grey-once-clicked share this branch, as both are unsigned 32-bit numbers.
            // Another name in kValued needs its own branch above, or its value would be parsed
            // here and stored as the picture to grey.
            const std::optional<std::uint32_t> parsed = ParseNumber<std::uint32_t>(value);
            if (!parsed) {
                error = "--" + name + " wants a number, got " + value;
                return std::nullopt;
            }
            (name == "seed" ? seed : greyed) = parsed;
        }
    }
    // The optional tells a seed of 0 from no seed at all. The chosen seed is stored in the
    // options, so whoever uses them draws from the same number.
    options.seed = seed ? *seed : std::random_device{}();
    for (const std::string& argument : positional) {
        const std::string::size_type at = argument.rfind('@');
        const std::optional<TargetOptions::Point> place =
            at != std::string::npos ? ParsePoint(argument.substr(at + 1)) : std::nullopt;
        if (place) {
            options.pictures.push_back({argument.substr(0, at), place});
        } else {
            options.pictures.push_back({argument, std::nullopt});
        }
    }
    if (greyed) {
        // This check has to wait for the second pass, because pictures may follow the option on
        // the command line. Indices start at 0, so with two pictures 1 is the highest accepted.
        if (*greyed >= options.pictures.size()) {
            error = "--grey-once-clicked " + std::to_string(*greyed) + " names no picture";
            return std::nullopt;
        }
        options.greyOnceClicked = *greyed;
    }
    return options;
}
