#include "pxengine/PictureDecoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pxengine/BmpCoreHeader.h"
#include "pxengine/BmpLayout.h"
#include "pxengine/StbDecoder.h"

namespace pxengine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, IHDR length and type, then width and height (big-endian).
constexpr std::size_t kPngSizeOffset = 16;

std::uint32_t ReadBe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

bool IsPng(std::span<const std::uint8_t> file) {
    return file.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin());
}

// Checks the size a PNG declares before the decoder allocates for it.
bool CheckPngSize(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() < kPngSizeOffset + 8) {
        error = "truncated PNG header";
        return false;
    }
    const std::uint32_t widthPx = ReadBe32(file, kPngSizeOffset);
    const std::uint32_t heightPx = ReadBe32(file, kPngSizeOffset + 4);
    constexpr auto kMax = static_cast<std::uint32_t>(kMaxPictureSidePx);
    if (widthPx == 0 || heightPx == 0 || widthPx > kMax || heightPx > kMax) {
        error = "PNG size " + std::to_string(widthPx) + " x " + std::to_string(heightPx) +
                " is empty or larger than " + std::to_string(kMax) + " pixels a side";
        return false;
    }
    return true;
}

// Checks the headers; a file the decoder would misread is rewritten into
// `rewritten`, which is then decoded instead.
bool CheckHeader(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& rewritten,
                 std::string& error) {
    if (file.empty()) {
        error = "empty file";
        return false;
    }
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        const std::optional<BmpLayout> layout = ReadBmpLayout(file, kMaxPictureSidePx, error);
        if (layout && IsCorePaletteBmp(*layout)) {
            rewritten = WidenCorePaletteBmp(file, *layout, error);
            return !rewritten.empty();
        }
        return layout.has_value();
    }
    if (IsPng(file)) {
        return CheckPngSize(file, error);
    }
    error = "not a BMP or PNG picture";
    return false;
}

// Applies the transparency rule: alpha counts only when some pixel has a
// non-zero alpha, and matters only when some other pixel has alpha 0. A
// picture without such transparency is made fully opaque.
void SettleAlpha(Image& picture, bool hasAlphaChannel) {
    const auto alphaIs = [&picture](auto predicate) {
        return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                           [&predicate](std::uint32_t p) { return predicate(p >> 24); });
    };
    picture.hasAlpha = hasAlphaChannel && alphaIs([](std::uint32_t a) { return a != 0; }) &&
                       alphaIs([](std::uint32_t a) { return a == 0; });
    if (!picture.hasAlpha) {
        for (std::uint32_t& pixel : picture.pixels) {
            pixel |= 0xFF000000u;
        }
    }
}

}  // namespace

PictureResult DecodePicture(std::span<const std::uint8_t> file) {
    PictureResult result;
    std::vector<std::uint8_t> rewritten;
    if (!CheckHeader(file, rewritten, result.error)) {
        return result;
    }
    Image picture;
    bool hasAlphaChannel = false;
    if (!DecodeWithStb(rewritten.empty() ? file : std::span<const std::uint8_t>(rewritten), picture,
                       hasAlphaChannel, result.error)) {
        return result;
    }
    SettleAlpha(picture, hasAlphaChannel);
    result.picture = std::move(picture);
    return result;
}

}  // namespace pxengine
