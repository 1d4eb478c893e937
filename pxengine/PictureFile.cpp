/*
 * Turns a path into a decoded picture, or into just its size, by way of the file's first bytes.
 * Loading goes in stages, each cheaper than the one it guards: open, file size, headers, the
 * remaining bytes, then DecodePicture on the whole. A stage that fails returns at once through
 * Refused, which puts the path before the reason, so the order of the checks also decides which
 * fault a caller sees.
 */
#include "pxengine/PictureFile.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <system_error>

#include "os/OpenFile.h"
#include "pxengine/LargePages.h"
#include "pxengine/PictureHeader.h"

namespace pxengine {

namespace {

PictureResult Refused(const std::string& path, PictureFault fault, const std::string& error) {
    PictureResult result;
    result.fault = fault;
    result.error = path + ": " + error;
    return result;
}

}  // namespace

PictureResult LoadPictureFile(const std::string& path) {
    std::error_code openError;
    const os::File file = os::OpenFile(path, os::FileMode::Read, openError);
    if (!file) {
        return Refused(
            path,
            openError == os::NotRegularFile() ? PictureFault::NotAFile : PictureFault::Unreadable,
            openError.message());
    }
    const std::optional<std::uintmax_t> size = os::FileSizeBytes(file);
    if (!size) {
        return Refused(path, PictureFault::Unreadable, "cannot tell the file's size");
    }
    if (*size > kMaxPictureFileBytes) {
        return Refused(path, PictureFault::TooLarge,
                       "a file of " + std::to_string(*size) +
                           " bytes is too large for a picture: " + "at most " +
                           std::to_string(kMaxPictureFileBytes) + " bytes");
    }
    // The headers first: a file that is no picture, or one too large, is
    // refused without reading the rest.
    const auto sizeBytes = static_cast<std::size_t>(*size);
    // An empty file still asks for one byte; headBytes is then 0, reading nothing succeeds, and
    // ReadPictureSize is given an empty span.
    const LargeBytes bytes = AllocateLargeBytes(std::max<std::size_t>(sizeBytes, 1));
    const std::size_t headBytes = std::min(sizeBytes, kPictureHeaderBytes);
    if (!bytes || std::fread(bytes.get(), 1, headBytes, file.get()) != headBytes) {
        return Refused(path, PictureFault::Unreadable, "read error");
    }
    std::string headerError;
    const std::optional<PictureSize> pictureSize =
        ReadPictureSize(std::span<const std::uint8_t>(bytes.get(), headBytes), headerError);
    if (!pictureSize) {
        return Refused(path, PictureFault::Unreadable, headerError);
    }
    if (!FitsPictureLimits(pictureSize->widthPx, pictureSize->heightPx)) {
        return Refused(path, PictureFault::TooLarge,
                       TooLargeError(pictureSize->widthPx, pictureSize->heightPx));
    }
    // The rest lands right behind the headers, where the first read stopped. A file that ended
    // within them leaves 0 bytes to read, while one that shrank since its size was taken reads
    // short and is refused.
    const std::size_t restBytes = sizeBytes - headBytes;
    if (std::fread(bytes.get() + headBytes, 1, restBytes, file.get()) != restBytes) {
        return Refused(path, PictureFault::Unreadable, "read error");
    }
    PictureResult result = DecodePicture(std::span<const std::uint8_t>(bytes.get(), sizeBytes));
    // DecodePicture knows no path, so it is added here; the fault stays as the decoder set it.
    if (!result.picture) {
        result.error = path + ": " + result.error;
    }
    return result;
}

std::optional<PictureSize> ReadPictureFileSize(const std::string& path) {
    std::error_code openError;
    const os::File file = os::OpenFile(path, os::FileMode::Read, openError);
    if (!file) {
        return std::nullopt;
    }
    std::uint8_t start[kPictureHeaderBytes];
    // A short read is no failure here: a file smaller than the buffer passes on the bytes it has.
    // No limits are checked in this function.
    const std::size_t read = std::fread(start, 1, sizeof start, file.get());
    std::string error;
    return ReadPictureSize(std::span<const std::uint8_t>(start, read), error);
}

}  // namespace pxengine
