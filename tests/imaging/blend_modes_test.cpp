// Expected pixels are worked out from each mode's channel formula and the coverage frame:
// v per channel, limited to 0…255; partial coverage mixes (1 − c) × d + c × v, c = sA / 255
// in single precision, rounded half to even.

#include <gtest/gtest.h>

#include "kst/imaging/blend_modes.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

int32_t fourBytes = 4;
int32_t twoBytes = 2;

uint32_t blend(int32_t mode, uint32_t source, uint32_t destination, int32_t& parameter = fourBytes) {
    return engineBlendFunction(mode)(source, destination, &parameter);
}

// Five situations per mode:
//   full:    0xFF408020 onto 0x80C06010 (the alpha formula applies to 255 and 128)
//   partial: 0x80C03090 onto 0xFF5080F0 (coverage 0.50196081)
//   faint:   0x1AC03090 onto 0xFF5080F0 (sA 26, just above the channel modes' threshold)
//   zero:    0x00ABCDEF onto 0x12345678
//   param 2: 0x00408020 onto 0x80C06010 with a parameter of 2 (no frame, source alpha kept)
struct ModeCase {
    int32_t mode;
    uint32_t full, partial, faint, zero, parameterTwo;
};

// Worked examples, for reading the table: multiply, full: red (64 × 192 + 1) >> 8 = 48,
// green (128 × 96 + 1) >> 8 = 48, blue (32 × 16 + 1) >> 8 = 2, alpha (255 × 128 + 1) >> 8 = 127.
// Multiply, partial: red v = (192 × 80 + 1) >> 8 = 60, 0.49803919 × 80 + 0.50196081 × 60 = 69.96 → 70.
// Difference, full: alpha |128 − 255| = 127. Additive, full: red 64 + 192 = 256 → 255.
const ModeCase MODE_CASES[] = {
    {BLEND_DESTINATION, 0x80C06010, 0xFF5080F0, 0xFF5080F0, 0x12345678, 0x80C06010},
    {BLEND_NORMAL, 0xFF408020, 0xFF8858C0, 0xFF5B78E6, 0x12345678, 0x00408020},
    {BLEND_MULTIPLY, 0x7F303002, 0xFF464CBB, 0xFF4E75E5, 0x12345678, 0x00303002},
    {BLEND_SCREEN, 0xFFD0B12F, 0xFF928DF5, 0xFF5D83F1, 0x12345678, 0x00D0B12F},
    {BLEND_DARKEN, 0x80406010, 0xFF5058C0, 0xFF5078E6, 0x12345678, 0x00406010},
    {BLEND_LIGHTEN, 0xFFC08020, 0xFF8880F0, 0xFF5B80F0, 0x12345678, 0x00C08020},
    {BLEND_DIFFERENCE, 0x7F802010, 0xFF6068A8, 0xFF537BE1, 0x12345678, 0x00802010},
    {BLEND_EXCLUSION, 0x80A0802C, 0xFF7480B1, 0xFF5780E3, 0x12345678, 0x00A0802C},
    {BLEND_NEGATION, 0x7FFEE030, 0xFF9F98B7, 0xFF6085E4, 0x12345678, 0x00FEE030},
    {BLEND_INTERPOLATION, 0xC0816806, 0xFF6E65DE, 0xFF567BEC, 0x12345678, 0x00816806},
    {BLEND_STAMP, 0xFF406000, 0xFF9040F8, 0xFF5D73F2, 0x12345678, 0x00406000},
    {BLEND_AVERAGE, 0xC0807018, 0xFF6C6CD8, 0xFF567CEB, 0x12345678, 0x00807018},
    {BLEND_OVERLAY, 0xFFA16004, 0xFF6459F1, 0xFF5478F0, 0x12345678, 0x00A16004},
    {BLEND_HARD_LIGHT, 0xFF606204, 0xFF7D58F1, 0xFF5978F0, 0x12345678, 0x00606204},
    {BLEND_SOFT_LIGHT, 0xBFA86004, 0xFF5E6CF1, 0xFF537CF0, 0x12345678, 0x00A86004},
    {BLEND_COLOR_DODGE, 0xFFFFC012, 0xFFA88FF8, 0xFF6283F2, 0x12345678, 0x00FFC012},
    {BLEND_INVERSE_COLOR_DODGE, 0xFFFFCD22, 0xFFA870F8, 0xFF627DF2, 0x12345678, 0x00FFCD22},
    {BLEND_SOFT_DODGE, 0xFF816009, 0xFF7667DA, 0xFF587BEC, 0x12345678, 0x00816009},
    {BLEND_COLOR_BURN, 0x80070000, 0xFF3340EA, 0xFF4A73EF, 0x12345678, 0x00070000},
    {BLEND_INVERSE_COLOR_BURN, 0xFF020000, 0xFF4440BD, 0xFF4E73E6, 0x12345678, 0x00020000},
    {BLEND_SOFT_BURN, 0xC0836611, 0xFF6E58F1, 0xFF5678F0, 0x12345678, 0x00836611},
    {BLEND_REFLECT, 0xFFC04801, 0xFF5A67F8, 0xFF527BF2, 0x12345678, 0x00C04801},
    {BLEND_GLOW, 0xFF406604, 0xFF9149F8, 0xFF5D75F2, 0x12345678, 0x00406604},
    {BLEND_FREEZE, 0xC0C23C00, 0xFF5940F7, 0xFF5273F1, 0x12345678, 0x00C23C00},
    {BLEND_HEAT, 0xFF425900, 0xFF8F40DE, 0xFF5D73EC, 0x12345678, 0x00425900},
    {BLEND_ADDITIVE, 0xFFFFE030, 0xFFA898F8, 0xFF6285F2, 0x12345678, 0x00FFE030},
    {BLEND_SUBTRACTIVE, 0x7F000000, 0xFF3040B8, 0xFF4973E5, 0x12345678, 0x00000000},
    {BLEND_RED, 0xFF406010, 0xFF8880F0, 0xFF5B80F0, 0x12345678, 0x00406010},
    {BLEND_GREEN, 0xFFC08010, 0xFF5058F0, 0xFF5078F0, 0x12345678, 0x00C08010},
    {BLEND_BLUE, 0xFFC06020, 0xFF5080C0, 0xFF5080E6, 0x12345678, 0x00C06020},
};

