#include "tests/fakes/FakeEngine.h"

#include <sstream>
#include <stdexcept>

using pxengine::DispatchId;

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
    m_changed.notify_all();
}

FakeEngine::FakeEngine() : m_journal(std::make_shared<Journal>()) {}

FakeEngine::~FakeEngine() {
    m_journal->destroyed = true;
}

void FakeEngine::SetHit(const std::string& pictureFile, int x, int y) {
    m_hits[pictureFile] = {x, y};
}

void FakeEngine::Record(DispatchId id, std::vector<std::string> args) {
    m_journal->Record(id, std::move(args));
    if (m_failing) throw std::runtime_error("engine fault");
}

int FakeEngine::SetPictureFolder(const std::string& folder) {
    Record(DispatchId::SetPictureFolder, {folder});
    return 1;
}

int FakeEngine::ClickLeft() {
    Record(DispatchId::ClickLeft, {});
    return 1;
}

int FakeEngine::MovePointerTo(int x, int y) {
    Record(DispatchId::MovePointerTo, {std::to_string(x), std::to_string(y)});
    return 1;
}

int FakeEngine::ReleaseWindow() {
    Record(DispatchId::ReleaseWindow, {});
    return 1;
}

int FakeEngine::WindowAtPointer() {
    Record(DispatchId::WindowAtPointer, {});
    return m_windowAtPointer;
}

int FakeEngine::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                const std::string& deltaColor, double similarity, int direction,
                                int& x, int& y) {
    std::ostringstream sim;
    sim << similarity;
    Record(DispatchId::FindImageInRect,
           {std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2),
            pictureFile, deltaColor, sim.str(), std::to_string(direction)});
    if (m_searchHook) m_searchHook();
    const auto hit = m_hits.find(pictureFile);
    if (hit == m_hits.end()) return -1;
    x = hit->second.first;
    y = hit->second.second;
    return 0;
}

std::string FakeEngine::MovePointerIntoBox(int x, int y, int width, int height) {
    Record(DispatchId::MovePointerIntoBox,
           {std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height)});
    return {};
}

int FakeEngine::AttachWindow(int window, const std::string& displayMode,
                             const std::string& mouseMode, const std::string& keypadMode,
                             int mode) {
    Record(DispatchId::AttachWindow,
           {std::to_string(window), displayMode, mouseMode, keypadMode, std::to_string(mode)});
    return 1;
}
