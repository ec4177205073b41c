#include "kst/truetype/sheet_packing.h"

#include <algorithm>
#include <numeric>

namespace kst::kbf {

namespace {

// Fills rows left to right, taller cells first, starting a new row when the next cell
// does not fit in `width`.
SheetLayout packIntoWidth(const std::vector<GlyphCell>& cells, const std::vector<size_t>& order, int32_t gap,
                          int32_t width) {
    SheetLayout layout;
    layout.x.resize(cells.size());
    layout.y.resize(cells.size());
    int32_t rowTop = 0;
    int32_t rowHeight = 0;
    int32_t penX = 0;
    for (size_t i : order) {
        const int32_t cellWidth = cells[i].width + gap;
        if (penX > 0 && penX + cellWidth > width) {
            rowTop += rowHeight;
            rowHeight = 0;
            penX = 0;
        }
        layout.x[i] = penX;
        layout.y[i] = rowTop;
        penX += cellWidth;
        rowHeight = std::max(rowHeight, cells[i].height + gap);
        layout.width = std::max(layout.width, penX);
    }
    layout.height = rowTop + rowHeight;
    return layout;
}

// The squarest sheet wins, then the smallest: a long strip of the same area is harder to view
// and no smaller to store.
bool betterLayout(const SheetLayout& candidate, const SheetLayout& best) {
    const int32_t candidateSide = std::max(candidate.width, candidate.height);
    const int32_t bestSide = std::max(best.width, best.height);
    if (candidateSide != bestSide) return candidateSide < bestSide;
    return static_cast<int64_t>(candidate.width) * candidate.height < static_cast<int64_t>(best.width) * best.height;
}

}  // namespace

SheetLayout packGlyphCells(const std::vector<GlyphCell>& cells, int32_t gap) {
    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (cells[a].height != cells[b].height) return cells[a].height > cells[b].height;
        return cells[a].width > cells[b].width;
    });
    int32_t widest = 0;
    int32_t totalWidth = 0;
    for (const GlyphCell& cell : cells) {
        widest = std::max(widest, cell.width + gap);
        totalWidth += cell.width + gap;
    }
    SheetLayout best = packIntoWidth(cells, order, gap, totalWidth);
    for (int32_t width = widest; width < totalWidth; ++width) {
        SheetLayout candidate = packIntoWidth(cells, order, gap, width);
        if (betterLayout(candidate, best)) best = std::move(candidate);
    }
    return best;
}

}  // namespace kst::kbf
