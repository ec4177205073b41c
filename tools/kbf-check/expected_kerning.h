#pragma once
// What the source font itself says about a few pairs that nearly every Latin font kerns,
// asked of its layout (HarfBuzz, which also applies a legacy kern table) independently of
// how kbf-maker reads kerning: each pair is shaped with kerning on and off.

#include <cstdint>
#include <string>
#include <vector>

namespace kbfcheck {

struct PairKerning {
    int32_t first = 0;  // code points
    int32_t second = 0;
    double pixels = 0;  // kerned width minus unkerned width
};

// The pairs the font kerns at `pixelSize`, with their amounts; empty for a font without
// layout tables, a bitmap-only font or one that cannot be read. Pairs turned into other glyphs
// are left out.
std::vector<PairKerning> expectedKerning(const std::string& fontPath, int32_t pixelSize);

}  // namespace kbfcheck
