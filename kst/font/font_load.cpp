#include <cstdlib>
#include <cstring>

#include "kst/font/bitmap_font.h"
#include "kst/font/font_lookup.h"
#include "platform/common/read_whole_file.h"

namespace kst {

namespace {

// Why a load was refused: one value per check.
enum FontRefusal : int32_t {
    FONT_OK = 0,
    FONT_REFUSED_UNREADABLE_FILE,
    FONT_REFUSED_TOO_SHORT,
    FONT_REFUSED_NO_DATA,
    FONT_REFUSED_MAGIC,
    FONT_REFUSED_VERSION,
    FONT_REFUSED_IMAGE_SIZE_NEGATIVE,
    FONT_REFUSED_IMAGE_PAST_END,
    FONT_REFUSED_GLYPH_COUNT_NEGATIVE,
    FONT_REFUSED_GLYPHS_PAST_END,
    FONT_REFUSED_KERNING_COUNT_NEGATIVE,
    FONT_REFUSED_KERNING_PAST_END,
    FONT_REFUSED_OUT_OF_MEMORY,
};

const char* fontRefusalText(FontRefusal refusal) {
    switch (refusal) {
        case FONT_OK: return "";
        case FONT_REFUSED_UNREADABLE_FILE: return "file cannot be read";
        case FONT_REFUSED_TOO_SHORT: return "block of 92 bytes or fewer";
        case FONT_REFUSED_NO_DATA: return "no data";
        case FONT_REFUSED_MAGIC: return "bad magic";
        case FONT_REFUSED_VERSION: return "version is not 1";
        case FONT_REFUSED_IMAGE_SIZE_NEGATIVE: return "negative glyph sheet size";
        case FONT_REFUSED_IMAGE_PAST_END: return "glyph sheet size points past the end";
        case FONT_REFUSED_GLYPH_COUNT_NEGATIVE: return "negative glyph count";
        case FONT_REFUSED_GLYPHS_PAST_END: return "glyph count points past the end";
        case FONT_REFUSED_KERNING_COUNT_NEGATIVE: return "negative kerning count";
        case FONT_REFUSED_KERNING_PAST_END: return "kerning count points past the end";
        case FONT_REFUSED_OUT_OF_MEMORY: return "out of memory";
    }
    return "unknown refusal";
}

thread_local FontRefusal lastRefusal = FONT_OK;

// Notes why this load failed (or that it did not) and gives the load's result.
int32_t finish(FontRefusal refusal) {
    lastRefusal = refusal;
    return refusal ? 0 : -1;
}

int32_t readInt32(const uint8_t* at) {
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

// Where each section of a checked block starts, and the sizes read from it.
struct KbfSections {
    int32_t imageSize = 0;
    int32_t glyphCount = 0;
    int64_t glyphsAt = 0;
    int32_t kerningCount = 0;
    int64_t kerningAt = 0;
};

// Accepts the block only when every section it announces lies inside it. Each count is read
// only after the bytes holding it are known to exist; 64-bit sums cannot wrap.
FontRefusal findSections(const uint8_t* bytes, int64_t size, KbfSections& sections) {
    if (size < KBF_MINIMUM_SIZE) return FONT_REFUSED_TOO_SHORT;
    if (!bytes) return FONT_REFUSED_NO_DATA;
    if (std::memcmp(bytes, KBF_MAGIC, sizeof KBF_MAGIC) != 0) return FONT_REFUSED_MAGIC;
    if (readInt32(bytes + 4) != KBF_VERSION) return FONT_REFUSED_VERSION;

    sections.imageSize = readInt32(bytes + KBF_IMAGE_SIZE_OFFSET);
    int64_t at = int64_t{KBF_IMAGE_OFFSET} + sections.imageSize;
    if (sections.imageSize < 0) return FONT_REFUSED_IMAGE_SIZE_NEGATIVE;
    if (at + 4 > size) return FONT_REFUSED_IMAGE_PAST_END;

    sections.glyphCount = readInt32(bytes + at);
    sections.glyphsAt = at + 4;
    at = sections.glyphsAt + int64_t{KBF_GLYPH_RECORD_SIZE} * sections.glyphCount;
    if (sections.glyphCount < 0) return FONT_REFUSED_GLYPH_COUNT_NEGATIVE;
    if (at + 4 > size) return FONT_REFUSED_GLYPHS_PAST_END;

    sections.kerningCount = readInt32(bytes + at);
    sections.kerningAt = at + 4;
    at = sections.kerningAt + int64_t{KBF_KERNING_RECORD_SIZE} * sections.kerningCount;
    if (sections.kerningCount < 0) return FONT_REFUSED_KERNING_COUNT_NEGATIVE;
    return at <= size ? FONT_OK : FONT_REFUSED_KERNING_PAST_END;
}

// Copies `count` records of little-endian 32-bit fields; null for none or when memory runs out.
template <typename Record>
Record* readRecords(const uint8_t* at, int32_t count) {
    if (count <= 0) return nullptr;
    auto* records = static_cast<Record*>(std::malloc(sizeof(Record) * static_cast<size_t>(count)));
    if (!records) return nullptr;
    constexpr size_t FIELDS = sizeof(Record) / sizeof(int32_t);
    for (int32_t i = 0; i < count; ++i) {
        int32_t fields[FIELDS];
        for (size_t k = 0; k < FIELDS; ++k) fields[k] = readInt32(at + k * 4);
        std::memcpy(&records[i], fields, sizeof(Record));
        at += sizeof(Record);
    }
    return records;
}

// The file's metric order.
constexpr int32_t BitmapFont::*METRICS[KBF_METRIC_COUNT] = {
    &BitmapFont::reservedMetric, &BitmapFont::lineHeight,   &BitmapFont::lineSpacing, &BitmapFont::charSpacing,
    &BitmapFont::paddingTop,     &BitmapFont::paddingLeft,  &BitmapFont::paddingRight, &BitmapFont::paddingBottom,
    &BitmapFont::spaceWidth,     &BitmapFont::tabWidth,     &BitmapFont::tabSize,
};

}  // namespace

int32_t loadFontMemory(BitmapFont& font, const void* data, int64_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    KbfSections sections;
    if (FontRefusal refusal = findSections(bytes, size, sections)) return finish(refusal);

    // Both tables are read before the font changes, so running out of memory also leaves it intact.
    FontGlyph* glyphs = readRecords<FontGlyph>(bytes + sections.glyphsAt, sections.glyphCount);
    KerningPair* pairs = readRecords<KerningPair>(bytes + sections.kerningAt, sections.kerningCount);
    if ((sections.glyphCount > 0 && !glyphs) || (sections.kerningCount > 0 && !pairs)) {
        std::free(glyphs);
        std::free(pairs);
        return finish(FONT_REFUSED_OUT_OF_MEMORY);
    }

    for (int32_t i = 0; i < KBF_METRIC_COUNT; ++i) font.*METRICS[i] = readInt32(bytes + KBF_METRICS_OFFSET + i * 4);
    // A sheet that does not decode leaves the font without pictures; text still measures.
    loadFromMemory(font.glyphSheet, bytes + KBF_IMAGE_OFFSET, sections.imageSize, 0, 0, 0, 0);
    std::free(font.glyphs);
    font.glyphs = glyphs;
    font.glyphCount = sections.glyphCount;
    std::free(font.kerningPairs);
    font.kerningPairs = pairs;
    font.kerningCount = sections.kerningCount;
    indexFontTables(font);
    return finish(FONT_OK);
}

const char* fontFailureReason() {
    return lastRefusal == FONT_REFUSED_UNREADABLE_FILE ? readWholeFileFailure() : fontRefusalText(lastRefusal);
}

int32_t loadFontFile(BitmapFont& font, const char* path) {
    int64_t size = 0;
    uint8_t* bytes = readWholeFile(path, size);
    if (!bytes) return finish(FONT_REFUSED_UNREADABLE_FILE);
    const int32_t loaded = loadFontMemory(font, bytes, size);
    std::free(bytes);
    return loaded;
}

}  // namespace kst
