#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What pixhound-target was asked to show and where to record. Standard C++
// alone, so that the Qt and the Win32 window read the same command line.
struct TargetOptions {
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Picture {
        std::string file;  // UTF-8
        // Where its top-left corner goes in the window; random when absent.
        std::optional<Point> position;
    };

    std::vector<Picture> pictures;
    int widthPx = 640;
    int heightPx = 480;
    std::optional<Point> windowPosition;
    std::string recordFile;  // empty: stdout
    bool moveOnClick = false;
    // The picture under the pointer shows its hover look.
    bool hover = false;
    // The picture (by index) that greys out, as a disabled control, once it
    // has been clicked: as a button its own press disables.
    std::optional<std::size_t> greyOnceClicked;
    std::uint32_t seed = 0;
    bool help = false;
};

// What --help prints.
extern const char kTargetUsage[];

// Reads the arguments after the program's name (UTF-8). On bad input,
// nullopt with `error` naming the problem.
std::optional<TargetOptions> ParseTargetOptions(const std::vector<std::string>& arguments,
                                                std::string& error);
