/*
 * Opens the connection and turns failures into messages. Protocol errors, a lost connection and
 * failures reported by callers all end in Record, which keeps the latest text under a mutex and
 * decides whether it is also printed.
 */
#include "platform/x11/xcb/XcbConnection.h"

#include <array>
#include <cstdio>

namespace platform::x11 {
namespace {

// Kinds of failure besides the protocol's error codes.
constexpr int kConnectionLost = -1;
// Negative, so that it cannot equal a protocol error code, which is an unsigned byte.
constexpr int kFoundWithoutServer = -2;

std::string ErrorName(int code) {
    // The core protocol's error codes, in protocol order from 1.
    static constexpr std::array<const char*, 17> kNames = {
        "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",          "BadCursor",
        "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",         "BadColor",
        "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
    if (code >= 1 && code <= static_cast<int>(kNames.size())) {
        return kNames[static_cast<std::size_t>(code - 1)];
    }
    // Extensions get their error codes from the server at run time, so only the number can be
    // given.
    return "X error " + std::to_string(code);
}

}  // namespace

std::unique_ptr<XcbConnection> XcbConnection::Open(const char* displayName) {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, and that object must be disconnected too;
    // the handle does so on each early return.
    ConnectionHandle connection(xcb_connect(displayName, &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Steps to the default screen: number 1 takes one step. Running out of screens leaves rem at
    // 0, which is refused below.
    for (int index = 0; screens.rem > 0 && index < screenNumber; ++index) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return nullptr;
    }
    // The screen data belongs to the connection's setup, so the pointer is valid only as long as
    // the handle kept beside it.
    return std::make_unique<XcbConnection>(Key{}, std::move(connection), screens.data);
}

XcbConnection::XcbConnection(Key, ConnectionHandle connection, const xcb_screen_t* screen)
    : m_connection(std::move(connection)), m_screen(screen) {}

bool XcbConnection::Check(xcb_void_cookie_t cookie, std::string_view call) {
    XcbError error(xcb_request_check(m_connection.get(), cookie));
    if (error) {
        RecordXError(call, error.get());
        return false;
    }
    // xcb_request_check also gives null when the connection broke, so a null error alone does not
    // prove success.
    if (xcb_connection_has_error(m_connection.get()) != 0) {
        RecordXError(call, nullptr);
        return false;
    }
    return true;
}

std::string XcbConnection::LastError() const {
    std::lock_guard lock(m_errorMutex);
    return m_lastError;
}

void XcbConnection::RecordXError(std::string_view call, const xcb_generic_error_t* error) {
    if (error == nullptr) {
        Record(call, kConnectionLost, "connection to the X server lost");
        return;
    }
    std::string reason = ErrorName(error->error_code);
    // With an id of 0x1c00007, BadWindow becomes "BadWindow (resource 0x1c00007)".
    if (error->resource_id != 0) {
        char resource[32];
        std::snprintf(resource, sizeof resource, " (resource 0x%x)", error->resource_id);
        reason += resource;
    }
    Record(call, error->error_code, reason);
}

void XcbConnection::RecordFailure(std::string_view call, std::string_view reason) {
    Record(call, kFoundWithoutServer, reason);
}

void XcbConnection::Record(std::string_view call, int kind, std::string_view reason) {
    std::string message = std::string(call) + " failed: " + std::string(reason);
    std::lock_guard lock(m_errorMutex);
    // Deliberate: a lost connection is recorded but not printed. Every call
    // after it fails the same way, and the program says it once, in its own
    // words: pixhound's toolkit as it ends the process, a tool in its message.
    if (kind != kConnectionLost && m_reported.emplace(std::string(call), kind).second) {
        std::fprintf(stderr, "pixhound: %s\n", message.c_str());
    }
    // The move comes last because the print above still needs the text.
    m_lastError = std::move(message);
}

}  // namespace platform::x11
