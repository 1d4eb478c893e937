/*
 * Runs an Xvfb server as a child process, learns its display number through a pipe and, if asked,
 * starts openbox and waits until it really manages windows. Start needs the number before it can
 * build the object, and the window manager comes last because it needs the running server. Shared
 * keeps one display with and one without a window manager, and points $DISPLAY at the wanted one
 * on every call because both share that variable.
 */
#include "tests/x11/support/TestDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/x11/xcb/XcbConnection.h"

namespace x11test {
namespace {

using platform::x11::XcbConnection;

// Used once for the server's display number and once for the window manager, whose announcement
// and probe share a single deadline.
constexpr auto kStartTimeout = std::chrono::seconds(10);

// Xvfb writes the display number it chose to the descriptor once it
// accepts connections.
std::optional<std::string> ReadDisplayNumber(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // The number may arrive in pieces, so reading goes on up to the newline: "99\n" gives "99". A
    // read of 0 means the server closed its end without finishing the line.
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd descriptor{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[32];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text.substr(0, text.find('\n'));
}

bool RootHasProperty(XcbConnection& connection, const char* name) {
    xcb_connection_t* c = connection.Get();
    // The 1 asks for an existing atom only. If no client has ever used the name, the answer is
    // None and the property cannot be there either.
    auto atom =
        connection.Await(xcb_intern_atom(c, 1, static_cast<std::uint16_t>(strlen(name)), name),
                         xcb_intern_atom_reply, "InternAtom");
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    auto property = connection.Await(
        xcb_get_property(c, 0, connection.Root(), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        xcb_get_property_reply, "GetProperty");
    // The server reports type None for a property that does not exist, so the value itself is not
    // looked at.
    return property && property->type != XCB_ATOM_NONE;
}

// Openbox announces itself before it handles map requests, and one that
// comes too early is lost. A probe window mapped until the manager wraps it
// in a frame shows that it has really taken over.
bool ManagerReparentsProbe(XcbConnection& connection,
                           std::chrono::steady_clock::time_point deadline) {
    xcb_connection_t* c = connection.Get();
    const xcb_window_t probe = xcb_generate_id(c);
    // With this mask on the probe, the server reports its reparenting to this connection.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, connection.Root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &mask);
    bool reparented = false;
    while (!reparented && std::chrono::steady_clock::now() < deadline) {
        // A lost map request is not repeated by anyone else, so it is sent again every 200 ms. The
        // unmap at the end of each round is needed because mapping a window that is already mapped
        // does nothing.
        xcb_map_window(c, probe);
        xcb_flush(c);
        const auto retry = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!reparented && std::chrono::steady_clock::now() < retry) {
            platform::x11::XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(c));
            if (!event) {
                pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
                // Sleeps until data arrives, but at most 20 ms, so that the retry time and the
                // deadline are still noticed.
                poll(&descriptor, 1, 20);
                continue;
            }
            // The top bit only marks events sent by another client, so it is masked off before the
            // type is compared.
            reparented = (event->response_type & 0x7F) == XCB_REPARENT_NOTIFY;
        }
        xcb_unmap_window(c, probe);
    }
    xcb_destroy_window(c, probe);
    // The server handles one connection's requests in order, so this reply shows that the probe's
    // destruction has been processed. It is asked for even when the probe was never reparented.
    return connection.Await(xcb_get_input_focus(c), xcb_get_input_focus_reply, "GetInputFocus") &&
           reparented;
}

}  // namespace

std::unique_ptr<TestDisplay> TestDisplay::Start(const Options& options, std::string& failure) {
    int displayPipe[2];
    // Both ends are close-on-exec; `inheritedFd` lifts that for the write end in the Xvfb child
    // alone.
    if (pipe2(displayPipe, O_CLOEXEC) != 0) {
        failure = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    const std::string screen =
        std::to_string(options.widthPx) + "x" + std::to_string(options.heightPx) + "x24";
    ChildProcess::Options xvfb;
    // -displayfd lets the server pick a free number and report it. -noreset keeps it from
    // resetting itself when its last client disconnects.
    xvfb.argv = {"Xvfb",      "-displayfd", std::to_string(displayPipe[1]),
                 "-screen",   "0",          screen,
                 "-nolisten", "tcp",        "-noreset"};
    xvfb.inheritedFd = displayPipe[1];
    auto server = ChildProcess::Start(xvfb);
    // Must come before the read: with this copy open, a server that died early would not show as
    // end of file, and the wait would last the full ten seconds.
    close(displayPipe[1]);
    const std::optional<std::string> number =
        server ? ReadDisplayNumber(displayPipe[0]) : std::nullopt;
    close(displayPipe[0]);
    if (!number) {
        failure = "Xvfb did not start";
        return nullptr;
    }
    auto display = std::make_unique<TestDisplay>(std::move(*server), ":" + *number);
    setenv("DISPLAY", display->Name().c_str(), 1);
    // On failure the display object is destroyed on return, which ends the server and any window
    // manager already started.
    if (options.windowManager && !display->StartWindowManager(failure)) {
        return nullptr;
    }
    return display;
}

TestDisplay* TestDisplay::Shared(bool windowManager, std::string& failure) {
    static std::map<bool, std::unique_ptr<TestDisplay>> displays;
    std::unique_ptr<TestDisplay>& display = displays[windowManager];
    // A failed start leaves the entry null, so the next call tries again.
    if (!display) {
        Options options;
        options.windowManager = windowManager;
        display = Start(options, failure);
    }
    if (display) {
        setenv("DISPLAY", display->Name().c_str(), 1);
    }
    return display.get();
}

TestDisplay::TestDisplay(ChildProcess server, std::string name)
    : m_server(std::move(server)), m_name(std::move(name)) {}

TestDisplay::~TestDisplay() = default;

bool TestDisplay::StartWindowManager(std::string& failure) {
    auto connection = XcbConnection::Open(m_name.c_str());
    if (!connection) {
        failure = "cannot connect to Xvfb on " + m_name;
        return false;
    }
    ChildProcess::Options openbox;
    openbox.argv = {"openbox", "--sm-disable"};
    openbox.environment = {"DISPLAY=" + m_name};
    auto started = ChildProcess::Start(openbox);
    if (!started) {
        failure = "cannot start openbox";
        return false;
    }
    // Stored before the waiting begins, so that the member ends openbox if one of the checks below
    // fails.
    m_windowManager.emplace(std::move(*started));
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!RootHasProperty(*connection, "_NET_SUPPORTING_WM_CHECK")) {
        // The empty timeout is zero, a single look. An openbox that has already ended, with
        // whatever status, stops the wait early.
        if (std::chrono::steady_clock::now() >= deadline || m_windowManager->WaitForExit({})) {
            failure = "openbox did not announce itself";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ManagerReparentsProbe(*connection, deadline)) {
        failure = "openbox did not manage a window";
        return false;
    }
    return true;
}

}  // namespace x11test
