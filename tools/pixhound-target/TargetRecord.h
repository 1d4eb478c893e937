#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pxtarget {

// What pixhound-target has written to its record (ClickRecord) so far.
struct TargetRecord {
    struct Picture {
        // Window coordinates.
        int x = 0;
        int y = 0;
        int widthPx = 0;
        int heightPx = 0;
        std::string file;
    };
    struct Move {
        std::size_t index = 0;
        int x = 0;
        int y = 0;
    };
    struct Greying {
        std::size_t index = 0;
        // The clicks recorded before it greyed out: those from this one on
        // came to the greyed look.
        std::size_t clicksBefore = 0;
    };
    struct Click {
        int ms = 0;  // since the target started
        std::uint32_t serverTime = 0;
        bool left = false;
        int windowX = 0;
        int windowY = 0;
        int screenX = 0;
        int screenY = 0;
        std::optional<int> picture;  // index of the picture hit, if any
    };

    // Pictures by index, where they stand now (moves applied in order).
    std::vector<Picture> pictures;
    // Every move, in order.
    std::vector<Move> moves;
    std::uint32_t window = 0;  // 0 until the window is on screen
    // The client area's top-left corner on the screen.
    int screenX = 0;
    int screenY = 0;
    int widthPx = 0;
    int heightPx = 0;
    std::vector<Click> clicks;
    // The picture that greyed out once clicked (--grey-once-clicked), once it has.
    std::optional<Greying> greyed;
};

class TargetRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws TargetRecordError when the file cannot be read or holds a line of an
// unknown form. A line still being written is left for the next read.
TargetRecord ReadTargetRecord(const std::filesystem::path& file);

}  // namespace pxtarget
