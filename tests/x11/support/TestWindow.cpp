/*
 * Puts real windows on an X display, each painted by the server from a background, and collects
 * the button events they get. Opening a window or adding a child runs the same course: create,
 * map, then wait for the first Expose. A window and its children share one connection and so one
 * event queue, which both wait loops drain. The wait for an Expose consumes the events queued
 * ahead of it, so children are to be added before the clicks a test wants to read. Button events
 * pile up in one list for the life of the object.
 */
#include "tests/x11/support/TestWindow.h"

#include <poll.h>

#include <algorithm>
#include <array>

namespace x11test {
namespace {

using platform::x11::XcbConnection;
using platform::x11::XcbReply;

// Bounds the wait for the first Expose, so a window that is never shown ends in a null or none
// result and not in a hang.
constexpr auto kShowTimeout = std::chrono::seconds(5);

// The picture becomes the window's background, so the server repaints it
// whenever the window is exposed and the test need not.
xcb_pixmap_t UploadPicture(XcbConnection& connection, const pxengine::Image& picture) {
    xcb_connection_t* c = connection.Get();
    const xcb_screen_t& screen = connection.Screen();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The windows copy their depth from their parent, starting at the root, and a background
    // pixmap must have its window's depth, or the server refuses the window.
    xcb_create_pixmap(c, screen.root_depth, pixmap, screen.root,
                      static_cast<std::uint16_t>(picture.width),
                      static_cast<std::uint16_t>(picture.height));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // Strips that fit in one request; lengths count 4-byte units.
    const std::size_t maxRequestBytes = xcb_get_maximum_request_length(c) * 4u - 64u;
    // The 64 bytes taken off leave room for the request's header. With a limit of 65535 units,
    // 262076 bytes remain, so a picture 400 wide (1600 bytes a row) goes in strips of 163 rows. At
    // least one row is taken, since a step of zero would keep the loop below from ending.
    const int rowsPerStrip = std::max(
        1, static_cast<int>(maxRequestBytes / (static_cast<std::size_t>(picture.width) * 4u)));
    for (int row = 0; row < picture.height; row += rowsPerStrip) {
        // The last strip is cut to what is left: 400 rows in strips of 163 go as 163, 163 and 74.
        const int rows = std::min(rowsPerStrip, picture.height - row);
        // Pixels are sent as they lie in memory, four bytes each, which needs a root depth that
        // the server keeps in 32 bits per pixel.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      static_cast<std::uint16_t>(picture.width), static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(row), 0, screen.root_depth,
                      static_cast<std::uint32_t>(picture.width) * rows * 4u,
                      reinterpret_cast<const std::uint8_t*>(
                          picture.pixels.data() + static_cast<std::size_t>(row) * picture.width));
    }
    xcb_free_gc(c, gc);
    return pixmap;
}

// Asks a window manager to keep the window where the test put it.
void RequestPosition(XcbConnection& connection, xcb_window_t window, int x, int y,
                     const pxengine::Image& content) {
    // These are the USPosition and USSize flags of WM_SIZE_HINTS. They say that the user chose the
    // place and the size, which window managers tend to respect more than a program's own wish.
    constexpr std::uint32_t kUserPosition = 1;
    constexpr std::uint32_t kUserSize = 2;
    // The property is 18 values of 32 bits, the flags first. The fields left at zero have no flag
    // set, so they carry no request.
    std::array<std::uint32_t, 18> hints{};
    hints[0] = kUserPosition | kUserSize;
    hints[1] = static_cast<std::uint32_t>(x);
    hints[2] = static_cast<std::uint32_t>(y);
    hints[3] = static_cast<std::uint32_t>(content.width);
    hints[4] = static_cast<std::uint32_t>(content.height);
    xcb_change_property(connection.Get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
}

}  // namespace

// GoogleTest finds this overload by argument-dependent lookup when it prints a failed comparison,
// so it has to stay in the namespace of its type.
void PrintTo(const ButtonEvent& event, std::ostream* out) {
    *out << (event.press ? "press " : "release ") << event.button << " at " << event.windowX << ","
         << event.windowY << " (screen " << event.screenX << "," << event.screenY << ") in window "
         << event.window;
}

void PrintTo(const ScreenPosition& position, std::ostream* out) {
    *out << position.x << "," << position.y;
}

std::unique_ptr<TestWindow> TestWindow::Open(const std::string& display, int x, int y,
                                             const pxengine::Image& content, int borderPx) {
    auto connection = XcbConnection::Open(display.c_str());
    if (!connection) {
        return nullptr;
    }
    xcb_connection_t* c = connection->Get();
    const xcb_pixmap_t background = UploadPicture(*connection, content);
    const xcb_window_t window = xcb_generate_id(c);
    // The server reads the values in the order of the mask's bits, lowest first: the background
    // pixmap, then the event mask. Choosing the events at creation, before the window is mapped,
    // makes sure that the first Expose is not missed.
    const std::array<std::uint32_t, 2> values = {
        background, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                        XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection->Root(),
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::uint16_t>(content.width),
                      static_cast<std::uint16_t>(content.height),
                      static_cast<std::uint16_t>(borderPx), XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
    // This gives up only the id; the server keeps the pixmap itself for as long as the window has
    // it as background.
    xcb_free_pixmap(c, background);
    // The hints must be there before the map request, because a window manager reads them when it
    // places the new window.
    RequestPosition(*connection, window, x, y, content);
    xcb_map_window(c, window);
    // From here the object owns the window, so the early return below also destroys it on the
    // server.
    auto testWindow = std::make_unique<TestWindow>(std::move(connection), window);
    if (!testWindow->WaitForExpose(window)) {
        return nullptr;
    }
    return testWindow;
}

TestWindow::TestWindow(std::unique_ptr<XcbConnection> connection, xcb_window_t window)
    : m_connection(std::move(connection)), m_window(window) {}

// Does nothing more when the test has already called Destroy. The connection is a member and so
// still open while this body runs.
TestWindow::~TestWindow() {
    Destroy();
}

// The event mask leaves out the buttons, so the server passes clicks over the child up to this
// window and reports them in this window's coordinates. The colour is used as a raw pixel value.
xcb_window_t TestWindow::AddChild(int x, int y, int widthPx, int heightPx, std::uint32_t colour) {
    const std::array<std::uint32_t, 2> values = {colour, XCB_EVENT_MASK_EXPOSURE};
    return CreateChild(x, y, widthPx, heightPx, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                       values.data());
}

// Asking for button events on the child stops the server from passing them up, so they are
// recorded with the child's id and with coordinates relative to the child.
xcb_window_t TestWindow::AddChild(int x, int y, const pxengine::Image& content) {
    const xcb_pixmap_t background = UploadPicture(*m_connection, content);
    const std::array<std::uint32_t, 2> values = {background, XCB_EVENT_MASK_EXPOSURE |
                                                                 XCB_EVENT_MASK_BUTTON_PRESS |
                                                                 XCB_EVENT_MASK_BUTTON_RELEASE};
    const xcb_window_t child = CreateChild(x, y, content.width, content.height,
                                           XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
    xcb_free_pixmap(m_connection->Get(), background);
    return child;
}

// The position is relative to the inside of the parent window. Children need no cleanup of their
// own, as the server destroys them with their parent.
xcb_window_t TestWindow::CreateChild(int x, int y, int widthPx, int heightPx,
                                     std::uint32_t valueMask, const std::uint32_t* values) {
    xcb_connection_t* c = m_connection->Get();
    const xcb_window_t child = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, child, m_window, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(widthPx),
                      static_cast<std::uint16_t>(heightPx), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, valueMask, values);
    xcb_map_window(c, child);
    // A child wholly outside its parent has no visible part and gets no Expose, so it ends as none
    // after the full timeout.
    return WaitForExpose(child) ? child : xcb_window_t{XCB_WINDOW_NONE};
}

// Asks where the window's own (0, 0) lies on the root, which is inside the border: asked for at x
// = 10 with a border of 3 and left there, the window reports 13. A failed query gives (-1, -1).
ScreenPosition TestWindow::Origin() {
    auto origin = m_connection->Await(
        xcb_translate_coordinates(m_connection->Get(), m_window, m_connection->Root(), 0, 0),
        xcb_translate_coordinates_reply, "TranslateCoordinates");
    return origin ? ScreenPosition{origin->dst_x, origin->dst_y} : ScreenPosition{-1, -1};
}

ScreenPosition TestWindow::Pointer() {
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    return pointer ? ScreenPosition{pointer->root_x, pointer->root_y} : ScreenPosition{-1, -1};
}

// With no source window the move is unconditional and the four zeros are unused; naming the root
// as destination makes the coordinates absolute.
void TestWindow::WarpPointer(int screenX, int screenY) {
    xcb_warp_pointer(m_connection->Get(), XCB_WINDOW_NONE, m_connection->Root(), 0, 0, 0, 0,
                     static_cast<std::int16_t>(screenX), static_cast<std::int16_t>(screenY));
    Sync();
}

// The flag keeps a second call, such as the destructor's, from naming a window that no longer
// exists.
void TestWindow::Destroy() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    xcb_destroy_window(m_connection->Get(), m_window);
    Sync();
}

// A server handles one client's requests in order, so the reply to this query shows that the
// requests before it have been carried out. The focus it returns is of no interest.
void TestWindow::Sync() {
    m_connection->Await(xcb_get_input_focus(m_connection->Get()), xcb_get_input_focus_reply,
                        "GetInputFocus");
}

// The count covers all events since the window was opened, not just new ones. A click is a press
// and a release, so waiting for a second click means a count of 4.
std::vector<ButtonEvent> TestWindow::WaitForButtonEvents(std::size_t count,
                                                         std::chrono::milliseconds timeout) {
    return WaitForButtonEventsUntil(
        [count](const std::vector<ButtonEvent>& events) { return events.size() >= count; },
        timeout);
}

// The condition never holds and the deadline is now, so the loop takes what has already arrived
// and stops at the first empty poll.
std::vector<ButtonEvent> TestWindow::ButtonEventsSoFar() {
    return WaitForButtonEventsUntil([](const std::vector<ButtonEvent>&) { return false; },
                                    std::chrono::milliseconds(0));
}

// The condition is tested before each event is taken, so events after the one that satisfies it
// stay queued for the next call. Events of other kinds are dropped.
std::vector<ButtonEvent> TestWindow::WaitForButtonEventsUntil(
    const std::function<bool(const std::vector<ButtonEvent>&)>& enough,
    std::chrono::milliseconds timeout) {
    xcb_connection_t* c = m_connection->Get();
    // Fixed once, so that a stream of other events cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!enough(m_buttonEvents)) {
        XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The queue is empty, so sleep until the socket has data or the remaining time is
            // over, then look at the queue again.
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            continue;
        }
        // The top bit only marks an event that a client sent with SendEvent; without the mask such
        // an event would match no type.
        const int type = event->response_type & 0x7F;
        if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
            // Press and release events share one layout.
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event.get());
            m_buttonEvents.push_back({type == XCB_BUTTON_PRESS, button->detail, button->event_x,
                                      button->event_y, button->root_x, button->root_y,
                                      button->event});
        }
    }
    return m_buttonEvents;
}

bool TestWindow::WaitForExpose(xcb_window_t window) {
    xcb_connection_t* c = m_connection->Get();
    // The map request may still sit in the output buffer, and polling for events does not send it.
    xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            // The short sleep brings the loop back to its deadline check even when the server
            // sends nothing.
            poll(&descriptor, 1, 50);
            continue;
        }
        // Exposes of other windows on this connection arrive here too, such as the parent's while
        // a child is awaited, so the window is compared as well.
        if ((event->response_type & 0x7F) == XCB_EXPOSE &&
            reinterpret_cast<const xcb_expose_event_t*>(event.get())->window == window) {
            return true;
        }
    }
    return false;
}

}  // namespace x11test
