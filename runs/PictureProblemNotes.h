#pragma once

#include <map>
#include <mutex>
#include <string>

// The problems of pictures the logs have told of, so that a scan tells each
// once per file: a search that meets the same problem again stays quiet, and
// a picture that could be used again (found or not) is forgotten, so a new
// problem is told. Shared by the workers and the UI thread.
class PictureProblemNotes {
public:
    // Notes `line` as what was last told of `pictureFile`; true when it is
    // news, that is not what was last told of it.
    bool Note(const std::string& pictureFile, const std::string& line);
    // The picture could be used.
    void Forget(const std::string& pictureFile);
    // Another picture folder: nothing told of the old one holds.
    void ForgetAll();

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_told;
};
