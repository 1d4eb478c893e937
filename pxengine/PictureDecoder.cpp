#include "pxengine/PictureDecoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "pxengine/BmpCoreHeader.h"
#include "pxengine/BmpLayout.h"
#include "pxengine/PlainBmp.h"
#include "pxengine/PngLayout.h"
#include "pxengine/StbDecoder.h"

namespace pxengine {

namespace {

constexpr std::size_t kGrowSlackBytes = 64 * 1024;

bool IsPng(std::span<const std::uint8_t> file) {
    constexpr std::array<std::uint8_t, 4> kPngStart = {0x89, 'P', 'N', 'G'};
    return file.size() >= kPngStart.size() &&
           std::equal(kPngStart.begin(), kPngStart.end(), file.begin());
}

// Checks the headers; a file the decoder would misread is rewritten into
// `rewritten`, which is then decoded instead. `growLimitBytes` is what the
// decoder may grow a buffer to while reading the file. A BMP's layout is
// kept in `bmp`.
bool CheckHeader(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& rewritten,
                 std::size_t& growLimitBytes, std::optional<BmpLayout>& bmp,
                 PictureResult& result) {
    std::string& error = result.error;
    if (file.empty()) {
        error = "empty file";
        return false;
    }
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        bmp = ReadBmpLayout(file, kMaxPictureSidePx, error);
        if (bmp && !FitsPictureLimits(bmp->widthPx, std::abs(bmp->heightPx))) {
            error = TooLargeError(bmp->widthPx, std::abs(bmp->heightPx));
            result.fault = PictureFault::TooLarge;
            return false;
        }
        if (bmp && IsCorePaletteBmp(*bmp)) {
            rewritten = WidenCorePaletteBmp(file, *bmp, error);
            return !rewritten.empty();
        }
        return bmp.has_value();
    }
    if (IsPng(file)) {
        const std::optional<PngLayout> layout = ReadPngLayout(file, kMaxPictureSidePx, error);
        if (!layout) {
            return false;
        }
        if (!FitsPictureLimits(layout->widthPx, layout->heightPx)) {
            error = TooLargeError(layout->widthPx, layout->heightPx);
            result.fault = PictureFault::TooLarge;
            return false;
        }
        // The decoder gathers the image data and then inflates it into a
        // buffer that starts at its guess of the size and doubles: twice the
        // true sizes hold any good file, while data that inflates on past
        // the picture (the decoder reads zeros past its end) is stopped.
        growLimitBytes = static_cast<std::size_t>(
            2 * std::max<std::uint64_t>(InflatedBytes(*layout), file.size()) + kGrowSlackBytes);
        return true;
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

std::string TooLargeError(std::int64_t widthPx, std::int64_t heightPx) {
    return "a picture of " + std::to_string(widthPx) + " x " + std::to_string(heightPx) +
           " pixels is too large: at most " + std::to_string(kMaxPictureSidePx) +
           " pixels a side and " + std::to_string(kMaxPictureBytes >> 20) + " MB decoded";
}

PictureResult DecodePicture(std::span<const std::uint8_t> file) {
    PictureResult result;
    std::vector<std::uint8_t> rewritten;
    std::size_t growLimitBytes = SIZE_MAX;
    std::optional<BmpLayout> bmp;
    if (!CheckHeader(file, rewritten, growLimitBytes, bmp, result)) {
        return result;
    }
    Image picture;
    if (bmp && IsPlainBmp(file, *bmp)) {
        // Opaque as it is read.
        DecodePlainBmp(file, *bmp, picture);
    } else {
        bool hasAlphaChannel = false;
        if (!DecodeWithStb(rewritten.empty() ? file : std::span<const std::uint8_t>(rewritten),
                           growLimitBytes, picture, hasAlphaChannel, result.error)) {
            return result;
        }
        SettleAlpha(picture, hasAlphaChannel);
    }
    result.picture = std::move(picture);
    return result;
}

}  // namespace pxengine
