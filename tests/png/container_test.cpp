// What the decoder accepts and refuses: the container, the header, the image data, the
// palette and transparency chunks, the sizes it is willing to allocate for, and the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "png_test_file.h"

namespace kst::test {
namespace {

const Bytes IEND = pngChunk("IEND", {});

// A 2×2 RGB image; its files are built from these parts.
Bytes header() { return pngHeader(2, 2, 8, 2); }
Bytes scanlines() { return {0, 1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 1, 1, 1}; }
Bytes imageData() { return pngChunk("IDAT", zlibCompress(scanlines())); }
Bytes valid() { return pngFile({header(), imageData(), IEND}); }

Bytes withByte(Bytes file, size_t index, uint8_t value) {
    file[index] = value;
    return file;
}

Bytes withoutTail(Bytes file, size_t count) {
    file.resize(file.size() - count);
    return file;
}

Bytes grayImage(std::initializer_list<uint8_t> header13, const Bytes& extra = {}) {
    return pngFile({pngChunk("IHDR", Bytes(header13)), extra, pngChunk("IDAT", zlibCompress({0, 0})), IEND});
}

Bytes chunkWithLength(const char* type, uint32_t length) {
    Bytes chunk;
    appendBigEndian32(chunk, length);
    chunk.insert(chunk.end(), type, type + 4);
    return concat({chunk, Bytes(8, 0)});
}

// The image's zlib stream under another 2-byte header.
Bytes withZlibHeader(uint8_t methodAndWindow, uint8_t flags) {
    Bytes packed = zlibCompress(scanlines());
    packed[0] = methodAndWindow;
    packed[1] = flags;
    return packed;
}

struct RejectCase {
    std::string name;
    Bytes file;
    std::string reason;  // what pngFailureReason gives
};

std::vector<RejectCase> rejectCases() {
    Bytes badCrc = pngChunk("tEXt", {'a', 0, 'b'});
    badCrc.back() ^= 1;
    const Bytes paletted = pngHeader(1, 1, 8, 3);
    const Bytes onePixel = pngChunk("IDAT", zlibCompress({0, 0}));
    const Bytes longScanlines = concat({scanlines(), {0}});
    const Bytes shortScanlines = withoutTail(scanlines(), 1);
    Bytes badAdler = zlibCompress(scanlines());
    badAdler.back() ^= 1;
    return {
        {"signature byte 5 changed", withByte(valid(), 5, 0x0B), "bad signature"},
        {"one stray byte after IEND", concat({valid(), {0}}), "chunk header cut short"},
        {"last chunk cut short", withoutTail(valid(), 1), "chunk data cut short"},
        {"CRC wrong in an ancillary chunk", pngFile({header(), badCrc, imageData(), IEND}), "chunk CRC mismatch"},
        {"CRC wrong in IHDR", withByte(valid(), 29, valid()[29] ^ 0x80), "chunk CRC mismatch"},
        {"IHDR and IEND only", pngFile({header(), pngChunk("IEND", Bytes(4, 0))}), "fewer than 3 chunks"},
        {"chunk length past the end", pngFile({header(), chunkWithLength("tEXt", 0xFFFFFFFF), IEND}),
         "chunk data cut short"},
        {"chunk length that wraps", pngFile({header(), chunkWithLength("tEXt", 0xFFFFFFF8), IEND}),
         "chunk data cut short"},
        {"IEND missing", pngFile({header(), imageData(), pngChunk("tEXt", {'a', 0})}), "last chunk is not IEND"},
        {"chunk after IEND", pngFile({header(), imageData(), IEND, pngChunk("tEXt", {'a', 0})}),
         "last chunk is not IEND"},
        {"IHDR not first", pngFile({pngChunk("tEXt", {'a', 0}), header(), imageData(), IEND}),
         "IHDR is not the first chunk"},
        {"IHDR of 12 bytes", pngFile({pngChunk("IHDR", Bytes(12, 1)), imageData(), IEND}), "IHDR: length is not 13"},
        {"width 0", grayImage({0, 0, 0, 0, 0, 0, 0, 1, 8, 0, 0, 0, 0}), "IHDR: width or height is 0 or above 2^31 - 1"},
        {"height 0", grayImage({0, 0, 0, 1, 0, 0, 0, 0, 8, 0, 0, 0, 0}),
         "IHDR: width or height is 0 or above 2^31 - 1"},
        {"width above 2^31 - 1", grayImage({0x80, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0}),
         "IHDR: width or height is 0 or above 2^31 - 1"},
        {"grey depth 3", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0, 0, 0}),
         "IHDR: bit depth not allowed for colour type"},
        {"colour type 1", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 8, 1, 0, 0, 0}), "IHDR: unknown colour type"},
        {"colour type 5", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 8, 5, 0, 0, 0}), "IHDR: unknown colour type"},
        {"indexed depth 16", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 16, 3, 0, 0, 0}),
         "IHDR: bit depth not allowed for colour type"},
        {"truecolour depth 4", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 4, 2, 0, 0, 0}),
         "IHDR: bit depth not allowed for colour type"},
        {"grey and alpha depth 2", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 2, 4, 0, 0, 0}),
         "IHDR: bit depth not allowed for colour type"},
        {"compression method 1", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 1, 0, 0}),
         "IHDR: unknown compression method"},
        {"filter method 1", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 1, 0}), "IHDR: unknown filter method"},
        {"interlace method 2", grayImage({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 2}), "IHDR: unknown interlace method"},
        {"no IDAT", pngFile({header(), pngChunk("tEXt", {'a', 0}), IEND}), "no image data"},
        {"empty IDAT only", pngFile({header(), pngChunk("IDAT", {}), IEND}), "no image data"},
        {"one byte too many inflated", pngFile({header(), pngChunk("IDAT", zlibCompress(longScanlines)), IEND}),
         "image data longer than the image"},
        {"one byte too few inflated", pngFile({header(), pngChunk("IDAT", zlibCompress(shortScanlines)), IEND}),
         "image data shorter than the image"},
        // A final block of the reserved type 3.
        {"deflate block type 3", pngFile({header(), pngChunk("IDAT", {0x78, 0x9C, 0x07, 0, 0, 0, 0, 1}), IEND}),
         "invalid deflate data"},
        {"zlib check value wrong", pngFile({header(), pngChunk("IDAT", badAdler), IEND}), "zlib check value mismatch"},
        {"zlib header cut to 1 byte", pngFile({header(), pngChunk("IDAT", {0x78}), IEND}), "zlib stream cut short"},
        {"deflate data cut short",
         pngFile({header(), pngChunk("IDAT", withoutTail(zlibCompress(scanlines()), 6)), IEND}),
         "zlib stream cut short"},
        {"zlib stream cut short",
         pngFile({header(), pngChunk("IDAT", withoutTail(zlibCompress(scanlines()), 3)), IEND}),
         "zlib stream cut short"},
        {"zlib check value cut to 2 bytes",
         pngFile({header(), pngChunk("IDAT", withoutTail(zlibCompress(scanlines()), 2)), IEND}),
         "zlib stream cut short"},
        {"zlib header check bits wrong", pngFile({header(), pngChunk("IDAT", withZlibHeader(0x78, 0x9D)), IEND}),
         "bad zlib header"},
        {"zlib method 7", pngFile({header(), pngChunk("IDAT", withZlibHeader(0x77, 0x09)), IEND}), "bad zlib header"},
        {"zlib window of 64 KB", pngFile({header(), pngChunk("IDAT", withZlibHeader(0x88, 0x1C)), IEND}),
         "bad zlib header"},
        // uncompress has no dictionary to give, so zlib refuses such a stream.
        {"zlib preset dictionary", pngFile({header(), pngChunk("IDAT", withZlibHeader(0x78, 0x20)), IEND}),
         "bad zlib header"},
        {"filter type 5", pngImage(1, 1, 8, 0, {5, 0}), "unknown filter type"},
        {"filter type 5 on a later row", pngImage(1, 2, 8, 0, {0, 0, 5, 0}), "unknown filter type"},
        {"indexed without PLTE", pngFile({paletted, onePixel, IEND}), "indexed image without PLTE"},
        {"PLTE of 257 entries", pngFile({paletted, pngChunk("PLTE", Bytes(257 * 3, 0)), onePixel, IEND}),
         "PLTE of more than 256 entries"},
        {"tRNS of 257 entries",
         pngFile({paletted, pngChunk("PLTE", {1, 2, 3}), pngChunk("tRNS", Bytes(257, 0)), onePixel, IEND}),
         "tRNS length wrong for colour type"},
        {"grey tRNS of 3 bytes", pngImage(1, 1, 8, 0, {0, 0}, pngChunk("tRNS", {0, 0, 0})),
         "tRNS length wrong for colour type"},
        {"truecolour tRNS of 5 bytes", pngImage(1, 1, 8, 2, {0, 0, 0, 0}, pngChunk("tRNS", Bytes(5, 0))),
         "tRNS length wrong for colour type"},
        {"tRNS in grey and alpha", pngImage(1, 1, 8, 4, {0, 0, 0}, pngChunk("tRNS", {0, 0})),
         "tRNS in an image with alpha"},
        {"tRNS in truecolour and alpha", pngImage(1, 1, 8, 6, {0, 0, 0, 0, 0}, pngChunk("tRNS", Bytes(6, 0))),
         "tRNS in an image with alpha"},
        {"width above the limit", grayImage({0, 0x0F, 0x42, 0x41, 0, 0, 0, 1, 8, 0, 0, 0, 0}),
         "width or height over the limit"},
        {"height above the limit", grayImage({0, 0, 0, 1, 0, 0x0F, 0x42, 0x41, 8, 0, 0, 0, 0}),
         "width or height over the limit"},
        // 1,000,000 × 1,000,000 pixels: a 4 TB output block, refused before anything is allocated.
        {"sizes that do not fit", grayImage({0, 0x0F, 0x42, 0x40, 0, 0x0F, 0x42, 0x40, 8, 0, 0, 0, 0}),
         "output size over the limit"},
        // 20,000 × 20,000 at 64 bits a pixel: a 1.6 GB output block, but 3.2 GB of scanlines.
        {"image data that do not fit", grayImage({0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 16, 6, 0, 0, 0}),
         "image data size over the limit"},
        // 20,000 × 20,000 grey: 400 MB of scanlines from a few bytes of zlib data.
        {"expansion beyond what deflate can give", grayImage({0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 0, 0, 0, 0}),
         "image larger than its data can inflate to"},
    };
}

