/*
 * Collects text under a lock and, when it is taken, merges neighbouring pushes for one id into a
 * single string. The line limits are not covered by the lock, so they must stay with one thread.
 */
#include "ui/PrependQueue.h"

namespace ui {

bool PrependQueue::Push(int id, std::string text) {
    std::lock_guard lock(m_mutex);
    m_pending.emplace_back(id, std::move(text));
    return m_pending.size() == 1;
}

std::vector<PrependQueue::Run> PrependQueue::Take() {
    std::vector<std::pair<int, std::string>> pending;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_pending);
    }
    std::vector<Run> runs;
    // Only adjacent pushes merge: (1,a) (1,b) (2,c) (1,d) gives the runs 1:ba, 2:c and 1:d, which
    // keeps the order between controls.
    for (auto first = pending.begin(); first != pending.end();) {
        auto end = first;
        std::size_t bytes = 0;
        while (end != pending.end() && end->first == first->first) {
            bytes += end->second.size();
            ++end;
        }
        Run run{first->first, {}};
        run.text.reserve(bytes);
        for (auto line = end; line != first;) {
            --line;
            run.text += line->second;
        }
        runs.push_back(std::move(run));
        first = end;
    }
    return runs;
}

std::optional<int> PrependQueue::LineLimit(int id) const {
    const auto limit = m_lineLimits.find(id);
    if (limit == m_lineLimits.end()) {
        return std::nullopt;
    }
    return limit->second;
}

}  // namespace ui
