/*
 * Runs each body on its own thread and joins threads whose finished flag is set whenever Start,
 * Running or JoinAll is called; the mutex guards the list.
 */
#include "runs/WorkerThreads.h"

#include <algorithm>

WorkerThreads::~WorkerThreads() {
    std::lock_guard lock(m_mutex);
    for (Worker& worker : m_workers) worker.thread.join();
}

void WorkerThreads::Start(std::function<void()> body) {
    std::lock_guard lock(m_mutex);
    JoinFinishedLocked();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([body = std::move(body), finished] {
        body();
        finished->store(true);
    });
    m_workers.push_back(Worker{std::move(thread), std::move(finished)});
}

std::size_t WorkerThreads::Running() {
    std::lock_guard lock(m_mutex);
    JoinFinishedLocked();
    return m_workers.size();
}

void WorkerThreads::JoinAll(const std::function<void()>& serveEvents) {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            JoinFinishedLocked();
            if (m_workers.empty()) return;
        }
        // Called with the mutex released, so an event handler may itself call Start or Running
        // without deadlock.
        serveEvents();
    }
}

void WorkerThreads::JoinFinishedLocked() {
    const auto firstRunning =
        std::stable_partition(m_workers.begin(), m_workers.end(),
                              [](const Worker& worker) { return worker.finished->load(); });
    // Joined before the erase, since destroying a joinable std::thread ends the program; the flag
    // is the body's last step, so the wait is short.
    for (auto it = m_workers.begin(); it != firstRunning; ++it) it->thread.join();
    m_workers.erase(m_workers.begin(), firstRunning);
}
