#include "pxengine/x11/X11ScreenBackend.h"

#include <xcb/shm.h>
#include <xcb/xtest.h>

#include <cstring>
#include <vector>

#include "platform/x11/xcb/ChildAtPoint.h"
#include "platform/x11/xcb/WindowPlacement.h"

namespace pxengine::x11 {
namespace {

bool ExtensionPresent(xcb_connection_t* connection, xcb_extension_t* extension) {
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
    return data != nullptr && data->present != 0;
}

}  // namespace

std::unique_ptr<X11ScreenBackend> X11ScreenBackend::Create(const char* displayName,
                                                           CaptureMethod method) {
    auto connection = platform::x11::XcbConnection::Open(displayName);
    if (!connection) {
        return nullptr;
    }
    auto format = ZPixmapFormat::ForScreen(*xcb_get_setup(connection->Get()), connection->Screen());
    if (!format) {
        return nullptr;
    }
    xcb_connection_t* c = connection->Get();
    const bool useSharedMemory =
        method == CaptureMethod::SharedMemoryIfOffered && ExtensionPresent(c, &xcb_shm_id);
    const bool hasXTest = ExtensionPresent(c, &xcb_test_id);
    if (!hasXTest) {
        connection->RecordFailure("XTest", "the X server does not offer it; no pointer input");
    }
    static constexpr char kWmState[] = "WM_STATE";
    auto atom = connection->Await(xcb_intern_atom(c, 0, sizeof kWmState - 1, kWmState),
                                  xcb_intern_atom_reply, "InternAtom");
    if (!atom) {
        return nullptr;
    }
    return std::make_unique<X11ScreenBackend>(Key{}, std::move(connection), *format,
                                              useSharedMemory, hasXTest, atom->atom);
}

X11ScreenBackend::X11ScreenBackend(Key, std::unique_ptr<platform::x11::XcbConnection> connection,
                                   ZPixmapFormat format, bool useSharedMemory, bool hasXTest,
                                   xcb_atom_t wmState)
    : m_connection(std::move(connection)),
      m_format(format),
      m_useSharedMemory(useSharedMemory),
      m_hasXTest(hasXTest),
      m_wmState(wmState) {}

std::optional<ScreenArea> X11ScreenBackend::ScreenBounds() {
    const xcb_screen_t& screen = m_connection->Screen();
    return ScreenArea{0, 0, screen.width_in_pixels, screen.height_in_pixels};
}

std::optional<ScreenArea> X11ScreenBackend::ClientAreaOnScreen(std::uint32_t window) {
    auto placement = platform::x11::QueryWindowPlacement(*m_connection, window);
    if (!placement) {
        return std::nullopt;
    }
    return ScreenArea{placement->screenX, placement->screenY, placement->widthPx,
                      placement->heightPx};
}

bool X11ScreenBackend::Capture(const ScreenArea& area, Image& image) {
    // The protocol carries 16-bit coordinates; an area off the screen would
    // be cut short silently, so only areas on it are asked for.
    // The far edges in 64 bits: an area far out must not wrap onto it.
    const xcb_screen_t& screen = m_connection->Screen();
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        std::int64_t{area.x} + area.width > screen.width_in_pixels ||
        std::int64_t{area.y} + area.height > screen.height_in_pixels) {
        return false;
    }
    if (m_useSharedMemory) {
        return CaptureShared(area, image);
    }
    return CaptureGetImage(area, image);
}

bool X11ScreenBackend::CaptureShared(const ScreenArea& area, Image& image) {
    const std::size_t bytes = m_format.ImageBytes(area.width, area.height);
    if (!m_segment || m_segment->SizeBytes() < bytes) {
        m_segment.reset();
        m_segment = ShmSegment::Create(*m_connection, bytes);
        if (!m_segment) {
            // A server that cannot share memory with us (remote, or shm off)
            // still answers GetImage.
            m_useSharedMemory = false;
            return CaptureGetImage(area, image);
        }
    }
    xcb_connection_t* c = m_connection->Get();
    auto reply = m_connection->Await(
        xcb_shm_get_image(c, m_connection->Root(), static_cast<std::int16_t>(area.x),
                          static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                          static_cast<std::uint16_t>(area.height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          m_segment->Id(), 0),
        xcb_shm_get_image_reply, "ShmGetImage");
    if (!reply || reply->size < bytes) {
        return false;
    }
    m_format.ToImage(m_segment->Data(), area.width, area.height, image);
    return true;
}

bool X11ScreenBackend::CaptureGetImage(const ScreenArea& area, Image& image) {
    xcb_connection_t* c = m_connection->Get();
    auto reply = m_connection->Await(
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_connection->Root(),
                      static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                      static_cast<std::uint16_t>(area.width),
                      static_cast<std::uint16_t>(area.height), ~0u),
        xcb_get_image_reply, "GetImage");
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) <
                      m_format.ImageBytes(area.width, area.height)) {
        return false;
    }
    m_format.ToImage(xcb_get_image_data(reply.get()), area.width, area.height, image);
    return true;
}

