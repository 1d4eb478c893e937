#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pxengine/AutomationEngine.h"

// An engine that records every call with its arguments and time, and answers
// searches from a table of hits. The journal outlives the engine, so tests
// can read it after the driver has released the engine.
class FakeEngine : public pxengine::AutomationEngine {
public:
    struct Call {
        pxengine::DispatchId id;
        std::vector<std::string> args;
        std::chrono::steady_clock::time_point at;
        std::thread::id thread;
    };

    class Journal {
    public:
        std::vector<Call> Calls();
        std::vector<Call> CallsOf(pxengine::DispatchId id);
        // Waits until `count` calls of `id` were made; false on time-out.
        bool WaitFor(pxengine::DispatchId id, std::size_t count, std::chrono::milliseconds timeout);
        void Record(pxengine::DispatchId id, std::vector<std::string> args);
        std::atomic<bool> destroyed{false};

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<Call> m_calls;
    };

    FakeEngine();
    ~FakeEngine() override;

    std::shared_ptr<Journal> journal() const { return m_journal; }
    // Pictures the search finds, by file name, at the given position.
    void SetHit(const std::string& pictureFile, int x, int y);
    void SetWindowAtPointer(int window) { m_windowAtPointer = window; }
    // Runs inside every search before it answers; lets a test hold a search.
    void SetSearchHook(std::function<void()> hook) { m_searchHook = std::move(hook); }
    // Makes every call throw, as an engine fault would.
    void SetFailing(bool failing) { m_failing = failing; }

    int SetPictureFolder(const std::string& folder) override;
    int ClickLeft() override;
    int MovePointerTo(int x, int y) override;
    int ReleaseWindow() override;
    int WindowAtPointer() override;
    int FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                        const std::string& deltaColor, double similarity, int direction, int& x,
                        int& y) override;
    std::string MovePointerIntoBox(int x, int y, int width, int height) override;
    int AttachWindow(int window, const std::string& displayMode, const std::string& mouseMode,
                     const std::string& keypadMode, int mode) override;

private:
    void Record(pxengine::DispatchId id, std::vector<std::string> args);

    std::shared_ptr<Journal> m_journal;
    std::map<std::string, std::pair<int, int>> m_hits;
    int m_windowAtPointer = 0;
    std::function<void()> m_searchHook;
    bool m_failing = false;
};
