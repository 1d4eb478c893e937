/*
 * Stands in for the engine with canned answers. A test fills tables keyed by picture file name and
 * sets a few switches; each operation except CheckPicture then goes through FakeEngine::Record,
 * which writes the call to the shared journal and throws if the engine is set to fail, before the
 * answer is worked out. Only the journal has a lock, so worker threads may record while the test
 * reads or waits. The tables and switches are plain members, to be set while no other thread is
 * inside a call.
 */
#include "tests/fakes/FakeEngine.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

using pxengine::Done;
using pxengine::EngineFailure;
using pxengine::EngineStatus;

namespace {

// Seven chars hold six hex digits and the terminating null. A delta of 16, 0, 255 gives "1000FF".
std::string DeltaText(const pxengine::ColorDelta& delta) {
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", delta.red, delta.green, delta.blue);
    return text;
}

}  // namespace

std::vector<FakeEngine::Call> FakeEngine::Journal::Calls() {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<FakeEngine::Call> FakeEngine::Journal::CallsOf(DispatchId id) {
    std::lock_guard lock(m_mutex);
    std::vector<Call> matching;
    for (const Call& call : m_calls) {
        if (call.id == id) matching.push_back(call);
    }
    return matching;
}

// The predicate recounts the whole journal under the lock at each wake-up and once before
// sleeping, so calls made before the wait count too, and a count of 0 succeeds at once.
bool FakeEngine::Journal::WaitFor(DispatchId id, std::size_t count,
                                  std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const Call& call : m_calls) seen += call.id == id ? 1 : 0;
        return seen >= count;
    });
}

void FakeEngine::Journal::Record(DispatchId id, std::vector<std::string> args) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(Call{id, std::move(args), std::chrono::steady_clock::now(),
                               std::this_thread::get_id()});
    }
    // Notified after the lock is released, so that a woken waiter can take it straight away; all
    // are woken because each may wait for a different id.
    m_changed.notify_all();
}

FakeEngine::FakeEngine() : m_journal(std::make_shared<Journal>()) {}

FakeEngine::~FakeEngine() {
    // The flag lives in the journal, so whoever still holds the journal can see that the engine is
    // gone.
    m_journal->destroyed = true;
}

void FakeEngine::SetHit(const std::string& pictureFile, int x, int y, pxengine::HitScore score,
                        int widthPx, int heightPx) {
    m_hits[pictureFile] = pxengine::PictureHit{x, y, score, widthPx, heightPx, 0};
}

void FakeEngine::SetInspection(const std::string& pictureFile,
                               const pxengine::EngineResult<pxengine::DominantColour>& inspection) {
    // insert_or_assign replaces an earlier entry and, unlike operator[], does not need a value
    // type that can be default-constructed.
    m_inspections.insert_or_assign(pictureFile, inspection);
}

void FakeEngine::SetNote(const std::string& pictureFile, const pxengine::NoteReading& note) {
    m_notes.insert_or_assign(pictureFile, note);
}

void FakeEngine::SetPlaces(const std::string& pictureFile, pxengine::PlaceCount places) {
    m_places.insert_or_assign(pictureFile, places);
}

void FakeEngine::Record(DispatchId id, std::vector<std::string> args) {
    // Recorded before the throw, so a failing call still shows in the journal and still wakes
    // WaitFor.
    m_journal->Record(id, std::move(args));
    if (m_failing) throw std::runtime_error("engine fault");
}

EngineStatus FakeEngine::SetPictureFolder(const std::string& folder) {
    Record(DispatchId::SetPictureFolder, {folder});
    return Done{};
}

EngineStatus FakeEngine::ClickLeft() {
    Record(DispatchId::ClickLeft, {});
    return Done{};
}

EngineStatus FakeEngine::MovePointerTo(int x, int y) {
    Record(DispatchId::MovePointerTo, {std::to_string(x), std::to_string(y)});
    return Done{};
}

EngineStatus FakeEngine::ReleaseWindow() {
    Record(DispatchId::ReleaseWindow, {});
    return Done{};
}

