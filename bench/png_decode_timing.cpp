// The demo's four backgrounds decoded by the engine, and their image data inflated alone by
// zlib's uncompress and by libdeflate: the fastest of 20 rounds of each, in ms per round of
// four pictures. The same program runs natively and as a web page (build-web/
// png_decode_timing.html, run by bench/web_png.mjs in headless Chromium), so that the two
// inflates can be weighed where the page runs too.
//   png_decode_timing [FOLDER]      FOLDER holds background1.png ... background4.png

#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kst/png/png.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Picture {
    Bytes file;
    Bytes imageData;
    size_t inflatedSize = 0;
};

uint32_t bigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

Picture load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Picture picture{Bytes{std::istreambuf_iterator<char>(in), {}}, {}, 0};
    const Bytes& file = picture.file;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = bigEndian(&file[at]);
        if (std::memcmp(&file[at + 4], "IHDR", 4) == 0) {
            // 8-bit RGB or RGBA, not interlaced, as the backgrounds are: a filter byte per row.
            const size_t channels = file[at + 8 + 9] == 6 ? 4 : 3;
            picture.inflatedSize = (bigEndian(&file[at + 8]) * channels + 1) * bigEndian(&file[at + 12]);
        }
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            picture.imageData.insert(picture.imageData.end(), &file[at + 8], &file[at + 8] + length);
        }
        at += 12 + size_t{length};
    }
    return picture;
}

bool decodeWithEngine(const Picture& picture) {
    void* block = kst::pngLoadMemory(picture.file.data(), picture.file.size(), kst::PNG_TARGET_IMAGE_BUFFER);
    std::free(block);
    return block != nullptr;
}

bool inflateWithZlib(const Picture& picture) {
    Bytes out(picture.inflatedSize);
    uLongf size = out.size();
    return uncompress(out.data(), &size, picture.imageData.data(), picture.imageData.size()) == Z_OK &&
           size == out.size();
}

bool inflateWithLibdeflate(const Picture& picture) {
    Bytes out(picture.inflatedSize);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    const bool inflated = libdeflate_zlib_decompress(decompressor, picture.imageData.data(), picture.imageData.size(),
                                                     out.data(), out.size(), nullptr) == LIBDEFLATE_SUCCESS;
    libdeflate_free_decompressor(decompressor);
    return inflated;
}

double fastestRound(const std::vector<Picture>& pictures, bool (*work)(const Picture&)) {
    double fastest = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const Picture& picture : pictures) {
            if (!work(picture)) {
                std::printf("a picture failed\n");
                std::exit(1);
            }
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() < fastest) fastest = spent.count();
    }
    return fastest;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "images";
    std::vector<Picture> pictures;
    for (int i = 1; i <= 4; ++i) pictures.push_back(load(folder + "/background" + std::to_string(i) + ".png"));
    const double engine = fastestRound(pictures, decodeWithEngine);
    const double zlib = fastestRound(pictures, inflateWithZlib);
    const double libdeflate = fastestRound(pictures, inflateWithLibdeflate);
    std::printf("four backgrounds, ms per round: engine decode %.2f, zlib uncompress %.2f, libdeflate %.2f; "
                "zlib/libdeflate %.2fx, engine/libdeflate %.2fx\n",
                engine, zlib, libdeflate, zlib / libdeflate, engine / libdeflate);
    return 0;
}
