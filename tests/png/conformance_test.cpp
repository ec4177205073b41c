// The PNG conformance suite: every valid file decodes pixel for pixel as libspng decodes it
// without gamma (RGBA8, tRNS applied, 16-bit samples reduced to their high byte), and every
// file named x* (deliberately corrupt) is refused for the fault it was made with. libspng
// serves as the reference here only.

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "png_test_file.h"

namespace kst::test {
namespace {

const std::filesystem::path SUITE = std::filesystem::path(KST_TEST_DATA) / "png" / "pngsuite";

// Splits the suite in two by the first letter of the name: with corrupt true only the x* files are
// returned, with false only the others.
std::vector<std::filesystem::path> suiteFiles(bool corrupt) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SUITE)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt) files.push_back(entry.path());
    }
    // directory_iterator gives entries in no specified order; sorting makes failures appear in the
    // same order on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

struct Reference {
    uint32_t width = 0;
    uint32_t height = 0;
    Bytes rgba;  // top row first
};

// Returns false as soon as one libspng call fails. The && chain stops there, so the size and
// pixels are only touched once the header and the decoded size are known, and the context is freed
// on either path.
bool decodeWithSpng(const Bytes& file, Reference& reference) {
    spng_ctx* context = spng_ctx_new(0);
    spng_ihdr header{};
    size_t size = 0;
    bool ok = spng_set_png_buffer(context, file.data(), file.size()) == 0 && spng_get_ihdr(context, &header) == 0 &&
              spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        reference.width = header.width;
        reference.height = header.height;
        reference.rgba.resize(size);
        // SPNG_DECODE_TRNS turns tRNS into alpha. No gamma flag is passed, so the samples come out
        // as stored.
        ok = spng_decode_image(context, reference.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(context);
    return ok;
}

// Our IMAGE_BUFFER block (0xAARRGGBB words) in the reference's layout.
Bytes imageBufferAsRgba(const ImageBuffer& buffer) {
    Bytes rgba;
    for (int32_t y = 0; y < buffer.height; ++y) {
        for (int32_t x = 0; x < buffer.width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, buffer.row(y) + x * 4, 4);
            // The word 0x80FF1020 is appended as FF 10 20 80: the shifts take red, green and blue
            // first and move alpha from the top byte to the end.
            rgba.insert(rgba.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                     static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)});
        }
    }
    return rgba;
}

// Undoes the row order of PNG_TARGET_RGBA_BOTTOM_UP, whose bytes are already RGBA, by copying
// whole rows from the last to the first.
Bytes bottomUpAsTopDown(const uint8_t* block, uint32_t width, uint32_t height) {
    Bytes rgba;
    // The test comes before the decrement, so the unsigned y never wraps inside the body: height 2
    // copies row 1, then row 0.
    for (uint32_t y = height; y-- > 0;) rgba.insert(rgba.end(), block + y * width * 4, block + (y + 1) * width * 4);
    return rgba;
}

// The pixels of this target start 4 bytes into the block and are the same 0xAARRGGBB words as in
// an ImageBuffer. They are copied into a temporary one so that imageBufferAsRgba can do the
// conversion for both.
Bytes shortHeaderAsRgba(const uint8_t* block, uint32_t width, uint32_t height) {
    // 32 bytes are reserved ahead of the pixels; if pixels() pointed further in than that, the
    // copy below would run past the block.
    ImageBuffer* view = static_cast<ImageBuffer*>(std::malloc(32 + width * height * 4));
    view->width = static_cast<int32_t>(width);
    view->height = static_cast<int32_t>(height);
    view->pitch = static_cast<int32_t>(width * 4);
    std::memcpy(view->pixels(), block + 4, width * height * 4);
    Bytes rgba = imageBufferAsRgba(*view);
    std::free(view);
    return rgba;
}

TEST(PngConformance, ValidFilesMatchTheReferenceInEveryTarget) {
    const auto files = suiteFiles(false);
    // An empty list would let the loop pass without decoding anything, so a minimum number of
    // files is required.
    ASSERT_GT(files.size(), 150u);
    for (const auto& path : files) {
        const Bytes file = readBytes(path.string());
        Reference reference;
        // This assertion leaves the test at once, which leaks nothing because the three blocks are
        // not loaded yet.
        ASSERT_TRUE(decodeWithSpng(file, reference)) << path;
        const uint32_t w = reference.width, h = reference.height;

        auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
        auto* bottomUp = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_RGBA_BOTTOM_UP));
        auto* shortHeader = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_SHORT_HEADER));
        EXPECT_TRUE(buffer && bottomUp && shortHeader) << path;
        // EXPECT_TRUE reports a failed load but carries on, so the pointers are tested again
        // before they are dereferenced.
        if (buffer && bottomUp && shortHeader) {
            EXPECT_EQ(imageBufferAsRgba(*buffer), reference.rgba) << path;
            EXPECT_EQ(bottomUpAsTopDown(bottomUp, w, h), reference.rgba) << path;
            EXPECT_EQ(shortHeaderAsRgba(shortHeader, w, h), reference.rgba) << path;
        }
        // free accepts null, so whichever loads succeeded are released here.
        std::free(buffer);
        std::free(bottomUp);
        std::free(shortHeader);
    }
}

