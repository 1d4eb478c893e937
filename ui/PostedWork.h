#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ui {

// Work for the UI thread, handed in from any thread and taken by the UI
// thread in the order it came. A window host that has no mailbox of its
// toolkit's owns one.
class PostedWork {
public:
    // Queues `work`. True when the queue was empty: the UI thread must then
    // be asked to take it; otherwise a take already asked for takes it too.
    bool Push(std::function<void()> work);
    // Everything queued so far, oldest first.
    std::vector<std::function<void()>> Take();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace ui
