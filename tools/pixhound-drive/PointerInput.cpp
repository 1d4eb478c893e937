/*
 * Makes pointer moves and clicks through XTest as units that no other client can interrupt, and
 * tells the server time at which each began. Every public call goes through Exclusively, which
 * retries WhileNoButtonHeld until no button is down. That try grabs the server, changes a property
 * on a private window as a time mark and then sends the input. After the grab has ended,
 * AwaitMarkerTime takes the matching property event off the queue and returns its time.
 */
#include "tools/pixhound-drive/PointerInput.h"

#include <poll.h>
#include <xcb/xtest.h>

#include <chrono>
#include <thread>

#include "tools/pixhound-drive/DriveError.h"

namespace drive {
namespace {

constexpr std::uint8_t kLeftButton = 1;
// The pointer reply's mask carries modifier keys as well as buttons; only these bits count, so a
// held Shift or Caps Lock does not block input.
constexpr std::uint16_t kAnyButtonHeld = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                         XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
// pixhound holds the button for one round trip per click; a few retries
// always find a moment between its clicks.
constexpr int kAttempts = 500;
constexpr auto kRetryPause = std::chrono::milliseconds(2);
constexpr int kMarkerTimeoutMs = 5000;
constexpr char kMarkerName[] = "_PIXHOUND_DRIVE_TIME";

using platform::x11::XcbConnection;
using platform::x11::XcbReply;

// For requests without a reply: a failure becomes a DriveError with the connection's own error
// text.
void Require(XcbConnection& connection, xcb_void_cookie_t cookie, const char* call) {
    if (!connection.Check(cookie, call)) {
        throw DriveError(connection.LastError());
    }
}

// While it lives the server serves this connection alone. Whatever ends the
// moment, a failure included, gives the server back to the others.
class ServerGrab {
public:
    explicit ServerGrab(XcbConnection& connection) : m_connection(connection) {
        Require(m_connection, xcb_grab_server_checked(m_connection.Get()), "GrabServer");
    }
    // Check is used instead of Require because a destructor may run while another exception is
    // under way, and throwing then would end the program.
    ~ServerGrab() {
        m_connection.Check(xcb_ungrab_server_checked(m_connection.Get()), "UngrabServer");
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    XcbConnection& m_connection;
};

}  // namespace

PointerInput::PointerInput(XcbConnection& connection) : m_connection(connection) {
    xcb_connection_t* c = m_connection.Get();
    // The returned data belongs to xcb's cache for the connection and must not be freed.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (xtest == nullptr || xtest->present == 0) {
        throw DriveError("the X server offers no XTest, so no pointer input can be made");
    }
    // The 0 lets the server create the atom when it does not exist yet; sizeof counts the
    // terminating null, which is not part of the name.
    auto atom = m_connection.Await(xcb_intern_atom(c, 0, sizeof kMarkerName - 1, kMarkerName),
                                   xcb_intern_atom_reply, "InternAtom");
    if (!atom) {
        throw DriveError(m_connection.LastError());
    }
    m_markerProperty = atom->atom;
    m_marker = xcb_generate_id(c);
    // Without this mask the server would send no PropertyNotify for the window, and
    // AwaitMarkerTime would run into its timeout.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    Require(m_connection,
            xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, m_marker, m_connection.Root(), 0, 0,
                                      1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                                      XCB_CW_EVENT_MASK, &mask),
            "CreateWindow");
}

PointerInput::~PointerInput() {
    m_connection.Check(xcb_destroy_window_checked(m_connection.Get(), m_marker), "DestroyWindow");
}

// For a motion, detail 0 makes the coordinates absolute; for a button, detail is the button number
// and the coordinates are ignored. XCB_CURRENT_TIME asks for no delay.
void PointerInput::Fake(std::uint8_t type, std::uint8_t detail, int screenX, int screenY) {
    Require(m_connection,
            xcb_test_fake_input_checked(m_connection.Get(), type, detail, XCB_CURRENT_TIME,
                                        m_connection.Root(), static_cast<std::int16_t>(screenX),
                                        static_cast<std::int16_t>(screenY), 0),
            "XTestFakeInput");
}

template <class Input>
std::uint32_t PointerInput::Exclusively(Input&& input) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (WhileNoButtonHeld(input)) {
            return AwaitMarkerTime();
        }
        // The grab has ended by now, so the client holding the button can be served and let go of
        // it. All the pauses together come to at least 500 x 2 ms, or one second.
        std::this_thread::sleep_for(kRetryPause);
    }
    throw DriveError("a pointer button stayed held; no input could be made");
}

template <class Input>
bool PointerInput::WhileNoButtonHeld(Input& input) {
    xcb_connection_t* c = m_connection.Get();
    // Taken before the button is queried: otherwise another client could press one between the
    // answer and the input. Each way out of the function, thrown errors included, releases it.
    const ServerGrab grab(m_connection);
    auto pointer = m_connection.Await(xcb_query_pointer(c, m_connection.Root()),
                                      xcb_query_pointer_reply, "QueryPointer");
    if (!pointer) {
        throw DriveError(m_connection.LastError());
    }
    if ((pointer->mask & kAnyButtonHeld) != 0) {
        return false;
    }
    // The time mark goes first: every event of the input is stamped with its
    // time or a later one.
    Require(m_connection,
            xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, m_marker, m_markerProperty,
                                        XCB_ATOM_INTEGER, 32, 0, nullptr),
            "ChangeProperty");
    input();
    return true;
}

std::uint32_t PointerInput::AwaitMarkerTime() {
    xcb_connection_t* c = m_connection.Get();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kMarkerTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            if (xcb_connection_has_error(c) != 0) {
                break;
            }
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            // Sleeps until the server sends something, but for 20 ms at most, so the deadline is
            // looked at again.
            poll(&descriptor, 1, 20);
            continue;
        }
        // The top bit only marks events that a client sent with SendEvent; the rest is the event
        // type.
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            if (notify->window == m_marker) {
                return notify->time;
            }
        }
    }
    throw DriveError("the X server did not report its time");
}

void PointerInput::MoveTo(int screenX, int screenY) {
    // The time is dropped, but waiting for it removes this move's property event, which a later
    // call would otherwise take for its own.
    Exclusively([&] { Fake(XCB_MOTION_NOTIFY, 0, screenX, screenY); });
}

std::uint32_t PointerInput::ClickAt(int screenX, int screenY) {
    return Exclusively([&] {
        Fake(XCB_MOTION_NOTIFY, 0, screenX, screenY);
        // Press and release act where the motion has just put the pointer.
        Fake(XCB_BUTTON_PRESS, kLeftButton, 0, 0);
        Fake(XCB_BUTTON_RELEASE, kLeftButton, 0, 0);
    });
}

std::uint32_t PointerInput::ServerTime() {
    // Empty input leaves just the time mark, yet this still waits for a moment with no button
    // held.
    return Exclusively([] {});
}

}  // namespace drive
