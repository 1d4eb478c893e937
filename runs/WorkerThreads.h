#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The worker threads of the runs, kept so that closing the dialog can wait
// for every one of them before the dialog and the engine go away.
class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void Start(std::function<void()> body);
    // How many workers have not ended yet.
    std::size_t Running();
    // Waits until every worker has ended, calling serveEvents while any is
    // still running, so that a worker waiting for the caller's thread gets
    // served instead of deadlocking.
    void JoinAll(const std::function<void()>& serveEvents);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void JoinFinishedLocked();

    std::mutex m_mutex;
    std::vector<Worker> m_workers;
};
