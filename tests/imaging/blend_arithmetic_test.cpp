// The division-free quotients and the fixed-point coverage mix against real division and
// double precision, over every value the blend formulas can produce.

#include <gtest/gtest.h>

#include <cmath>

#include "kst/imaging/blend_arithmetic.h"
#include "kst/imaging/blend_frame.h"

namespace kst {

namespace {

TEST(BlendArithmetic, TruncatedQuotientsAreExact) {
    for (int32_t divisor = 1; divisor <= 256; ++divisor)
        for (int32_t numerator = 0; numerator <= 65280; ++numerator)
            ASSERT_EQ(divideSmall(numerator, divisor), numerator / divisor) << numerator << " / " << divisor;
}

TEST(BlendArithmetic, RoundedQuotientsMatchFloatingPoint) {
    for (int32_t divisor = 1; divisor <= 256; ++divisor)
        for (int32_t numerator = 0; numerator <= 65280; ++numerator)
            ASSERT_EQ(divideRounded(numerator, divisor),
                      static_cast<int32_t>(std::nearbyint(static_cast<double>(numerator) / divisor)))
                << numerator << " / " << divisor;
    EXPECT_EQ(divideRounded(5, 2), 2);  // 2.5: ties to even
    EXPECT_EQ(divideRounded(7, 2), 4);
}

TEST(BlendArithmetic, FixedPointMixEqualsDoublePrecisionMix) {
    for (int32_t alpha = 1; alpha < 255; ++alpha) {
        const double c = static_cast<float>(alpha / 255.0);
        for (uint32_t d = 0; d < 256; ++d)
            for (uint32_t v = 0; v < 256; ++v)
                ASSERT_EQ(mixChannel(BLEND_COVERAGE_FIXED[alpha], d, v),
                          static_cast<uint32_t>(std::nearbyint((1.0 - c) * d + c * v)))
                    << "alpha " << alpha << ", d " << d << ", v " << v;
    }
}

}  // namespace

}  // namespace kst
