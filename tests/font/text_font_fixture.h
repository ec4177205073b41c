#pragma once
// The small font the text tests measure and draw with. Its metrics are all different so a
// wrong metric shows in the result.

#include "font_test_builder.h"

namespace kst::test {

inline constexpr int32_t LINE_HEIGHT = 10;
inline constexpr int32_t LINE_SPACING = 2;
inline constexpr int32_t CHAR_SPACING = 1;
inline constexpr int32_t PADDING_TOP = 3;
inline constexpr int32_t PADDING_LEFT = 4;
inline constexpr int32_t PADDING_RIGHT = 5;
inline constexpr int32_t PADDING_BOTTOM = 6;
inline constexpr int32_t SPACE_WIDTH = 7;
inline constexpr int32_t TAB_WIDTH = 8;
inline constexpr int32_t TAB_SIZE = 4;

// Glyph i sits at column 8 × i, row 2 of the sheet. Widths: code 1 → 2, 'A' → 6,
// 'B' → 5 drawn 3 pixels right of the pen, 'V' → 7, 'Z' → a 0 × 0 rectangle, 255 → 4.
inline constexpr int32_t SHEET_ROW = 2;
inline KbfBlock textFontBlock() {
    KbfBlock block;
    block.metrics = {0,           LINE_HEIGHT, LINE_SPACING, CHAR_SPACING, PADDING_TOP, PADDING_LEFT,
                     PADDING_RIGHT, PADDING_BOTTOM, SPACE_WIDTH, TAB_WIDTH, TAB_SIZE};
    block.glyphs = {
        {1, 0, SHEET_ROW, 2, 3, 0, 0},   {'A', 8, SHEET_ROW, 6, 7, 0, 1},  {'B', 16, SHEET_ROW, 5, 7, 3, 2},
        {'V', 24, SHEET_ROW, 7, 7, 0, 0}, {'Z', 32, SHEET_ROW, 0, 0, 0, 0}, {255, 40, SHEET_ROW, 4, 5, 0, 4},
    };
    block.pairs = {{'A', ' ', -3}, {'A', 'V', -2}, {'V', 'A', -1}};
    return block;
}

}  // namespace kst::test