// Each file is refused for the cause it names: with that check gone, another check would
// refuse it for another reason, or nothing would.
TEST(PngContainer, RejectsEveryMalformedFileForEveryTargetWithItsReason) {
    ASSERT_FALSE(decodePixels(valid()).empty());
    EXPECT_STREQ(pngFailureReason(), "");
    for (const RejectCase& c : rejectCases()) {
        for (int32_t target = PNG_TARGET_SHORT_HEADER; target <= PNG_TARGET_RGBA_BOTTOM_UP; ++target) {
            void* block = pngLoadMemory(c.file.data(), c.file.size(), target);
            EXPECT_EQ(block, nullptr) << c.name << ", target " << target;
            EXPECT_EQ(pngFailureReason(), c.reason) << c.name << ", target " << target;
            std::free(block);
        }
    }
}

TEST(PngContainer, RejectsNullDataAndUnknownTargets) {
    const Bytes file = valid();
    EXPECT_EQ(pngLoadMemory(nullptr, 100, PNG_TARGET_IMAGE_BUFFER), nullptr);
    EXPECT_STREQ(pngFailureReason(), "no data");
    for (int32_t target : {0, 4, -1}) {
        EXPECT_EQ(pngLoadMemory(file.data(), file.size(), target), nullptr) << target;
        EXPECT_STREQ(pngFailureReason(), "unknown target") << target;
    }
}

