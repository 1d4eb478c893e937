#pragma once

#include <functional>

// Serves the calling thread's Qt events until `condition` holds; false when
// `timeoutMs` passes first. Tests wait this way for what the event loop or a
// worker has still to do.
bool ServeEventsUntil(const std::function<bool()>& condition, int timeoutMs);
