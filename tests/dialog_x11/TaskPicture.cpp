/*
 * Puts pictures where the dialog looks for them, in task folders beside the running test program.
 * TaskFile settles the path and makes the folder, and the other functions that need a task file go
 * through it. Pictures come either from memory, written as BMP, or from a window, cut out by
 * running pixhound-grab.
 */
#include "tests/dialog_x11/TaskPicture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/x11/support/ChildProcess.h"

namespace dialogx11 {
namespace {

// The file `name` (UTF-8) of the task folder beside the running test
// program; the folder is made when missing.
std::filesystem::path TaskFile(const std::string& taskFolder, const std::string& name) {
    const std::filesystem::path folder =
        os::PathFromUtf8(os::ExecutablePath()).parent_path() / taskFolder;
    std::filesystem::create_directories(folder);
    return folder / os::PathFromUtf8(name);
}

}  // namespace

void WriteBmpFile(const std::filesystem::path& file, const pxengine::Image& picture) {
    std::filesystem::path partial = file;
    // The process id keeps test programs running side by side from writing to the same partial
    // file: 图1.bmp becomes 图1.bmp.4242.partial in process 4242. It stays in the target's folder,
    // because a rename replaces a file in one step only within one file system.
    partial += "." + std::to_string(getpid()) + ".partial";
    const std::vector<std::uint8_t> bytes = pxtest::WriteBmp(picture, pxtest::BmpFormat{});
    {
        // The inner block closes the stream, and so flushes it, before the rename gives the file
        // its final name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

std::string WriteTaskPicture(const std::string& taskFolder, const std::string& name,
                             const pxengine::Image& picture) {
    const std::filesystem::path file = TaskFile(taskFolder, name);
    WriteBmpFile(file, picture);
    return file.string();
}

std::filesystem::path FirstTaskFile(const std::string& name) {
    return TaskFile("pictures1", name);
}

void RemoveFirstPictureNote() {
    std::error_code ignored;
    // The overload with an error code does not throw, so a note that is not there is no failure.
    std::filesystem::remove(FirstTaskFile("图1.bmp.txt"), ignored);
}

// The ASSERT macros return from the function, which must therefore be void; the output goes back
// through `said` for that reason.
void GrabFirstPicture(std::uint32_t window, const QRect& part, std::string& said) {
    using namespace std::chrono_literals;
    auto grab = x11test::ChildProcess::Start(
        {{PIXHOUND_GRAB_PATH, "--window", std::to_string(window), "--rect",
          std::to_string(part.x()) + "," + std::to_string(part.y()) + "," +
              std::to_string(part.width()) + "," + std::to_string(part.height()),
          os::Utf8FromPath(FirstTaskFile("图1.bmp"))},
         {},
         -1,
         true});
    ASSERT_TRUE(grab);
    // Filled before the checks that follow, so their failure messages can show what the program
    // printed.
    said = grab->ReadOutput(20s);
    ASSERT_EQ(grab->WaitForExit(20s), 0) << said;
    ASSERT_TRUE(std::filesystem::exists(FirstTaskFile("图1.bmp.txt"))) << said;
}

}  // namespace dialogx11
