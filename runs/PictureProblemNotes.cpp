/*
 * Remembers the last line told per picture, under one mutex, so that repeats can be dropped.
 */
#include "runs/PictureProblemNotes.h"

bool PictureProblemNotes::Note(const std::string& pictureFile, const std::string& line) {
    std::lock_guard lock(m_mutex);
    // try_emplace leaves an existing entry untouched, so the old line is still there to compare.
    const auto [told, inserted] = m_told.try_emplace(pictureFile, line);
    if (inserted) return true;
    if (told->second == line) return false;
    told->second = line;
    return true;
}

void PictureProblemNotes::Forget(const std::string& pictureFile) {
    std::lock_guard lock(m_mutex);
    m_told.erase(pictureFile);
}

void PictureProblemNotes::ForgetAll() {
    std::lock_guard lock(m_mutex);
    m_told.clear();
}
