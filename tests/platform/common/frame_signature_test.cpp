// The frame signature: the rule written out here for a small frame, and the processor's
// fastest build held to the plain one over every width a vector loop splits differently.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/common/frame_signature.h"

namespace {

kst::ImageBuffer* randomFrame(int32_t width, int32_t height, uint32_t seed) {
    kst::ImageBuffer* frame = kst::allocateImageBuffer(width, height, 4, (width * 4 + 15) & ~15);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width * 4 + 12 && x < frame->pitch; ++x) frame->row(y)[x] = static_cast<uint8_t>(random());
    return frame;
}

uint64_t rotate32(uint64_t w) { return w << 32 | w >> 32; }

uint64_t scramble(uint64_t lane, uint64_t salt) {
    lane = (lane ^ salt ^ (lane >> 31)) * 0xBF58476D1CE4E5B9u;
    return lane ^ (lane >> 29);
}

// The rule, word by word: lane j mod 4, key K + (j / 4) × STEP; each row's lanes scrambled with
// y + 1; the size, then each lane added and scrambled with its number.
uint64_t ruleWrittenOut(const kst::ImageBuffer& frame) {
    uint64_t lanes[4] = {};
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t j = 0; 2 * j < frame.width; ++j) {
            uint64_t w = 0;
            std::memcpy(&w, frame.row(y) + 8 * j, 2 * j + 1 < frame.width ? 8 : 4);
            const uint64_t key = kst::signature::KEY[j % 4] + static_cast<uint64_t>(j / 4) * kst::signature::STEP[j % 4];
            const uint64_t k = w ^ key;
            lanes[j % 4] += (k & 0xFFFFFFFFu) * (k >> 32) + rotate32(w);
        }
        for (uint64_t& lane : lanes) lane = scramble(lane, static_cast<uint64_t>(y) + 1);
    }
    uint64_t signature = static_cast<uint64_t>(frame.width) << 32 | static_cast<uint32_t>(frame.height);
    for (int lane = 0; lane < 4; ++lane) signature = scramble(signature + lanes[lane], lane);
    return signature;
}

TEST(FrameSignature, ThePlainRuleAsWrittenOut) {
    for (int32_t width : {1, 2, 3, 8, 9, 17}) {
        kst::ImageBuffer* frame = randomFrame(width, 3, width);
        EXPECT_EQ(kst::plainFrameSignature(*frame), ruleWrittenOut(*frame)) << width;
        std::free(frame);
    }
}

TEST(FrameSignature, TheFastestBuildMatchesThePlainRule) {
    for (int32_t width = 1; width <= 70; ++width) {
        kst::ImageBuffer* frame = randomFrame(width, 5, 1000 + width);
        EXPECT_EQ(kst::frameSignature(*frame), kst::plainFrameSignature(*frame)) << width;
        std::free(frame);
    }
    kst::ImageBuffer* wide = randomFrame(640, 480, 7);
    EXPECT_EQ(kst::frameSignature(*wide), kst::plainFrameSignature(*wide));
    std::free(wide);
}

TEST(FrameSignature, TheSizeCountsAndThePaddingDoesNot) {
    kst::ImageBuffer* frame = randomFrame(15, 4, 3);  // rows of 60 bytes in 64
    const uint64_t signature = kst::frameSignature(*frame);
    frame->row(2)[15 * 4] ^= 1;  // past the width
    EXPECT_EQ(kst::frameSignature(*frame), signature);
    frame->height = 3;
    EXPECT_NE(kst::frameSignature(*frame), signature) << "one row fewer";
    std::free(frame);
}

}  // namespace
