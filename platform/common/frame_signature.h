#pragma once
// A 64-bit signature of a frame's pixels, read once: what the changed-frame check keeps of the
// frame on show instead of a copy of it.
//
// The rule, per row: the row's pixels as little-endian 64-bit words w (an odd width's last
// pixel zero-extended), word j in lane j mod 4 with the key K[lane] + (j / 4) × STEP[lane];
// k = w xor key; the lane adds (k mod 2^32) × (k / 2^32) + (w rotated by 32 bits), mod 2^64.
// At the end of row y each lane is scrambled with y, and the four lanes and the frame's size are
// mixed into the signature. Every word's product and its own bits reach its lane, and the keys
// make the same change at two places count differently, so frames that differ share a
// signature by chance (about once in 2^64), not by a pattern of change.

#include <cstdint>

#include "platform/image_buffer.h"

namespace kst {

uint64_t frameSignature(const ImageBuffer& frame);

// The rule written plainly, which every faster build matches bit for bit (for the tests).
uint64_t plainFrameSignature(const ImageBuffer& frame);

namespace signature {

inline constexpr int LANES = 4;
inline constexpr uint64_t KEY[LANES] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                        0xD6E8FEB86659FD93u};
inline constexpr uint64_t STEP[LANES] = {0xA0761D6478BD642Fu, 0xE7037ED1A0B428DBu, 0x8EBC6AF09C88C6E3u,
                                         0x589965CC75374CC3u};

inline uint64_t addWord(uint64_t lane, uint64_t word, uint64_t key) {
    const uint64_t k = word ^ key;
    return lane + (k & 0xFFFFFFFFu) * (k >> 32) + (word << 32 | word >> 32);
}

inline uint64_t scramble(uint64_t lane, uint64_t salt) {
    lane = (lane ^ salt ^ (lane >> 31)) * 0xBF58476D1CE4E5B9u;
    return lane ^ (lane >> 29);
}

// The words of a row from word `first` on (the part a vector loop left), into the lanes.
void addRowTail(uint64_t lanes[LANES], const uint8_t* row, int32_t width, int64_t first);
// Scrambles the lanes at the end of row y; the signature from the lanes at the frame's end.
void endRow(uint64_t lanes[LANES], int32_t y);
uint64_t finishSignature(const uint64_t lanes[LANES], int32_t width, int32_t height);

// The AVX2 build's whole-block part of a row: blocks 0 … blocks - 1 (x86 only).
void addRowBlocksAvx2(uint64_t lanes[LANES], const uint8_t* row, int64_t blocks);

}  // namespace signature

}  // namespace kst
