/*
 * Computes a 64-bit signature of a frame's size and pixels. Each row is read as 8-byte words of
 * two pixels, dealt in turn to a set of lanes that carry on from row to row; the row number is
 * mixed in after each row, and the lanes are folded together at the end. The first call picks the
 * AVX2 or the plain routine for the rest of the run.
 */
#include "platform/common/frame_signature.h"

#include <cstring>

#include "platform/cpu.h"

namespace kst {

namespace signature {

namespace {

inline uint64_t loadWord(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

}  // namespace

// Starts at word `first`, so it can do a whole row or finish one begun in blocks. With four lanes
// and a width of 11 there are 5 words: word 4 goes to lane 0 with one STEP added to its key, and
// the odd pixel, at byte 40, counts as word 5 in lane 1.
void addRowTail(uint64_t lanes[LANES], const uint8_t* row, int32_t width, int64_t first) {
    const uint64_t words = static_cast<uint64_t>(width) / 2;
    for (uint64_t j = static_cast<uint64_t>(first); j < words; ++j) {
        const uint64_t lane = j % LANES;
        lanes[lane] = addWord(lanes[lane], loadWord(row + 8 * j), KEY[lane] + j / LANES * STEP[lane]);
    }
    if (width % 2 != 0) {  // the last pixel, zero-extended
        uint32_t pixel;
        std::memcpy(&pixel, row + 8 * words, 4);
        const uint64_t lane = words % LANES;
        lanes[lane] = addWord(lanes[lane], pixel, KEY[lane] + words / LANES * STEP[lane]);
    }
}

void endRow(uint64_t lanes[LANES], int32_t y) {
    for (int lane = 0; lane < LANES; ++lane) lanes[lane] = scramble(lanes[lane], static_cast<uint64_t>(y) + 1);
}

uint64_t finishSignature(const uint64_t lanes[LANES], int32_t width, int32_t height) {
    // Width fills the high half and height the low: 640 by 480 starts from 0x00000280000001E0.
    uint64_t signature = static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height);
    for (int lane = 0; lane < LANES; ++lane) signature = scramble(signature + lanes[lane], lane);
    return signature;
}

}  // namespace signature

uint64_t plainFrameSignature(const ImageBuffer& frame) {
    uint64_t lanes[signature::LANES] = {};
    for (int32_t y = 0; y < frame.height; ++y) {
        signature::addRowTail(lanes, frame.row(y), frame.width, 0);
        signature::endRow(lanes, y);
    }
    return signature::finishSignature(lanes, frame.width, frame.height);
}

namespace {

#if KST_X86
// Whole blocks of four words in vector registers, the rest as the plain rule does.
uint64_t avx2FrameSignature(const ImageBuffer& frame) {
    uint64_t lanes[signature::LANES] = {};
    const int64_t blocks = frame.width / 2 / signature::LANES;
    for (int32_t y = 0; y < frame.height; ++y) {
        signature::addRowBlocksAvx2(lanes, frame.row(y), blocks);
        // The tail takes up the word numbering where the blocks stopped, which keeps each word's
        // lane and key the same as in the plain routine.
        signature::addRowTail(lanes, frame.row(y), frame.width, blocks * signature::LANES);
        signature::endRow(lanes, y);
    }
    return signature::finishSignature(lanes, frame.width, frame.height);
}
#endif

using SignatureFunction = uint64_t (*)(const ImageBuffer&);

SignatureFunction chooseSignature() {
    SignatureFunction chosen = plainFrameSignature;
#if KST_X86
    if (cpuHas(CpuFeature::AVX2)) chosen = avx2FrameSignature;
#endif
    return chosen;
}

}  // namespace

uint64_t frameSignature(const ImageBuffer& frame) {
    static const SignatureFunction chosen = chooseSignature();
    return chosen(frame);
}

}  // namespace kst
