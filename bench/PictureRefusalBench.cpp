// What a hostile picture file costs before it is refused: a decompression
// bomb (a PNG of about a megabyte that inflates to 16384 x 16384 pixels) and
// a gigabyte of zeros, each loaded in a process of its own, against the same
// load of a small good picture, the peer. Prints each one's wall time and
// peak resident memory. Usage: bench_picture_refusal [FOLDER] (a scratch
// folder, the system's temporary one by default).
#include <sys/resource.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "pxengine/PictureFile.h"

namespace {

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunk;
    PutBe32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    PutBe32(chunk, crc);
    file.write(reinterpret_cast<const char*>(chunk.data()),
               static_cast<std::streamsize>(chunk.size()));
}

// An 8-bit RGB PNG of `sidePx` x `sidePx` black pixels, deflated row by row
// so that the inflated picture never sits in memory here.
void WriteBlackPng(const std::filesystem::path& path, std::uint32_t sidePx) {
    std::ofstream file(path, std::ios::binary);
    constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    file.write(kSignature.data(), kSignature.size());
    std::vector<std::uint8_t> header;
    PutBe32(header, sidePx);
    PutBe32(header, sidePx);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(file, "IHDR", header);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<std::uint8_t> row(1 + std::size_t{sidePx} * 3, 0);
    std::vector<std::uint8_t> compressed;
    std::array<std::uint8_t, 1 << 16> out{};
    for (std::uint32_t y = 0; y <= sidePx; ++y) {
        const bool last = y == sidePx;
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), out.data(),
                              out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    PutChunk(file, "IDAT", compressed);
    PutChunk(file, "IEND", {});
}

// Loads one file and prints "MS KB": the load's wall time and the process's
// peak resident memory.
int LoadOne(const char* path) {
    const auto start = std::chrono::steady_clock::now();
    const pxengine::PictureResult result = pxengine::LoadPictureFile(path);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %ld %s\n", ms, usage.ru_maxrss, result.picture ? "decoded" : "refused");
    return 0;
}

struct Measure {
    double ms = 0;
    long peakKb = 0;
    std::string outcome;
};

Measure Measured(const std::string& self, const std::filesystem::path& file) {
    Measure measure;
    const std::string command = "'" + self + "' --load '" + file.string() + "'";
    std::FILE* child = popen(command.c_str(), "r");
    char outcome[32] = {};
    if (child == nullptr ||
        std::fscanf(child, "%lf %ld %31s", &measure.ms, &measure.peakKb, outcome) != 3) {
        measure.outcome = "failed";
    } else {
        measure.outcome = outcome;
    }
    if (child != nullptr) pclose(child);
    return measure;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--load") return LoadOne(argv[2]);
    const std::filesystem::path folder =
        (argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path()) /
        "pixhound-refusal-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path bomb = folder / "bomb.png";
    const std::filesystem::path junk = folder / "junk.bin";
    const std::filesystem::path good = folder / "good.png";
    WriteBlackPng(bomb, 16384);
    WriteBlackPng(good, 64);
    // Zeros the file system need not store: the loader reads none of them.
    std::ofstream(junk, std::ios::binary).close();
    std::filesystem::resize_file(junk, std::uintmax_t{1} << 30);

    const std::pair<const char*, std::filesystem::path> files[] = {
        {"good 64 x 64 PNG (peer)", good},
        {"bomb PNG 16384 x 16384", bomb},
        {"1 GB of zeros", junk}};
    std::vector<Measure> measures;
    // The fastest of five: on a busy machine the slower runs mostly measure
    // the neighbours (and the write-back of the files just made).
    for (const auto& file : files) {
        Measure best = Measured(argv[0], file.second);
        for (int run = 1; run < 5; ++run) {
            const Measure again = Measured(argv[0], file.second);
            if (again.ms < best.ms) best = again;
        }
        measures.push_back(best);
    }
    std::printf("%-28s %10s %10s %12s %10s\n", "file", "ms", "peak MB", "ms / peer", "outcome");
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const Measure& m = measures[i];
        std::printf("%-28s %10.3f %10.1f %12.2f %10s   (%ju bytes)\n", files[i].first, m.ms,
                    static_cast<double>(m.peakKb) / 1024.0,
                    measures[0].ms > 0 ? m.ms / measures[0].ms : 0.0, m.outcome.c_str(),
                    std::filesystem::file_size(files[i].second));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
