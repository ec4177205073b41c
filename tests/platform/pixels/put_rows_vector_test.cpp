// The vector row loops against the scalar rule, over random pixels, row lengths and
// constant alphas, on whichever vector units this processor has.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

// Checks that the SSE4.1 and AVX2 row loops write exactly the pixels the scalar loops write.
// vectorLoops gathers the sets this processor offers, and both tests run each set beside the
// scalar one on identical copies of a destination. One test uses seeded random rows of varied
// length, offset and constant alpha; the other walks 65,536 combinations of a source and a
// destination value.
struct NamedLoops {
    const char* name;
    BlendingRowLoops loops;
};

// A set counts as present when its alpha loop is non-null; the tests then call its add and blend
// loops unchecked. With neither unit the list is empty.
std::vector<NamedLoops> vectorLoops() {
    std::vector<NamedLoops> found;
    if (const BlendingRowLoops loops = sse4RowLoops(); loops.alpha) found.push_back({"SSE4.1", loops});
    if (const BlendingRowLoops loops = avx2RowLoops(); loops.alpha) found.push_back({"AVX2", loops});
    return found;
}

// Random pixels with every alpha, and colour keys mixed in.
std::vector<uint32_t> randomPixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) {
        p = random();
        // Random bits alone would seldom give these values, so about one pixel in eight takes the
        // key colour, keeping its alpha.
        if (random() % 8 == 0) p = (p & 0xFF000000) | 0x00FF00FF;
        if (random() % 8 == 0) p = (p & 0x00FFFFFF) | (random() % 2 ? 0xFF000000 : 0);
    }
    return pixels;
}

void expectSameAsScalar(PutRowLoop vector, PutRowLoop scalar, const char* mode) {
    // The fixed seed gives every mode and vector unit the same rows and makes a failure
    // repeatable.
    std::mt19937 random(12345);
    const uint32_t constantAlphas[] = {0, 1, 127, 128, 254, 255};
    for (int round = 0; round < 400; ++round) {
        const int32_t count = static_cast<int32_t>(random() % 70);
        const int32_t offset = static_cast<int32_t>(random() % 3);  // unaligned rows too
        const uint32_t k = round < 6 ? constantAlphas[round] : random() % 256;
        // The offset is at most 2, so three extra pixels leave at least one beyond the row. Whole
        // buffers are compared, which also catches a write before or after the row.
        const std::vector<uint32_t> source = randomPixels(random, count + 3);
        std::vector<uint32_t> expected = randomPixels(random, count + 3);
        std::vector<uint32_t> actual = expected;
        scalar(expected.data() + offset, source.data() + offset, count, k);
        vector(actual.data() + offset, source.data() + offset, count, k);
        // A fatal failure leaves only this helper; the calling test goes on with the next mode.
        ASSERT_EQ(actual, expected) << mode << ", " << count << " pixels, constant alpha " << k;
    }
}

TEST(PutRowsVector, SameResultsAsScalarRule) {
    const std::vector<NamedLoops> all = vectorLoops();
    if (all.empty()) GTEST_SKIP() << "no vector units";
    const BlendingRowLoops scalar = scalarRowLoops();
    for (const NamedLoops& named : all) {
        SCOPED_TRACE(named.name);
        expectSameAsScalar(named.loops.alpha, scalar.alpha, "alpha");
        expectSameAsScalar(named.loops.add, scalar.add, "add");
        expectSameAsScalar(named.loops.blend, scalar.blend, "blend");
    }
}

TEST(PutRowsVector, EveryAlphaPairMatches) {
    // All 256 × 256 pairs of a source channel value/alpha against a destination value.
    std::vector<uint32_t> source, target;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t d = 0; d < 256; ++d) {
            // The channels differ so that a mixed-up channel shows: a = 200 gives 200, 55, 200 and
            // 1400 & 0xFF = 120.
            source.push_back(a << 24 | (255 - a) << 16 | a << 8 | (a * 7 & 0xFF));
            target.push_back(d << 24 | d << 16 | (255 - d) << 8 | (d * 13 & 0xFF));
        }
    const BlendingRowLoops scalar = scalarRowLoops();
    for (const NamedLoops& named : vectorLoops()) {
        for (uint32_t k : {255u, 100u}) {
            std::vector<uint32_t> expected = target, actual = target;
            scalar.alpha(expected.data(), source.data(), static_cast<int32_t>(source.size()), k);
            named.loops.alpha(actual.data(), source.data(), static_cast<int32_t>(source.size()), k);
            EXPECT_EQ(actual, expected) << named.name;
            // The loops write in place, so the destination is restored before each mode to keep
            // the intended value pairs.
            expected = target, actual = target;
            scalar.blend(expected.data(), source.data(), static_cast<int32_t>(source.size()), k);
            named.loops.blend(actual.data(), source.data(), static_cast<int32_t>(source.size()), k);
            EXPECT_EQ(actual, expected) << named.name;
            expected = target, actual = target;
            scalar.add(expected.data(), source.data(), static_cast<int32_t>(source.size()), k);
            named.loops.add(actual.data(), source.data(), static_cast<int32_t>(source.size()), k);
            EXPECT_EQ(actual, expected) << named.name;
        }
    }
}

}  // namespace

}  // namespace kst
