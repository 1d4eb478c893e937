#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace ui {

// Runs work from other threads on the thread that owns the mailbox, in the
// order it was handed in. The hand-over is guarded by the mailbox's own lock
// and condition rather than by a blocking queued call, so that thread
// checkers see every hand-over, and a caller is never left waiting on work
// that can no longer run.
class UiThreadMailbox : public QObject {
public:
    UiThreadMailbox() = default;
    ~UiThreadMailbox() override;

    // Queues `task` and returns at once.
    void Post(std::function<void()> task);
    // Queues `task` and waits until it has run. False when the mailbox was
    // shut before it ran.
    bool Call(std::function<void()> task);
    // Drops the queued work and releases every waiting caller; later work is
    // refused.
    void Shut();

protected:
    void customEvent(QEvent* event) override;

private:
    struct Task {
        std::function<void()> run;
        std::uint64_t serial = 0;
    };

    // Queues under the lock and wakes the owner thread; 0 when shut.
    std::uint64_t Enqueue(std::function<void()> task);
    void Serve();

    std::mutex m_mutex;
    std::condition_variable m_served;
    std::deque<Task> m_tasks;
    std::uint64_t m_lastQueued = 0;
    std::uint64_t m_lastServed = 0;
    bool m_wakePosted = false;
    bool m_shut = false;
};

}  // namespace ui
