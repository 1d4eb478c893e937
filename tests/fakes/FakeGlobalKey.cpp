#include "tests/fakes/FakeGlobalKey.h"

namespace platform {

void FakeGlobalKey::SetHeldElsewhere(bool held) {
    std::lock_guard lock(m_mutex);
    m_heldElsewhere = held;
}

std::optional<int> FakeGlobalKey::Taken() {
    std::lock_guard lock(m_mutex);
    return m_taken;
}

// The lock is held while onPress runs, as a backend's Release waits for a
// press under way.
bool FakeGlobalKey::Press() {
    std::lock_guard lock(m_mutex);
    if (!m_taken) return false;
    m_onPress();
    return true;
}

bool FakeGlobalKey::Take(int number, std::function<void()> onPress) {
    std::lock_guard lock(m_mutex);
    m_taken.reset();
    m_onPress = nullptr;
    if (m_heldElsewhere) return false;
    m_taken = number;
    m_onPress = std::move(onPress);
    return true;
}

void FakeGlobalKey::Release() {
    std::lock_guard lock(m_mutex);
    m_taken.reset();
    m_onPress = nullptr;
}

}  // namespace platform