// Scanlines of random bytes under filter types in runs of random length, so that every
// unfiltering path (rows one at a time, runs of Paeth rows, runs split by the inflate blocks)
// meets neighbours of every kind.
Bytes randomScanlines(std::mt19937& random, uint32_t rows, uint32_t rowBytes) {
    // runLeft starts at 0, which makes the first row draw a filter type.
    Bytes scanlines;
    uint8_t filterType = 0;
    uint32_t runLeft = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        if (runLeft == 0) {
            filterType = static_cast<uint8_t>(random() % 5);
            // Types 0 to 4 are all the valid ones, and a run lasts 1 to 24 rows. Two runs in
            // succession may draw the same type and so form a longer one.
            runLeft = 1 + random() % 24;
        }
        --runLeft;
        scanlines.push_back(filterType);
        // Counting starts at 1 because rowBytes includes the filter byte just written.
        for (uint32_t i = 1; i < rowBytes; ++i) scanlines.push_back(static_cast<uint8_t>(random()));
    }
    return scanlines;
}

// Random bytes are legal samples in each of these formats, so both decoders must accept every
// file. Indexed colour is left out, as it would also need a PLTE chunk.
TEST(PngConformance, GeneratedImagesMatchTheReference) {
    struct Format {
        uint8_t depth, colorType, channels;
    };
    const Format formats[] = {{8, 6, 4}, {8, 2, 3}, {16, 6, 4}, {16, 2, 3}, {8, 4, 2}, {8, 0, 1}, {4, 0, 1}};
    // The fixed seed gives the same images on every run, so a failure can be repeated. Adding or
    // reordering formats or sizes changes the images that follow.
    std::mt19937 random(3);
    for (const Format& format : formats) {
        for (uint32_t width : {1u, 7u, 8u, 9u, 33u, 640u}) {
            for (uint32_t height : {1u, 9u, 150u}) {
                // Bits are rounded up to whole bytes, plus one for the filter type: width 7 at
                // 4-bit grey is 28 bits, so 4 bytes and a row of 5.
                const uint32_t rowBytes = (width * format.depth * format.channels + 7) / 8 + 1;
                const Bytes file =
                    pngImage(width, height, format.depth, format.colorType, randomScanlines(random, height, rowBytes));
                Reference reference;
                ASSERT_TRUE(decodeWithSpng(file, reference));
                auto* buffer =
                    static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
                ASSERT_NE(buffer, nullptr);
                EXPECT_EQ(imageBufferAsRgba(*buffer), reference.rgba)
                    << int{format.depth} << "-bit type " << int{format.colorType} << ", " << width << " × " << height;
                std::free(buffer);
            }
        }
    }
}

// Each corrupt file of the suite, with the fault its name describes.
const std::map<std::string, std::string> CORRUPT_FILE_REASONS = {
    {"xc1n0g08.png", "IHDR: unknown colour type"},
    {"xc9n2c08.png", "IHDR: unknown colour type"},
    {"xcrn0g04.png", "bad signature"},  // every LF turned into a CR
    {"xcsn0g01.png", "chunk CRC mismatch"},
    {"xd0n2c08.png", "IHDR: bit depth not allowed for colour type"},
    {"xd3n2c08.png", "IHDR: bit depth not allowed for colour type"},
    {"xd9n2c08.png", "IHDR: bit depth not allowed for colour type"},
    {"xdtn0g01.png", "no image data"},
    {"xhdn0g08.png", "chunk CRC mismatch"},
    {"xlfn0g04.png", "bad signature"},  // every CR turned into an LF
    {"xs1n0g01.png", "bad signature"},
    {"xs2n0g01.png", "bad signature"},
    {"xs4n0g01.png", "bad signature"},
    {"xs7n0g01.png", "bad signature"},
};

TEST(PngConformance, CorruptFilesAreRefusedForTheirFault) {
    const auto files = suiteFiles(true);
    // Equal counts here and a successful lookup for each file below mean that the folder and the
    // table name exactly the same files.
    ASSERT_EQ(files.size(), CORRUPT_FILE_REASONS.size());
    for (const auto& path : files) {
        EXPECT_EQ(pngLoadFile(path.string().c_str(), PNG_TARGET_IMAGE_BUFFER), nullptr) << path;
        const auto expected = CORRUPT_FILE_REASONS.find(path.filename().string());
        // Must stop the test on an unlisted file, since the next line dereferences the iterator.
        ASSERT_NE(expected, CORRUPT_FILE_REASONS.end()) << path;
        EXPECT_EQ(pngFailureReason(), expected->second) << path;
    }
}

}  // namespace
}  // namespace kst::test
