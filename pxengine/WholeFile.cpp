#include "pxengine/WholeFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "os/OpenFile.h"
#include "os/Utf8Path.h"

namespace pxengine {

namespace {

// The name a file is written under until it is whole.
constexpr const char* kPartSuffix = ".partial";

}  // namespace

bool WriteFileWhole(const std::string& utf8Name, std::string_view bytes, std::string& error) {
    const std::string partName = utf8Name + kPartSuffix;
    const std::filesystem::path part = os::PathFromUtf8(partName);
    std::error_code failure;
    // The file takes the name by a rename, which would put it in the place
    // of a FIFO or a device as well: only a regular file, or nothing, may
    // bear the name.
    const std::filesystem::file_status present =
        std::filesystem::status(os::PathFromUtf8(utf8Name), failure);
    if (std::filesystem::exists(present) && !std::filesystem::is_regular_file(present)) {
        error = "cannot write " + utf8Name + ": " + os::NotRegularFile().message();
        return false;
    }
    os::File file = os::OpenFile(partName, os::FileMode::Truncate, failure);
    if (!file) {
        error = "cannot write " + utf8Name + ": " + failure.message();
        return false;
    }
    const bool written = os::WriteWhole(file, bytes);
    // Closed here, not by the holder, so that a failure to close counts.
    const bool closed = std::fclose(file.release()) == 0;
    std::error_code ignored;
    if (!written || !closed) {
        std::filesystem::remove(part, ignored);
        error = "cannot write " + utf8Name + " whole (is the disk full?)";
        return false;
    }
    std::filesystem::rename(part, os::PathFromUtf8(utf8Name), failure);
    if (failure) {
        std::filesystem::remove(part, ignored);
        error = "cannot write " + utf8Name + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace pxengine