TEST(BlendModes, EveryModeAtFullPartialFaintAndZeroCoverageAndWithoutFrame) {
    for (const ModeCase& c : MODE_CASES) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(blend(c.mode, 0xFF408020, 0x80C06010), c.full);
        EXPECT_EQ(blend(c.mode, 0x80C03090, 0xFF5080F0), c.partial);
        EXPECT_EQ(blend(c.mode, 0x1AC03090, 0xFF5080F0), c.faint);
        EXPECT_EQ(blend(c.mode, 0x00ABCDEF, 0x12345678), c.zero);
        EXPECT_EQ(blend(c.mode, 0x00408020, 0x80C06010, twoBytes), c.parameterTwo);
    }
}

TEST(BlendModes, SingleChannelExamples) {
    struct Case {
        int32_t mode;
        uint32_t s, d, expected;  // one grey level in all three colour channels, opaque
    };
    const Case cases[] = {
        {BLEND_STAMP, 0, 100, 0},             // 100 − 256 limited to 0
        {BLEND_STAMP, 200, 100, 244},         // 100 + 400 − 256
        {BLEND_COLOR_DODGE, 255, 1, 255},     // 1 × 256 / 1 = 256, limited
        {BLEND_COLOR_DODGE, 128, 100, 200},   // 25600 / 128
        {BLEND_INTERPOLATION, 255, 255, 255}, // 128 + 128 limited
        {BLEND_INTERPOLATION, 0, 0, 0},
        {BLEND_INTERPOLATION, 32, 64, 24},    // table entries 5 + 19
        {BLEND_NEGATION, 200, 200, 110},      // 255 − |255 − 400|
        {BLEND_COLOR_BURN, 0, 0, 0},          // 255 − 255 × 256 / 1, limited
        {BLEND_SOFT_DODGE, 100, 100, 82},     // 12800 / 156 = 82.05, truncated
        {BLEND_SOFT_DODGE, 200, 100, 186},    // 255 − 55 × 128 / 101 = 255 − 69
        {BLEND_INVERSE_COLOR_DODGE, 64, 128, 128},  // 16384 / 128
        {BLEND_COLOR_DODGE, 1, 2, 2},         // 512 / 255 = 2.008 → 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const uint32_t source = 0xFF000000 | c.s * 0x010101, destination = 0xFF000000 | c.d * 0x010101;
        EXPECT_EQ(blend(c.mode, source, destination) & 0xFFFFFF, c.expected * 0x010101);
    }
}

