#include "pxengine/PictureFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace pxengine {

namespace {

// Room for the largest picture we accept (32 bits a pixel) and its headers;
// a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes =
    std::uintmax_t{kMaxPictureSidePx} * kMaxPictureSidePx * 4 + 65536;

}  // namespace

PictureResult LoadPictureFile(const std::string& path) {
    PictureResult result;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        result.error =
            path + ": not a readable file of at most " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        result.error = path + ": read error";
        return result;
    }
    result = DecodePicture(bytes);
    if (!result.picture) {
        result.error = path + ": " + result.error;
    }
    return result;
}

}  // namespace pxengine
