// Writes the benchmark's screen and pictures as 24-bit BMP files into the
// folder given: screen.bmp, present-N.bmp and absent-N.bmp for N = 24, 48, 96.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchScene.h"
#include "bench/BmpFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_make_files FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const pxbench::BenchScene& scene = pxbench::TheBenchScene();
    bool written = pxbench::WriteBmpFile((folder / "screen.bmp").string(), scene.screen);
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            written = written && pxbench::WriteBmpFile(
                                     (folder / pxbench::PictureFileName(size, present)).string(),
                                     scene.Picture(size, present));
        }
    }
    if (!written) {
        std::fprintf(stderr, "bench_make_files: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