bool X11ScreenBackend::MovePointer(int screenX, int screenY) {
    return FakeInput(XCB_MOTION_NOTIFY, 0, screenX, screenY);
}

bool X11ScreenBackend::ClickLeft() {
    constexpr std::uint8_t kLeftButton = 1;
    return FakeInput(XCB_BUTTON_PRESS, kLeftButton, 0, 0) &&
           FakeInput(XCB_BUTTON_RELEASE, kLeftButton, 0, 0);
}

bool X11ScreenBackend::FakeInput(std::uint8_t type, std::uint8_t detail, int screenX, int screenY) {
    if (!m_hasXTest) {
        return false;
    }
    // Checked requests make a round trip each: when this returns, the server
    // has made the event, so a press never overtakes the move before it.
    xcb_connection_t* c = m_connection->Get();
    return m_connection->Check(
        xcb_test_fake_input_checked(c, type, detail, XCB_CURRENT_TIME, m_connection->Root(),
                                    static_cast<std::int16_t>(screenX),
                                    static_cast<std::int16_t>(screenY), 0),
        "XTestFakeInput");
}

std::uint32_t X11ScreenBackend::ApplicationWindowAtPointer() {
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    if (!pointer || pointer->child == XCB_WINDOW_NONE) {
        return 0;
    }
    return ClientWindowBelow(pointer->child);
}

std::optional<ScreenPoint> X11ScreenBackend::PointerPosition() {
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    if (!pointer) {
        return std::nullopt;
    }
    return ScreenPoint{pointer->root_x, pointer->root_y};
}

bool X11ScreenBackend::WindowShowsAt(std::uint32_t window, ScreenPoint point) {
    // Down the stack of windows that contain the point, each level's topmost
    // one: the window shows there when it is one of them. A window on top of
    // it is met first and leads elsewhere. The depth is bounded, so a tree
    // that changes while it is walked cannot keep the walk going.
    if (!platform::x11::PointOnScreen(*m_connection, point.x, point.y)) {
        return false;
    }
    constexpr int kDeepestLevel = 64;
    xcb_window_t level = m_connection->Root();
    for (int depth = 0; depth < kDeepestLevel; ++depth) {
        const std::optional<xcb_window_t> child =
            platform::x11::ChildAtPoint(*m_connection, level, point.x, point.y);
        if (!child || *child == XCB_WINDOW_NONE) {
            return false;
        }
        level = *child;
        if (level == window) {
            return true;
        }
    }
    return false;
}

xcb_window_t X11ScreenBackend::ClientWindowBelow(xcb_window_t topLevel) {
    // A window manager puts WM_STATE on the windows it manages, which it has
    // wrapped in frames of its own; without one the top-level window is the
    // application's. The tree is searched level by level, each level's
    // requests sent together so that it costs one round trip.
    xcb_connection_t* c = m_connection->Get();
    std::vector<xcb_window_t> level{topLevel};
    while (!level.empty()) {
        std::vector<xcb_get_property_cookie_t> states;
        std::vector<xcb_query_tree_cookie_t> trees;
        for (xcb_window_t window : level) {
            states.push_back(
                xcb_get_property(c, 0, window, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
            trees.push_back(xcb_query_tree(c, window));
        }
        // Every reply is collected, even after a find: xcb keeps a reply
        // nobody asks for until the connection closes.
        std::vector<xcb_window_t> next;
        xcb_window_t found = XCB_WINDOW_NONE;
        bool topLevelGone = false;
        for (std::size_t index = 0; index < level.size(); ++index) {
            auto state = m_connection->Await(states[index], xcb_get_property_reply, "GetProperty");
            auto tree = m_connection->Await(trees[index], xcb_query_tree_reply, "QueryTree");
            if (found == XCB_WINDOW_NONE && state && state->type != XCB_ATOM_NONE) {
                found = level[index];
            }
            if (tree) {
                const xcb_window_t* children = xcb_query_tree_children(tree.get());
                next.insert(next.end(), children,
                            children + xcb_query_tree_children_length(tree.get()));
            } else if (level[index] == topLevel) {
                topLevelGone = true;  // Since the pointer query.
            }
        }
        if (topLevelGone) {
            return 0;
        }
        if (found != XCB_WINDOW_NONE) {
            return found;
        }
        level = std::move(next);
    }
    return topLevel;
}

}  // namespace pxengine::x11
