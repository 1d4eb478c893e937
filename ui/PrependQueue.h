#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// Text to put in front of controls' text, written from any thread and taken
// by the UI thread in the order it was written, and the most lines each box
// keeps. A window host owns one and applies what it takes to its controls.
class PrependQueue {
public:
    // Queues `text` for control `id`. True when the queue was empty: the UI
    // thread must then be asked to take it; otherwise a take already asked
    // for will carry this text too.
    bool Push(int id, std::string text);

    // Text for one control: a run of pushes for it, joined newest first, so
    // that the run goes in with one edit and reads as if each had been put
    // in front in turn.
    struct Run {
        int id;
        std::string text;
    };
    // Everything queued so far, as runs in the order it was written.
    std::vector<Run> Take();

    // The UI thread's own: how many lines a box keeps, its newest first.
    void LimitLines(int id, int maxLines) { m_lineLimits[id] = maxLines; }
    std::optional<int> LineLimit(int id) const;

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, std::string>> m_pending;
    std::map<int, int> m_lineLimits;
};

}  // namespace ui
