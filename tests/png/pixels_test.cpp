// Pixel rules of every colour type and depth, on images small enough to work out by hand.

#include <gtest/gtest.h>

#include "png_test_file.h"

namespace kst::test {
namespace {

struct PixelCase {
    const char* name;
    Bytes file;
    std::vector<uint32_t> expected;
};

Bytes palette(std::initializer_list<uint8_t> rgb) { return pngChunk("PLTE", Bytes(rgb)); }
Bytes transparency(std::initializer_list<uint8_t> data) { return pngChunk("tRNS", Bytes(data)); }

std::vector<PixelCase> pixelCases() {
    return {
        {"indexed depth 1, red palette", pngImage(1, 1, 1, 3, {0, 0x00}, palette({255, 0, 0})), {0xFFFF0000}},
        {"grey depth 2 scaled by 85", pngImage(3, 1, 2, 0, {0, 0b00011100}),
         {0xFF000000, 0xFF555555, 0xFFFFFFFF}},
        {"grey depth 2 with key 1", pngImage(3, 1, 2, 0, {0, 0b00011100}, transparency({0, 1})),
         {0xFF000000, 0x00555555, 0xFFFFFFFF}},
        // Padding bits after the last sample of a row are ignored.
        {"grey depth 1 with padding bits set", pngImage(3, 1, 1, 0, {0, 0b10111111}),
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey depth 4 scaled by 17", pngImage(2, 1, 4, 0, {0, 0xA1}), {0xFFAAAAAA, 0xFF111111}},
        // A key wider than the depth can never match.
        {"grey depth 4 key out of range", pngImage(1, 1, 4, 0, {0, 0xF0}, transparency({0x01, 0x0F})), {0xFFFFFFFF}},
        {"grey depth 8 with key", pngImage(2, 1, 8, 0, {0, 7, 8}, transparency({0, 8})), {0xFF070707, 0x00080808}},
        {"grey depth 16 keyed in full", pngImage(2, 1, 16, 0, {0, 0x12, 0x34, 0x12, 0x35}, transparency({0x12, 0x34})),
         {0x00121212, 0xFF121212}},
        {"grey and alpha 8", pngImage(1, 1, 8, 4, {0, 0x40, 0x80}), {0x80404040}},
        {"grey and alpha 16 keep high bytes", pngImage(1, 1, 16, 4, {0, 0x40, 0xFF, 0x80, 0xFF}), {0x80404040}},
        {"truecolour 8 with key", pngImage(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}, transparency({0, 4, 0, 5, 0, 6})),
         {0xFF010203, 0x00040506}},
        {"truecolour 16 keeps high bytes", pngImage(1, 1, 16, 2, {0, 0x12, 0xFF, 0x34, 0x00, 0x56, 0xAB}),
         {0xFF123456}},
        {"truecolour 16 key matches in full",
         pngImage(1, 1, 16, 2, {0, 0x12, 0xFF, 0x34, 0x00, 0x56, 0xAB}, transparency({0x12, 0xFF, 0x34, 0, 0x56, 0xAB})),
         {0x00123456}},
        // Same high bytes, different low byte: a reference that strips first would call it keyed.
        {"truecolour 16 key differing in a low byte",
         pngImage(1, 1, 16, 2, {0, 0x12, 0xFF, 0x34, 0x00, 0x56, 0xAB}, transparency({0x12, 0x00, 0x34, 0, 0x56, 0xAB})),
         {0xFF123456}},
        {"truecolour and alpha 8", pngImage(1, 1, 8, 6, {0, 1, 2, 3, 4}), {0x04010203}},
        {"truecolour and alpha 16", pngImage(1, 1, 16, 6, {0, 1, 9, 2, 9, 3, 9, 4, 9}), {0x04010203}},
        // Indices past the palette are black; their alpha comes from tRNS when it reaches them.
        {"index past the palette", pngImage(2, 1, 2, 3, {0, 0b00100000}, palette({255, 0, 0})),
         {0xFFFF0000, 0xFF000000}},
        {"index past a shorter tRNS", pngImage(2, 1, 2, 3, {0, 0b00100000}, concat({palette({255, 0, 0}), transparency({0x80})})),
         {0x80FF0000, 0xFF000000}},
        // A tRNS longer than the palette is accepted and gives those indices their alpha.
        {"tRNS longer than the palette",
         pngImage(2, 1, 2, 3, {0, 0b00100000}, concat({palette({255, 0, 0}), transparency({0x80, 0x40, 0x20})})),
         {0x80FF0000, 0x20000000}},
        {"palette of zero entries", pngImage(1, 1, 8, 3, {0, 0}, palette({})), {0xFF000000}},
        {"palette remainder bytes ignored", pngImage(1, 1, 8, 3, {0, 0}, pngChunk("PLTE", {1, 2, 3, 4})), {0xFF010203}},
        // Palettes in other colour types are suggestions only and never interpreted.
        {"PLTE in truecolour ignored", pngImage(1, 1, 8, 2, {0, 1, 2, 3}, pngChunk("PLTE", {9, 9})), {0xFF010203}},
    };
}

TEST(PngPixels, EveryColourTypeFollowsItsRule) {
    for (const PixelCase& c : pixelCases()) {
        EXPECT_EQ(decodePixels(c.file), c.expected) << c.name;
    }
}

TEST(PngPixels, FiltersUseThePreviousRowOfThePass) {
    // 2×2 grey: row 0 unfiltered; row 1 with Paeth. Column 1 has left 25, up 10, upper-left 20,
    // so p = 15 ties up (5) with upper-left (5) and the predictor is up.
    const Bytes tiesUp = pngImage(2, 2, 8, 0, {0, 20, 10, 4, 5, 0});
    EXPECT_EQ(decodePixels(tiesUp), (std::vector<uint32_t>{0xFF141414, 0xFF0A0A0A, 0xFF191919, 0xFF0A0A0A}));
    // Left 10, up 25, upper-left 20: p = 15 ties left (5) with upper-left (5); left wins.
    const Bytes tiesLeft = pngImage(2, 2, 8, 0, {0, 20, 25, 4, 246, 0});
    EXPECT_EQ(decodePixels(tiesLeft), (std::vector<uint32_t>{0xFF141414, 0xFF191919, 0xFF0A0A0A, 0xFF0A0A0A}));
    // Average on the first row halves left only; Up on it adds nothing.
    const Bytes firstRow = pngImage(3, 1, 8, 0, {3, 100, 1, 1});
    EXPECT_EQ(decodePixels(firstRow), (std::vector<uint32_t>{0xFF646464, 0xFF333333, 0xFF1A1A1A}));
}

TEST(PngPixels, InterlacedImagesPlaceEveryPass) {
    // 1×1: only pass 1 has data; passes starting beyond the width contribute no bytes at all.
    EXPECT_EQ(decodePixels(pngImage(1, 1, 8, 0, {0, 0x42}, {}, 1)), std::vector<uint32_t>{0xFF424242});
    // 3×3 grey 8: pass 1 → (0,0); pass 3 → none (starts at row 4); pass 4 → (2,0); pass 5 → (0,2), (2,2);
    // pass 6 → (1,0), (1,2); pass 7 → (0,1), (1,1), (2,1). Passes 2 (column 4) and 3 are empty.
    const Bytes scanlines = {0, 1, 0, 3, 0, 7, 9, 0, 2, 0, 8, 0, 4, 5, 6};
    EXPECT_EQ(decodePixels(pngImage(3, 3, 8, 0, scanlines, {}, 1)),
              (std::vector<uint32_t>{0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404, 0xFF050505, 0xFF060606,
                                     0xFF070707, 0xFF080808, 0xFF090909}));
}

}  // namespace
}  // namespace kst::test