TEST(BlendModes, WholePixelExamples) {
    // Multiply at coverage 0.50196081: v = 127, 64, 32, mixed with 128 each.
    EXPECT_EQ(blend(BLEND_MULTIPLY, 0x80FF8040, 0xFF808080), 0xFF7F6050u);
    EXPECT_EQ(blend(BLEND_MULTIPLY, 0xFF408020, 0x80FFFFFF), 0x7F3F7F1Fu);
    EXPECT_EQ(blend(BLEND_DIFFERENCE, 0xFF102030, 0xFF302010) >> 24, 0u);
    EXPECT_EQ(blend(BLEND_SUBTRACTIVE, 0xFF808080, 0xFF808080), 0xFE000000u);
    // Hard light picks its branch by the source alpha (255: screen), overlay by the
    // destination's (128: screen as well, 64: multiply).
    EXPECT_EQ(blend(BLEND_OVERLAY, 0xFF000000, 0x40000000) >> 24, 0x7Fu);  // (255 × 64 + 1) >> 7 = 127
    EXPECT_EQ(blend(BLEND_HARD_LIGHT, 0xFF000000, 0x40000000) >> 24, 0xFFu);
}

TEST(BlendModes, ChannelModesIgnoreCoverageUpToTenPercent) {
    for (int32_t mode : {BLEND_RED, BLEND_GREEN, BLEND_BLUE}) {
        EXPECT_EQ(blend(mode, 0x19FFFFFF, 0x80123456), 0x80123456u);
        EXPECT_NE(blend(mode, 0x1AFFFFFF, 0x80123456), 0x80123456u);
    }
    // Without the frame: the source's alpha and channel, the destination's other two.
    EXPECT_EQ(blend(BLEND_GREEN, 0x05AABBCC, 0x80123456, twoBytes), 0x0512BB56u);
}

TEST(BlendModes, AlphaZeroLeavesDestinationAndDestinationModeIgnoresAll) {
    for (int32_t mode = BLEND_NORMAL; mode <= BLEND_BLUE; ++mode)
        EXPECT_EQ(blend(mode, 0x00FFFFFF, 0x80402010), 0x80402010u) << mode;
    EXPECT_EQ(blend(BLEND_DESTINATION, 0xFFFFFFFF, 0x01020304, twoBytes), 0x01020304u);
    // Multiply without the frame returns the products even when the source alpha is 0:
    // (255 × 64 + 1) >> 8 = 63, (255 × 32 + 1) >> 8 = 31, (255 × 16 + 1) >> 8 = 15.
    EXPECT_EQ(blend(BLEND_MULTIPLY, 0x00FFFFFF, 0x80402010, twoBytes), 0x003F1F0Fu);
    EXPECT_EQ(blendNormal(0x00ABCDEF, 0x12345678, &twoBytes), 0x00ABCDEFu);
    // A missing parameter reads as "not 4 bytes" rather than being dereferenced.
    EXPECT_EQ(blendMultiply(0x00FFFFFF, 0x80402010, nullptr), 0x003F1F0Fu);
}

TEST(BlendModes, CosineTable) {
    const uint8_t* table = cosineTable();
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(table[i], 0);
    EXPECT_EQ(table[32], 5);
    EXPECT_EQ(table[64], 19);
    EXPECT_EQ(table[128], 64);
    EXPECT_EQ(table[192], 110);
    for (int i = 250; i < 256; ++i) EXPECT_EQ(table[i], 128);
    for (int i = 1; i < 256; ++i) EXPECT_GE(table[i], table[i - 1]);
}

TEST(BlendModes, FunctionsByModeId) {
    EXPECT_EQ(engineBlendFunction(BLEND_DESTINATION), &blendDestination);
    EXPECT_EQ(engineBlendFunction(BLEND_SOFT_LIGHT), &blendSoftLight);
    EXPECT_EQ(engineBlendFunction(BLEND_BLUE), &blendBlue);
    EXPECT_EQ(engineBlendFunction(BLEND_ADD), nullptr);
    EXPECT_EQ(engineBlendFunction(BLEND_CUSTOM), nullptr);
}

}  // namespace

}  // namespace kst
