/*
 * Finds glyphs and kerning pairs by code through hash tables built once per load, and records
 * where each glyph row has ink. indexFontTables fills a FontLookup from the font's current tables
 * and attaches it only when complete. The find functions first check that the index still belongs
 * to those tables and otherwise scan them, so a missing index costs time but not answers. The
 * index points into the font's tables and does not own them.
 */
#include "kst/font/font_lookup.h"

#include <bit>
#include <new>

namespace kst {

namespace {

uint32_t hashCode(int32_t code) { return static_cast<uint32_t>(code) * 0x9E3779B1u; }
// The two codes get different multipliers and an addend; with one shared multiplier, any pair of
// equal codes would hash to 0.
uint32_t hashPair(int32_t first, int32_t second) {
    return (static_cast<uint32_t>(first) * 0x9E3779B1u) ^ (static_cast<uint32_t>(second) * 0x85EBCA77u + 0x165667B1u);
}

// Slots for twice the records, a power of two, so probes stay short.
uint32_t slotCount(int32_t records) { return std::bit_ceil(static_cast<uint32_t>(records) * 2u); }

// Equal neighbours pass, so duplicate codes do not cost a font its index.
bool glyphsSorted(const BitmapFont& font) {
    for (int32_t i = 1; i < font.glyphCount; ++i)
        if (font.glyphs[i].code < font.glyphs[i - 1].code) return false;
    return true;
}

// Only the first codes need to ascend; second codes may come in any order.
bool pairsSorted(const BitmapFont& font) {
    for (int32_t i = 1; i < font.kerningCount; ++i)
        if (font.kerningPairs[i].first < font.kerningPairs[i - 1].first) return false;
    return true;
}

// The slot holding `code`, or the empty slot where it would go.
uint32_t glyphSlot(const FontLookup& lookup, int32_t code) {
    uint32_t slot = hashCode(code) & lookup.glyphMask;
    // At most half the slots are filled, so the probe always meets an empty one and ends. The mask
    // wraps it around: with 8 slots, slot 7 is followed by slot 0.
    while (lookup.glyphSlots[slot] >= 0 && lookup.glyphs[lookup.glyphSlots[slot]].code != code)
        slot = (slot + 1) & lookup.glyphMask;
    return slot;
}

uint32_t pairSlot(const FontLookup& lookup, int32_t first, int32_t second) {
    uint32_t slot = hashPair(first, second) & lookup.pairMask;
    for (int32_t at = lookup.pairSlots[slot]; at >= 0; at = lookup.pairSlots[slot]) {
        const KerningPair& pair = lookup.kerningPairs[at];
        if (pair.first == first && pair.second == second) break;
        slot = (slot + 1) & lookup.pairMask;
    }
    return slot;
}

// Records go in in table order and a slot already taken keeps its record: the first match wins,
// as in a scan.
void indexGlyphs(FontLookup& lookup) {
    // Three glyphs ask for 6 slots and get 8, making the mask 7. The mask must be set before
    // glyphSlot runs below.
    const uint32_t slots = slotCount(lookup.glyphCount);
    lookup.glyphSlots.assign(slots, -1);
    lookup.glyphMask = slots - 1;
    for (int32_t i = 0; i < lookup.glyphCount; ++i) {
        const uint32_t slot = glyphSlot(lookup, lookup.glyphs[i].code);
        if (lookup.glyphSlots[slot] < 0) lookup.glyphSlots[slot] = i;
    }
    lookup.glyphsIndexed = true;
}

void indexPairs(FontLookup& lookup) {
    const uint32_t slots = slotCount(lookup.kerningCount);
    lookup.pairSlots.assign(slots, -1);
    lookup.pairMask = slots - 1;
    for (int32_t i = 0; i < lookup.kerningCount; ++i) {
        const KerningPair& pair = lookup.kerningPairs[i];
        const uint32_t slot = pairSlot(lookup, pair.first, pair.second);
        if (lookup.pairSlots[slot] < 0) lookup.pairSlots[slot] = i;
    }
    lookup.pairsIndexed = true;
}

// Glyphs whose rectangle lies inside a sheet of 4-byte pixels get their rows' ink spans.
void indexInk(FontLookup& lookup, const Image& sheet) {
    if (!sheet.buffer || sheet.bytesPerPixel != 4) return;
    const ImageBuffer& pixels = *sheet.buffer;
    // The sheet and its size are kept so that glyphInk can tell when the font has been given
    // another one.
    lookup.sheet = sheet.buffer;
    lookup.sheetWidth = pixels.width;
    lookup.sheetHeight = pixels.height;
    lookup.inkRowsAt.assign(static_cast<size_t>(lookup.glyphCount), -1);
    for (int32_t i = 0; i < lookup.glyphCount; ++i) {
        const FontGlyph& g = lookup.glyphs[i];
        // The sums are 64-bit because source and size come from the file and could overflow an
        // int32_t.
        if (g.width <= 0 || g.height <= 0 || g.sourceX < 0 || g.sourceY < 0 ||
            int64_t{g.sourceX} + g.width > pixels.width || int64_t{g.sourceY} + g.height > pixels.height)
            continue;
        // A glyph's spans lie together, one per row from top to bottom, so this one position is
        // enough to reach them.
        lookup.inkRowsAt[i] = static_cast<int32_t>(lookup.inkRows.size());
        for (int32_t y = 0; y < g.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(pixels.row(g.sourceY + y)) + g.sourceX;
            // With a width of 6 and ink in columns 2 and 3 the span becomes [2, 4). A row without
            // ink runs `first` up to 6 and ends as the empty [6, 6).
            InkSpan span;
            while (span.first < g.width && (row[span.first] >> 24) == 0) ++span.first;
            span.end = g.width;
            while (span.end > span.first && (row[span.end - 1] >> 24) == 0) --span.end;
            lookup.inkRows.push_back(span);
        }
    }
}

// The index, when it was built for the tables the font holds now.
const FontLookup* currentIndex(const BitmapFont& font) {
    // Only pointers and counts are compared, so codes edited in place need indexFontTables again.
    const FontLookup* lookup = font.lookup;
    if (!lookup || lookup->glyphs != font.glyphs || lookup->glyphCount != font.glyphCount ||
        lookup->kerningPairs != font.kerningPairs || lookup->kerningCount != font.kerningCount)
        return nullptr;
    return lookup;
}

int32_t scanGlyphs(const BitmapFont& font, int32_t code) {
    const int32_t count = font.glyphCount;
    // This range test and the early break below both rely on ascending codes.
    if (count <= 0 || code < font.glyphs[0].code || code > font.glyphs[count - 1].code) return -1;
    for (int32_t i = 0; i < count; ++i) {
        if (font.glyphs[i].code == code) return i;
        if (font.glyphs[i].code > code) break;
    }
    return -1;
}

int32_t scanPairs(const BitmapFont& font, int32_t first, int32_t second) {
    const int32_t count = font.kerningCount;
    if (count <= 0 || first < font.kerningPairs[0].first || first > font.kerningPairs[count - 1].first) return -1;
    for (int32_t i = 0; i < count; ++i) {
        const KerningPair& pair = font.kerningPairs[i];
        if (pair.first == first && pair.second == second) return i;
        // Pairs sharing a first code may hold their second codes in any order, so the scan stops
        // only once the first code is passed.
        if (pair.first > first) break;
    }
    return -1;
}

}  // namespace

void dropFontIndex(BitmapFont& font) {
    delete font.lookup;
    font.lookup = nullptr;
}

void indexFontTables(BitmapFont& font) {
    // The old index goes first, so a failure below leaves the font with none rather than a stale
    // one.
    dropFontIndex(font);
    auto* lookup = new (std::nothrow) FontLookup;
    if (!lookup) return;
    lookup->glyphs = font.glyphs;
    lookup->glyphCount = font.glyphCount;
    lookup->kerningPairs = font.kerningPairs;
    lookup->kerningCount = font.kerningCount;
    // The slot vectors are the only allocations; without memory for them the font scans.
    try {
        // The parts are independent: an unsorted glyph table is not hashed, yet its ink is still
        // recorded.
        if (font.glyphCount > 0 && glyphsSorted(font)) indexGlyphs(*lookup);
        if (font.kerningCount > 0 && pairsSorted(font)) indexPairs(*lookup);
        indexInk(*lookup, font.glyphSheet);
    } catch (const std::bad_alloc&) {
        // A partly built index is thrown away whole, including a table that had been finished.
        delete lookup;
        return;
    }
    font.lookup = lookup;
}

const InkSpan* glyphInk(const BitmapFont& font, int32_t index) {
    const FontLookup* lookup = currentIndex(font);
    const ImageBuffer* sheet = font.glyphSheet.buffer;
    if (!lookup || !sheet || lookup->sheet != sheet || lookup->sheetWidth != sheet->width ||
        lookup->sheetHeight != sheet->height || lookup->inkRowsAt.empty())
        return nullptr;
    // `index` is not checked here and must be a position in the glyph table, not the -1 of a
    // failed findGlyph.
    const int32_t at = lookup->inkRowsAt[index];
    return at < 0 ? nullptr : lookup->inkRows.data() + at;
}

int32_t findGlyph(const BitmapFont& font, int32_t code) {
    const FontLookup* lookup = currentIndex(font);
    if (!lookup || !lookup->glyphsIndexed) return scanGlyphs(font, code);
    // An empty slot holds -1, which is also the answer for a code that is not there, so no
    // separate test is needed.
    return lookup->glyphSlots[glyphSlot(*lookup, code)];
}

int32_t findKerningPair(const BitmapFont& font, int32_t first, int32_t second) {
    const FontLookup* lookup = currentIndex(font);
    if (!lookup || !lookup->pairsIndexed) return scanPairs(font, first, second);
    return lookup->pairSlots[pairSlot(*lookup, first, second)];
}

}  // namespace kst
