/*
 * Tells a BMP or PNG file by its leading bytes and takes width and height from fixed offsets in
 * its header. The signature is judged before the length, so a short file of a known kind is called
 * truncated and not foreign.
 */
#include "pxengine/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pxengine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kBmpCoreHeaderBytes = 12;

// Builds the value from its most significant byte down, so little-endian fields are walked
// backwards: 28 00 gives 0x0028, 40. Offsets are unchecked; the caller's length test must cover
// them.
std::uint32_t Read(std::span<const std::uint8_t> bytes, std::size_t offset, int count,
                   bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(bigEndian ? i : count - 1 - i);
        value = (value << 8) | bytes[at];
    }
    return value;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> start,
                                           std::string& error) {
    const bool bmp = start.size() >= 2 && start[0] == 'B' && start[1] == 'M';
    const bool png = start.size() >= kPngSignature.size() &&
                     std::equal(kPngSignature.begin(), kPngSignature.end(), start.begin());
    if (!bmp && !png) {
        error = start.empty() ? "empty file" : "not a BMP or PNG picture";
        return std::nullopt;
    }
    if (start.size() < kPictureHeaderBytes) {
        error = bmp ? "truncated BMP header" : "truncated PNG header";
        return std::nullopt;
    }
    if (png) {
        return PictureSize{Read(start, 16, 4, true), Read(start, 20, 4, true)};
    }
    // This older header holds unsigned 16-bit sizes; the others hold signed 32-bit ones, widened
    // before std::abs because -2147483648 has no positive 32-bit counterpart.
    if (Read(start, 14, 4, false) == kBmpCoreHeaderBytes) {
        return PictureSize{Read(start, 18, 2, false), Read(start, 20, 2, false)};
    }
    // A negative height says the rows run top-down.
    return PictureSize{
        static_cast<std::int32_t>(Read(start, 18, 4, false)),
        std::abs(std::int64_t{static_cast<std::int32_t>(Read(start, 22, 4, false))})};
}

}  // namespace pxengine
