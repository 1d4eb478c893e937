#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/x11/support/ChildProcess.h"
#include "tests/x11/support/WaitForTargetRecord.h"

namespace dialogx11 {

// A point in the target window's client area.
struct ClientPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ClientPoint&) const = default;
};

void PrintTo(const ClientPoint& point, std::ostream* out);

// pixhound-target, the window the dialog binds and clicks: shown at a given
// place with pictures at given places, recording every click it gets.
class TargetProgram {
public:
    struct Picture {
        std::string file;
        ClientPoint place;
    };

    // Null (with a test failure) when the window did not come up. `options`
    // go to pixhound-target as they are (--hover).
    static std::unique_ptr<TargetProgram> Start(const std::filesystem::path& record, int screenX,
                                                int screenY, int widthPx, int heightPx,
                                                const std::vector<Picture>& pictures,
                                                const std::vector<std::string>& options = {});

    TargetProgram(x11test::ChildProcess process, std::filesystem::path record, std::uint32_t window,
                  int originX, int originY);

    std::uint32_t Window() const { return m_window; }
    // The screen position of the client area's top-left corner.
    int OriginX() const { return m_originX; }
    int OriginY() const { return m_originY; }
    // The left clicks recorded so far, in the order they arrived.
    std::vector<ClientPoint> Clicks() const;
    // Which picture each of those clicks hit: its index, or -1 for none.
    std::vector<int> ClickedPictures() const;

private:
    x11test::ChildProcess m_process;
    std::filesystem::path m_record;
    std::uint32_t m_window;
    int m_originX;
    int m_originY;
};

}  // namespace dialogx11