Bytes storedWithSmallWindow() {
    const Bytes raw = scanlines();
    uLongf size = compressBound(raw.size());
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), raw.size(), 0);
    packed.resize(size);
    packed[0] = 0x08;  // method 8, window 2^8; 0x081D is a multiple of 31
    packed[1] = 0x1D;
    return packed;
}

// Files valid here that another decoder may refuse or read differently; each shows a rule.
TEST(PngContainer, AcceptsWhatTheRulesAllow) {
    const std::vector<uint32_t> pixels = decodePixels(valid());
    const Bytes packed = zlibCompress(scanlines());
    const Bytes firstPart(packed.begin(), packed.begin() + 5);
    const Bytes secondPart(packed.begin() + 5, packed.end());
    const Bytes text = pngChunk("tEXt", {'a', 0, 'b'});
    // IDAT chunks need not be consecutive: all IDAT data, in file order, make the stream.
    EXPECT_EQ(decodePixels(pngFile({header(), pngChunk("IDAT", firstPart), text, pngChunk("IDAT", secondPart), IEND})),
              pixels);
    // Complete, CRC-correct chunks may follow an IEND as long as an IEND comes last.
    EXPECT_EQ(decodePixels(pngFile({header(), imageData(), IEND, text, IEND})), pixels);
    // Unknown chunks, even critical ones, are read (CRC included) and otherwise ignored.
    EXPECT_EQ(decodePixels(pngFile({header(), pngChunk("ABCD", {1}), imageData(), IEND})), pixels);
    // A second IHDR later on is just another chunk.
    EXPECT_EQ(decodePixels(pngFile({header(), pngHeader(1, 1, 8, 0), imageData(), IEND})), pixels);
    // A header and check value split over IDAT chunks of a byte or two.
    EXPECT_EQ(decodePixels(pngFile({header(), pngChunk("IDAT", Bytes(packed.begin(), packed.begin() + 1)),
                                    pngChunk("IDAT", Bytes(packed.begin() + 1, packed.end() - 2)), pngChunk("IDAT", {}),
                                    pngChunk("IDAT", Bytes(packed.end() - 2, packed.end() - 1)),
                                    pngChunk("IDAT", Bytes(packed.end() - 1, packed.end())), IEND})),
              pixels);
    // Any window size up to 32 KB is valid in the header; here a 256-byte one over stored blocks.
    EXPECT_EQ(decodePixels(pngFile({header(), pngChunk("IDAT", storedWithSmallWindow()), IEND})), pixels);
    // Bytes after the end of the zlib stream are not looked at.
    EXPECT_EQ(decodePixels(pngFile({header(), pngChunk("IDAT", concat({packed, {1, 2, 3}})), IEND})), pixels);
}

