#pragma once

#include <QRect>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// What pixhound-target has written to its record so far.
struct TargetRecord {
    struct Picture {
        QRect place;  // window coordinates
        std::string file;
    };
    struct Click {
        std::uint32_t serverTime = 0;
        bool left = false;
        int windowX = 0;
        int windowY = 0;
        std::optional<int> picture;  // index of the picture hit, if any
    };

    // Pictures by index, where they stand now (moves applied in order).
    std::vector<Picture> pictures;
    std::uint32_t window = 0;  // 0 until the window is on screen
    int widthPx = 0;
    int heightPx = 0;
    std::vector<Click> clicks;
};

// Throws DriveError when the file cannot be read or holds a line of an
// unknown form. A line still being written is left for the next read.
TargetRecord ReadTargetRecord(const std::filesystem::path& file);

}  // namespace drive
