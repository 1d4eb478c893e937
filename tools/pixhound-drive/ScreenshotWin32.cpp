// Screenshots on Windows: the engine's capture of the screen, written as a
// PNG file by stb.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "os/OpenFile.h"
#include "os/Utf8Path.h"
#include "pxengine/EngineFactory.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace drive {

// Clips the area to the screen, captures it, repacks the pixels as RGB bytes and streams the PNG
// to the file.
void SaveScreenshot(const ScreenRect& area, const std::filesystem::path& file) {
    auto screen = pxengine::CreateScreenBackend();
    if (!screen) {
        throw DriveError("cannot reach the screen to take a screenshot");
    }
    const auto bounds = screen->ScreenBounds();
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    // Without bounds, right equals left and the area counts as empty below. With them, an area
    // from -10 that is 100 wide becomes left 0, right 90, so 90 columns are captured.
    const int right = bounds ? std::min(area.Right(), bounds->width) : left;
    const int bottom = bounds ? std::min(area.Bottom(), bounds->height) : top;
    pxengine::Image captured;
    if (right <= left || bottom <= top ||
        !screen->Capture({left, top, right - left, bottom - top}, captured)) {
        throw DriveError("cannot capture the screen: " + screen->LastError());
    }
    // Captured pixels are 0xAARRGGBB words; the file takes red, green, blue.
    std::vector<std::uint8_t> samples;
    samples.reserve(captured.pixels.size() * 3);
    for (const std::uint32_t pixel : captured.pixels) {
        // The casts keep the low eight bits: 0xFF102030 gives 0x10, 0x20, 0x30, and the alpha byte
        // is dropped.
        samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
        samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
        samples.push_back(static_cast<std::uint8_t>(pixel));
    }
    std::error_code error;
    const os::File out = os::OpenFile(os::Utf8FromPath(file), os::FileMode::Truncate, error);
    bool written = out != nullptr;
    if (written) {
        // stb takes a plain function pointer, so the lambda cannot capture and gets its state
        // through the context pointer. Once a write falls short, ok stays false and later pieces
        // are skipped.
        struct Sink {
            std::FILE* stream;
            bool ok;
        } sink{out.get(), true};
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* target = static_cast<Sink*>(context);
                target->ok = target->ok &&
                             std::fwrite(data, 1, static_cast<std::size_t>(size), target->stream) ==
                                 static_cast<std::size_t>(size);
            },
            &sink, captured.width, captured.height, 3, samples.data(), captured.width * 3);
        // fwrite may leave bytes in the stream's buffer; flushing here brings out a late failure,
        // such as a full disk, while it can still be reported.
        written = sink.ok && std::fflush(out.get()) == 0;
    }
    if (!written) {
        throw DriveError("cannot write " + os::Utf8FromPath(file));
    }
}

}  // namespace drive
