#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/DispatchId.h"
#include "pxengine/AutomationEngine.h"

// The calls beyond the driver's eight operations are recorded under numbers
// of their own, above every dispatch number.
namespace fakeop {
inline constexpr DispatchId kPointer = static_cast<DispatchId>(1001);
inline constexpr DispatchId kMovePointerOnScreen = static_cast<DispatchId>(1002);
}  // namespace fakeop

// An engine that records every call with its arguments and time, and answers
// searches from a table of hits. Each call is recorded under the number of
// the driver's operation that leads to it; the arguments are the typed ones
// the engine receives, as text (a delta as "RRGGBB"). The journal outlives
// the engine, so tests can read it after the driver has released the engine.
class FakeEngine : public pxengine::AutomationEngine {
public:
    struct Call {
        DispatchId id;
        std::vector<std::string> args;
        std::chrono::steady_clock::time_point at;
        std::thread::id thread;
    };

    class Journal {
    public:
        std::vector<Call> Calls();
        std::vector<Call> CallsOf(DispatchId id);
        // Waits until `count` calls of `id` were made; false on time-out.
        bool WaitFor(DispatchId id, std::size_t count, std::chrono::milliseconds timeout);
        void Record(DispatchId id, std::vector<std::string> args);
        std::atomic<bool> destroyed{false};

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<Call> m_calls;
    };

    FakeEngine();
    ~FakeEngine() override;

    std::shared_ptr<Journal> journal() const { return m_journal; }
    // Pictures the search finds, by file name, at the given position and
    // with the given score (an exact match unless said), of the given size.
    void SetHit(const std::string& pictureFile, int x, int y,
                pxengine::HitScore score = pxengine::HitScore{1, 1}, int widthPx = 40,
                int heightPx = 30);
    // What the scan's moves and clicks meet: every one fails so while set.
    void SetClickFailure(std::optional<pxengine::EngineFailure> failure) {
        m_clickFailure = failure;
    }
    // Where Pointer says the pointer is.
    void SetPointer(const pxengine::PointerPlace& place) { m_pointer = place; }
    // 0 is no window under the pointer.
    void SetWindowAtPointer(std::uint32_t window) { m_windowAtPointer = window; }
    // Runs inside every search before it answers; lets a test hold a search.
    void SetSearchHook(std::function<void()> hook) { m_searchHook = std::move(hook); }
    // What CheckPicture says of a picture: the picture (one not set here is
    // a picture of many colours), its note (none unless set) and how many
    // places reach the note's similarity (unless set: one where SetHit put a
    // hit, none elsewhere). Checks have no dispatch number and are not
    // recorded.
    void SetInspection(const std::string& pictureFile,
                       const pxengine::EngineResult<pxengine::DominantColour>& inspection);
    void SetNote(const std::string& pictureFile, const pxengine::NoteReading& note);
    void SetPlaces(const std::string& pictureFile, pxengine::PlaceCount places);
    // Makes every call throw, as an engine fault would.
    void SetFailing(bool failing) { m_failing = failing; }

    pxengine::EngineStatus SetPictureFolder(const std::string& folder) override;
    pxengine::EngineStatus ClickLeft() override;
    pxengine::EngineStatus MovePointerTo(int x, int y) override;
    pxengine::EngineStatus ReleaseWindow() override;
    pxengine::EngineResult<pxengine::WindowId> WindowAtPointer() override;
    pxengine::EngineResult<pxengine::PictureHit> FindPicture(const pxengine::PixelRect& area,
                                                             const std::string& pictureFile,
                                                             const pxengine::ColorDelta& delta,
                                                             double minShare) override;
    pxengine::EngineResult<pxengine::EnginePoint> MovePointerIntoBox(
        const pxengine::ClickBox& box) override;
    pxengine::EngineStatus ClickLeftAt(pxengine::EnginePoint point) override;
    pxengine::EngineResult<pxengine::PointerPlace> Pointer() override;
    pxengine::EngineStatus MovePointerOnScreen(pxengine::ScreenPoint point) override;
    pxengine::EngineStatus AttachWindow(pxengine::WindowId window) override;
    pxengine::EngineResult<pxengine::PictureCheck> CheckPicture(
        const pxengine::PixelRect& area, const std::string& pictureFile) override;

private:
    void Record(DispatchId id, std::vector<std::string> args);

    std::shared_ptr<Journal> m_journal;
    std::map<std::string, pxengine::PictureHit> m_hits;
    std::map<std::string, pxengine::EngineResult<pxengine::DominantColour>> m_inspections;
    std::map<std::string, pxengine::NoteReading> m_notes;
    std::map<std::string, pxengine::PlaceCount> m_places;
    std::uint32_t m_windowAtPointer = 0;
    std::optional<pxengine::EngineFailure> m_clickFailure;
    pxengine::PointerPlace m_pointer;
    std::function<void()> m_searchHook;
    bool m_failing = false;
};