pxengine::EngineResult<pxengine::WindowId> FakeEngine::WindowAtPointer() {
    Record(DispatchId::WindowAtPointer, {});
    if (m_windowAtPointer == 0) return EngineFailure::NotFound;
    return pxengine::WindowId{m_windowAtPointer};
}

pxengine::EngineResult<pxengine::PictureHit> FakeEngine::FindPicture(
    const pxengine::PixelRect& area, const std::string& pictureFile,
    const pxengine::ColorDelta& delta, double minShare) {
    // A stream drops trailing zeros: 0.9 is recorded as "0.9", where std::to_string would give
    // "0.900000".
    std::ostringstream share;
    share << minShare;
    Record(DispatchId::FindImageInRect,
           {std::to_string(area.left), std::to_string(area.top), std::to_string(area.right),
            std::to_string(area.bottom), pictureFile, DeltaText(delta), share.str()});
    // Runs after the call is recorded and before the table is read: a test can wait for the
    // journal entry to know that a search has begun, and a hit set by the hook itself is still
    // found.
    if (m_searchHook) m_searchHook();
    const auto hit = m_hits.find(pictureFile);
    if (hit == m_hits.end()) return EngineFailure::NotFound;
    // A copy, so that the share asked for is reported as the similarity without changing the
    // stored hit.
    pxengine::PictureHit found = hit->second;
    found.similarity = minShare;
    return found;
}

// The box's top-left pixel, so that a test knows where the click goes.
pxengine::EngineResult<pxengine::EnginePoint> FakeEngine::MovePointerIntoBox(
    const pxengine::ClickBox& box) {
    Record(DispatchId::MovePointerIntoBox,
           {std::to_string(box.x), std::to_string(box.y), std::to_string(box.widthPx),
            std::to_string(box.heightPx)});
    if (m_clickFailure) return *m_clickFailure;
    return pxengine::EnginePoint{box.x, box.y};
}

EngineStatus FakeEngine::ClickLeftAt(pxengine::EnginePoint point) {
    // Shares its number with ClickLeft; the arguments tell them apart, two coordinates here and
    // none there. The click failure applies here but not to ClickLeft.
    Record(DispatchId::ClickLeft, {std::to_string(point.x), std::to_string(point.y)});
    if (m_clickFailure) return *m_clickFailure;
    return Done{};
}

pxengine::EngineResult<pxengine::PointerPlace> FakeEngine::Pointer() {
    Record(fakeop::kPointer, {});
    return m_pointer;
}

EngineStatus FakeEngine::MovePointerOnScreen(pxengine::ScreenPoint point) {
    Record(fakeop::kMovePointerOnScreen, {std::to_string(point.x), std::to_string(point.y)});
    return Done{};
}

EngineStatus FakeEngine::AttachWindow(pxengine::WindowId window) {
    Record(DispatchId::AttachWindow, {std::to_string(window.value)});
    return Done{};
}

pxengine::EngineResult<pxengine::PictureCheck> FakeEngine::CheckPicture(
    const pxengine::PixelRect&, const std::string& pictureFile) {
    // Checks bypass Record, so the failure switch has to be tested here as well.
    if (m_failing) throw std::runtime_error("engine fault");
    pxengine::PictureCheck check;
    const auto inspection = m_inspections.find(pictureFile);
    check.picture =
        inspection == m_inspections.end()
            ? pxengine::EngineResult<pxengine::DominantColour>(pxengine::DominantColour{})
            : inspection->second;
    if (const auto note = m_notes.find(pictureFile); note != m_notes.end()) {
        check.note = note->second;
    }
    const auto places = m_places.find(pictureFile);
    // A count set by the test wins over the hit table: with SetPlaces at 3 the answer is 3 whether
    // or not a hit exists.
    check.places = places != m_places.end()
                       ? places->second
                       : pxengine::PlaceCount{m_hits.contains(pictureFile) ? 1 : 0};
    return check;
}
