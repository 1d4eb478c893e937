#pragma once

#include <filesystem>
#include <string>

#include "tests/fakes/TempFolder.h"

// Makes a fresh folder the current one for the test's lifetime, so that log
// files land there; restores the old one and removes the new one after.
class TempWorkingDir {
public:
    TempWorkingDir();
    ~TempWorkingDir();
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    // The bytes of a file in the folder; empty when it does not exist.
    std::string ReadFile(const std::string& name) const;

private:
    std::filesystem::path m_previous;
    pxtest::TempFolder m_folder;
};
