/*
 * Queues closures in a vector under a mutex and hands out the whole batch by swapping in an empty
 * one.
 */
#include "ui/PostedWork.h"

#include <utility>

namespace ui {

bool PostedWork::Push(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
    return m_pending.size() == 1;
}

std::vector<std::function<void()>> PostedWork::Take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_pending, {});
}

}  // namespace ui