// zlib's uncompress does not hold the deflate data to the window size the header declares, and
// neither does the decoder: here a 256-byte window whose data copy from 1000 bytes back.
TEST(PngContainer, AcceptsDistancesBeyondTheDeclaredWindow) {
    Bytes rows(2 * 1000);
    for (size_t i = 1; i < 1000; ++i) rows[i] = static_cast<uint8_t>(i * 7 + i / 13);
    std::copy(rows.begin(), rows.begin() + 1000, rows.begin() + 1000);  // the second row repeats the first
    const Bytes image = pngFile({pngHeader(999, 2, 8, 0), pngChunk("IDAT", zlibCompress(rows)), IEND});
    Bytes packed = zlibCompress(rows);
    packed[0] = 0x08;  // method 8, window 2^8; 0x081D is a multiple of 31
    packed[1] = 0x1D;
    const std::vector<uint32_t> pixels = decodePixels(pngFile({pngHeader(999, 2, 8, 0), pngChunk("IDAT", packed), IEND}));
    EXPECT_EQ(pixels.size(), 2u * 999u);
    EXPECT_EQ(pixels, decodePixels(image));
}

TEST(PngContainer, SmallestFileIsParsed) {
    // Signature, IHDR, an IDAT and IEND: 57 bytes plus the zlib data. A 48-byte input is
    // refused before it is looked at, so no smaller file can ever decode.
    const Bytes file = pngImage(1, 1, 1, 0, {0, 0x80});
    EXPECT_EQ(decodePixels(file), std::vector<uint32_t>{0xFFFFFFFF});
    EXPECT_EQ(pngLoadMemory(file.data(), 48, PNG_TARGET_IMAGE_BUFFER), nullptr);
    EXPECT_STREQ(pngFailureReason(), "input shorter than the smallest PNG");
}

// The reason belongs to the last decode on the calling thread: a success clears it, and a decode
// on another thread leaves it alone.
TEST(PngContainer, FailureReasonIsTheLastDecodeOnThisThread) {
    const Bytes good = valid();
    const Bytes bad = withByte(valid(), 0, 0);
    EXPECT_EQ(pngLoadMemory(bad.data(), bad.size(), PNG_TARGET_IMAGE_BUFFER), nullptr);
    std::thread([&] {
        EXPECT_STREQ(pngFailureReason(), "");
        std::free(pngLoadMemory(good.data(), good.size(), PNG_TARGET_IMAGE_BUFFER));
        EXPECT_EQ(pngLoadMemory(good.data(), good.size(), 0), nullptr);
        EXPECT_STREQ(pngFailureReason(), "unknown target");
    }).join();
    EXPECT_STREQ(pngFailureReason(), "bad signature");
    void* block = pngLoadMemory(good.data(), good.size(), PNG_TARGET_IMAGE_BUFFER);
    EXPECT_NE(block, nullptr);
    EXPECT_STREQ(pngFailureReason(), "");
    std::free(block);
}

}  // namespace
}  // namespace kst::test
