// Names that are no regular file, as only a POSIX system makes them: a FIFO
// (whose open would wait for a writer for ever), a device, a socket. Each is
// refused at once, in every mode, and a picture of such a name is "not a
// file".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "os/OpenFile.h"
#include "pxengine/PictureFile.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/Bmp24File.h"

namespace {

// A socket file bound in `folder`, closed again: the file stays.
std::string MakeSocketFile(const pxtest::TempFolder& folder) {
    const std::string path = (folder.Path() / "s.bmp").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socketFd);
    return bound ? path : std::string();
}

TEST(SpecialFiles, AreRefusedAtOnceInEveryMode) {
    pxtest::TempFolder folder;
    const std::string fifo = (folder.Path() / "f.bmp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketFile = MakeSocketFile(folder);
    ASSERT_FALSE(socketFile.empty());
    const std::string names[] = {fifo, socketFile, "/dev/null", "/dev/zero",
                                 folder.Path().string()};
    for (const std::string& name : names) {
        for (const os::FileMode mode :
             {os::FileMode::Read, os::FileMode::Append, os::FileMode::Truncate}) {
            std::error_code error;
            EXPECT_FALSE(os::OpenFile(name, mode, error)) << name;
            EXPECT_EQ(error, os::NotRegularFile())
                << name << " " << static_cast<int>(mode) << ": " << error.message();
        }
        const pxengine::PictureResult picture = pxengine::LoadPictureFile(name);
        EXPECT_FALSE(picture.picture) << name;
        EXPECT_EQ(picture.fault, pxengine::PictureFault::NotAFile) << name;
        EXPECT_NE(picture.error.find("not a regular file"), std::string::npos) << picture.error;
    }
    // Nothing was made of them.
    struct stat status {};
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A FIFO that has a reader opens to write; it is refused all the same, so a
// log line or a picture never goes down a pipe.
TEST(SpecialFiles, AFifoWithAReaderIsRefusedToo) {
    pxtest::TempFolder folder;
    const std::string fifo = (folder.Path() / "f.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::error_code error;
    EXPECT_FALSE(os::OpenFile(fifo, os::FileMode::Append, error));
    EXPECT_EQ(error, os::NotRegularFile()) << error.message();
    ::close(reader);
}

// pixhound-grab puts its picture in place by a rename, which would replace
// a FIFO or a device as readily as a file: it refuses them, and leaves them.
TEST(SpecialFiles, AreNoPlaceForAGrabbedPicture) {
    pxtest::TempFolder folder;
    const std::string fifo = (folder.Path() / "f.bmp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, std::string("/dev/null")}) {
        std::string error;
        EXPECT_FALSE(pxgrab::SaveBmp24(name, pxtest::Noise(4, 4, 6), error)) << name;
        EXPECT_EQ(error, "cannot write " + name + ": not a regular file");
        EXPECT_FALSE(std::filesystem::exists(name + ".partial")) << name;
    }
    struct stat status {};
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
