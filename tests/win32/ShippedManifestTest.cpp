// Every program the Windows package carries declares itself DPI-aware in its
// manifest. Without the declaration Windows scales the program's view of a
// screen set above 100 %: pixhound would search a scaled capture, and a
// picture cut by pixhound-grab or painted by pixhound-target would not have
// the size pixhound finds on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/win32/OwnedHandle.h"

namespace {

// The text of the manifest the program's loader reads, or why there is none.
std::string ProcessManifest(const std::filesystem::path& program) {
    const os::win32::OwnedModule module(
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE));
    if (!module) return "(cannot be opened)";
    const HRSRC resource =
        FindResourceW(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    const HGLOBAL loaded = resource ? LoadResource(module.get(), resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return "(no manifest)";
    return std::string(static_cast<const char*>(bytes), SizeofResource(module.get(), resource));
}

TEST(ShippedPrograms, DeclareThemselvesDpiAware) {
    for (const char* program : {PIXHOUND_RELATIVE_PATH, PIXHOUND_FIND_RELATIVE_PATH,
                                PIXHOUND_GRAB_RELATIVE_PATH, PIXHOUND_TARGET_RELATIVE_PATH}) {
        const std::string manifest = ProcessManifest(program);
        EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << program << ":\n"
                                                                        << manifest;
    }
}

}  // namespace
