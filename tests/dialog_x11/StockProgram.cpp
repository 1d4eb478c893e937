/*
 * Starts a stock X program under a fixed resource name and waits until its window can be seen.
 * Xmessage and Xcalc only choose the arguments; Start adds the name and the position, launches the
 * process and polls the display through a connection of its own. Each poll searches the window
 * tree from the root for that name, because a window manager may have moved the window inside a
 * frame. The object handed back owns the process and remembers the window that was found.
 */
#include "tests/dialog_x11/StockProgram.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/x11/xcb/XcbConnection.h"

namespace dialogx11 {
namespace {

using namespace std::chrono_literals;
using platform::x11::XcbConnection;

// The resource name the program is started under, the first half of
// WM_CLASS: it tells its window apart from every other on the display.
constexpr const char* kInstance = "pixhound-stock-test";
// The limit for the whole wait in Start, counted from the launch and not per poll.
constexpr auto kShowTimeout = 10s;

bool HasInstance(XcbConnection& connection, xcb_window_t window) {
    // WM_CLASS is "instance\0class\0"; the instance is all that is compared.
    constexpr std::uint32_t kLongs = 64;
    // The length is counted in 32-bit units, so up to 256 bytes of the property are fetched, far
    // more than the name needs.
    auto property =
        connection.Await(xcb_get_property(connection.Get(), 0, window, XCB_ATOM_WM_CLASS,
                                          XCB_ATOM_STRING, 0, kLongs),
                         xcb_get_property_reply, "GetProperty");
    if (!property) return false;
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    const auto* value = static_cast<const char*>(xcb_get_property_value(property.get()));
    // The length bounds the search for the NUL, since a property's value need not hold one. For
    // "pixhound-stock-test\0XCalc\0" the comparison sees just the part before the first NUL.
    return std::string(value, strnlen(value, length)) == kInstance;
}

// The viewable window carrying the program's WM_CLASS anywhere in the tree (a
// window manager puts it inside a frame), or none.
xcb_window_t FindShownBox(XcbConnection& connection) {
    // The search goes breadth first, one level of the tree at a time, so the outermost window with
    // the name is met before anything inside it.
    std::vector<xcb_window_t> level{connection.Root()};
    while (!level.empty()) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t window : level) {
            if (HasInstance(connection, window)) {
                auto attributes =
                    connection.Await(xcb_get_window_attributes(connection.Get(), window),
                                     xcb_get_window_attributes_reply, "GetWindowAttributes");
                const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                // A match that is not viewable yet ends the search with none instead of going
                // deeper, and the caller's next poll looks again.
                return viewable ? window : xcb_window_t{XCB_WINDOW_NONE};
            }
            auto tree = connection.Await(xcb_query_tree(connection.Get(), window),
                                         xcb_query_tree_reply, "QueryTree");
            if (!tree) continue;  // Gone since its parent was asked.
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children,
                        children + xcb_query_tree_children_length(tree.get()));
        }
        level = std::move(next);
    }
    return XCB_WINDOW_NONE;
}

}  // namespace

std::unique_ptr<StockProgram> StockProgram::Xmessage(const std::string& display, int x, int y,
                                                     const std::string& message) {
    // The button list is one argument, with the labels separated by a comma. The message comes
    // last, after the options.
    return Start(display, x, y, {"xmessage", "-buttons", "Accept,Decline", message});
}

std::unique_ptr<StockProgram> StockProgram::Xcalc(const std::string& display, int x, int y) {
    return Start(display, x, y, {"xcalc"});
}

// Opens the connection before launching, so that an unreachable display fails without leaving a
// process to deal with.
std::unique_ptr<StockProgram> StockProgram::Start(const std::string& display, int x, int y,
                                                  std::vector<std::string> argv) {
    auto connection = XcbConnection::Open(display.c_str());
    if (!connection) {
        ADD_FAILURE() << "cannot open " << display;
        return nullptr;
    }
    x11test::ChildProcess::Options options;
    // Copied because argv is moved into the options below, while the failure messages still need
    // the program's name.
    const std::string program = argv.front();
    // The options go straight after the program's name, ahead of its own arguments: {"xcalc"} at
    // (40, 60) becomes xcalc -name pixhound-stock-test -geometry +40+60.
    argv.insert(argv.begin() + 1, {"-name", kInstance, "-geometry",
                                   "+" + std::to_string(x) + "+" + std::to_string(y)});
    options.argv = std::move(argv);
    options.environment = {"DISPLAY=" + display};
    auto process = x11test::ChildProcess::Start(options);
    if (!process) {
        ADD_FAILURE() << "cannot start " << program;
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A started process has not necessarily mapped its window, so the tree is searched again
        // every 50 ms until a viewable one turns up or the deadline passes.
        if (const xcb_window_t window = FindShownBox(*connection); window != XCB_WINDOW_NONE) {
            return std::make_unique<StockProgram>(std::move(*process), window);
        }
        std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << program << " did not show its window";
    return nullptr;
}

StockProgram::StockProgram(x11test::ChildProcess process, std::uint32_t window)
    : m_process(std::move(process)), m_window(window) {}

}  // namespace dialogx11
