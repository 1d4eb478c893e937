/*
 * Hands closures to the thread the object lives on. Enqueue numbers each task and posts a wake
 * event, Serve runs tasks until the queue is empty, and Call waits for its number to be served.
 * One mutex guards the shared state but is released while a task runs, so a task may post more
 * work.
 */
#include "ui/qt/UiThreadMailbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace ui {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

UiThreadMailbox::~UiThreadMailbox() {
    Shut();
}

void UiThreadMailbox::Post(std::function<void()> task) {
    Enqueue(std::move(task));
}

bool UiThreadMailbox::Call(std::function<void()> task) {
    const std::uint64_t serial = Enqueue(std::move(task));
    if (serial == 0) return false;
    std::unique_lock lock(m_mutex);
    // The owner thread must not wait here, since it is the one that serves the queue.
    m_served.wait(lock, [&] { return m_lastServed >= serial || m_shut; });
    return m_lastServed >= serial;
}

void UiThreadMailbox::Shut() {
    {
        std::lock_guard lock(m_mutex);
        m_shut = true;
        m_tasks.clear();
    }
    m_served.notify_all();
}

std::uint64_t UiThreadMailbox::Enqueue(std::function<void()> task) {
    std::uint64_t serial = 0;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_shut) return 0;
        // Counting starts at 1, which leaves 0 free to mean refused.
        serial = ++m_lastQueued;
        m_tasks.push_back(Task{std::move(task), serial});
        wake = !m_wakePosted;
        m_wakePosted = true;
    }
    // The event carries nothing: the work stays behind the lock, so the event
    // loop's own hand-over never has to be trusted with it.
    if (wake) QCoreApplication::postEvent(this, std::make_unique<QEvent>(kWakeEvent).release());
    return serial;
}

void UiThreadMailbox::customEvent(QEvent* /*event*/) {
    Serve();
}

void UiThreadMailbox::Serve() {
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty()) {
                // Cleared under the lock that found the queue empty, so the next task posts a new
                // event and is not stranded.
                m_wakePosted = false;
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task.run();
        {
            std::lock_guard lock(m_mutex);
            m_lastServed = task.serial;
        }
        m_served.notify_all();
    }
}

}  // namespace ui
