// Loading KBF blocks and files: the checks that come first, what a load fills in, and that
// a failed load leaves the font exactly as it was.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "font_test_builder.h"
#include "kst/font/bitmap_font.h"

namespace kst {
namespace {

using test::KbfBlock;
using test::loadBlock;
using test::overwrite32;

// Ends in a slash, so the string by itself also serves as the path of a directory in the
// missing-file test.
const std::string FONT_DATA = std::string(KST_TEST_DATA) + "/font/";

// Lists the metrics in the order a KBF block stores them, so a loaded font can be compared with a
// plain list: in minimal.kbf the values run from 1 to 11, lineHeight being 2 and tabSize 11.
std::array<int32_t, 11> metricsOf(const BitmapFont& f) {
    return {f.reservedMetric, f.lineHeight, f.lineSpacing, f.charSpacing, f.paddingTop, f.paddingLeft,
            f.paddingRight,   f.paddingBottom, f.spaceWidth, f.tabWidth, f.tabSize};
}

// Everything a load may change, tables by value and by address.
struct FontSnapshot {
    std::array<int32_t, 11> metrics;
    const ImageBuffer* sheet;
    int32_t sheetWidth;
    int32_t sheetHeight;
    const FontGlyph* glyphs;
    // The records flattened to integers. This is a copy, so it can still be compared after the
    // font has freed or replaced its tables.
    std::vector<int32_t> glyphFields;
    const KerningPair* pairs;
    std::vector<int32_t> pairFields;

    explicit FontSnapshot(const BitmapFont& f)
        : metrics(metricsOf(f)),
          sheet(f.glyphSheet.buffer),
          sheetWidth(f.glyphSheet.width),
          sheetHeight(f.glyphSheet.height),
          glyphs(f.glyphs),
          glyphFields(fields(f.glyphs, f.glyphCount)),
          pairs(f.kerningPairs),
          pairFields(fields(f.kerningPairs, f.kerningCount)) {}

    // Copies the records' raw bytes, which works because they consist of 4-byte integers without
    // padding: two glyphs of 28 bytes give 14 values. The count must not be negative, since it is
    // converted to an unsigned size.
    template <typename Record>
    static std::vector<int32_t> fields(const Record* records, int32_t count) {
        std::vector<int32_t> out(count * sizeof(Record) / 4);
        // An empty table has a null pointer, which memcpy must not be given even for zero bytes.
        if (count > 0) std::memcpy(out.data(), records, count * sizeof(Record));
        return out;
    }

    // Compares member by member, pointers by address. A failed load that rebuilt equal tables
    // elsewhere would therefore still count as a change, and snapshots of two separate fonts with
    // tables never match.
    bool operator==(const FontSnapshot&) const = default;
};

// A valid block without a glyph sheet. The metrics all differ, so two swapped fields would show,
// and the -1 and -2 check that signs survive. Both tables are filled, so the tests can raise a
// count by one or cut off the last record.
KbfBlock sampleBlock() {
    KbfBlock block;
    block.metrics = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
    block.glyphs = {{32, 0, 0, 5, 6, 0, 1}, {65, 8, 0, 7, 9, -1, 2}};
    block.pairs = {{65, 86, -2}};
    return block;
}

TEST(FontLoad, MinimalFileLoadsMetricsWithEmptySheetAndTables) {
    BitmapFont font;
    ASSERT_EQ(loadFontFile(font, (FONT_DATA + "minimal.kbf").c_str()), -1);
    EXPECT_EQ(metricsOf(font), (std::array<int32_t, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_EQ(font.glyphs, nullptr);
    EXPECT_EQ(font.kerningCount, 0);
    EXPECT_EQ(font.kerningPairs, nullptr);
}

TEST(FontLoad, TablesAreCopiedInFileOrder) {
    const std::vector<uint8_t> bytes = sampleBlock().bytes();
    BitmapFont font(bytes.data(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(metricsOf(font), (std::array<int32_t, 11>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
    ASSERT_EQ(font.glyphCount, 2);
    EXPECT_EQ(FontSnapshot::fields(font.glyphs, 2), (std::vector<int32_t>{32, 0, 0, 5, 6, 0, 1, 65, 8, 0, 7, 9, -1, 2}));
    ASSERT_EQ(font.kerningCount, 1);
    EXPECT_EQ(FontSnapshot::fields(font.kerningPairs, 1), (std::vector<int32_t>{65, 86, -2}));
    // The block is only read: the font keeps its own copies.
    EXPECT_FALSE(font.glyphs >= reinterpret_cast<const FontGlyph*>(bytes.data()) &&
                 font.glyphs < reinterpret_cast<const FontGlyph*>(bytes.data() + bytes.size()));
}

TEST(FontLoad, ConstructorsLoadOrStayEmpty) {
    BitmapFont fromFile((FONT_DATA + "minimal.kbf").c_str());
    EXPECT_EQ(fromFile.lineHeight, 2);
    BitmapFont unnamed("");
    BitmapFont missing((FONT_DATA + "no-such-font.kbf").c_str());
    // With its terminating zero the literal is four bytes and a correct magic, so it is the length
    // that makes this load fail.
    BitmapFont badBlock("KBF", 4);
    for (const BitmapFont* empty : {&unnamed, &missing, &badBlock}) {
        EXPECT_EQ(metricsOf(*empty), (std::array<int32_t, 11>{}));
        EXPECT_EQ(empty->glyphSheet.buffer, nullptr);
        EXPECT_EQ(empty->glyphCount, 0);
        EXPECT_EQ(empty->kerningCount, 0);
    }
}

TEST(FontLoad, MissingFileFailsAndLeavesFontUntouched) {
    BitmapFont font((FONT_DATA + "minimal.kbf").c_str());
    const FontSnapshot before(font);
    EXPECT_EQ(loadFontFile(font, (FONT_DATA + "no-such-font.kbf").c_str()), 0);
    EXPECT_STREQ(fontFailureReason(), "file cannot be read: No such file or directory");
    EXPECT_EQ(loadFontFile(font, ""), 0);
    EXPECT_STREQ(fontFailureReason(), "file cannot be read: No such file or directory");
    // The path exists but is a directory, so the reason has to come from the actual system error
    // and not be a fixed "not found" text.
    EXPECT_EQ(loadFontFile(font, FONT_DATA.c_str()), 0);
    EXPECT_STREQ(fontFailureReason(), "file cannot be read: Is a directory");
    EXPECT_EQ(loadFontFile(font, nullptr), 0);
    EXPECT_STREQ(fontFailureReason(), "file cannot be read: no path");
    // One comparison at the end covers all four failed loads, since none of them may change the
    // font.
    EXPECT_EQ(FontSnapshot(font), before);
}

// Each case corrupts a valid block; every one must fail for the reason given, with the font
// exactly as it was.
struct BadBlock {
    const char* name;
    // A function rather than ready bytes, so each block is built when its case runs and not during
    // static initialisation. The lambdas capture nothing, which lets them convert to this pointer.
    std::vector<uint8_t> (*make)();
    const char* reason;  // what fontFailureReason gives
};

// The array reference accepts just literals of four characters plus the terminator, and keeps
// embedded zeros such as those in "KB\0\0", where a string length would stop early.
std::vector<uint8_t> withMagic(const char (&magic)[5]) {
    std::vector<uint8_t> bytes = sampleBlock().bytes();
    std::memcpy(bytes.data(), magic, 4);
    return bytes;
}

// Overwrites four bytes and leaves the length alone, so a changed size or count no longer agrees
// with the data that follows it.
std::vector<uint8_t> withField(size_t offset, int32_t value) {
    std::vector<uint8_t> bytes = sampleBlock().bytes();
    overwrite32(bytes, offset, value);
    return bytes;
}

// The positions of the counts depend on what precedes them in the block, so they are computed from
// the same sample that withField alters.
size_t glyphCountAt() { return test::glyphCountOffset(sampleBlock()); }
size_t kerningCountAt() { return test::kerningCountOffset(sampleBlock()); }

// Each case breaks one thing, so just one reason fits. The cases at the limit guard the size
// arithmetic: INT32_MAX glyphs of 28 bytes would wrap to -28 in 32 bits and slip past a simple
// check against the end.
const BadBlock BAD_BLOCKS[] = {
    {"92 bytes",
     [] {
         // A block with nothing in it is 93 bytes, the shortest that loads; one byte less reaches
         // the limit.
         std::vector<uint8_t> bytes = KbfBlock{}.bytes();
         bytes.pop_back();
         return bytes;
     },
     "block of 92 bytes or fewer"},
    {"empty", [] { return std::vector<uint8_t>(); }, "block of 92 bytes or fewer"},
    {"KBF then a non-zero byte", [] { return withMagic("KBF\x01"); }, "bad magic"},
    {"KBF then a letter", [] { return withMagic("KBFX"); }, "bad magic"},
    {"KB then two zero bytes", [] { return withMagic("KB\0\0"); }, "bad magic"},
    {"lower case", [] { return withMagic("kbf\0"); }, "bad magic"},
    {"version 2", [] { return withField(4, 2); }, "version is not 1"},
    {"version 0", [] { return withField(4, 0); }, "version is not 1"},
    {"image size past the end", [] { return withField(KBF_IMAGE_SIZE_OFFSET, 1000); },
     "glyph sheet size points past the end"},
    {"image size negative", [] { return withField(KBF_IMAGE_SIZE_OFFSET, -4); }, "negative glyph sheet size"},
    {"image size at the limit", [] { return withField(KBF_IMAGE_SIZE_OFFSET, INT32_MAX); },
     "glyph sheet size points past the end"},
    {"one glyph more than present", [] { return withField(glyphCountAt(), 3); }, "glyph count points past the end"},
    {"glyph count negative", [] { return withField(glyphCountAt(), -1); }, "negative glyph count"},
    {"glyph count at the limit", [] { return withField(glyphCountAt(), INT32_MAX); },
     "glyph count points past the end"},
    {"one kerning pair more than present", [] { return withField(kerningCountAt(), 2); },
     "kerning count points past the end"},
    {"kerning count negative", [] { return withField(kerningCountAt(), -1); }, "negative kerning count"},
    {"kerning count at the limit", [] { return withField(kerningCountAt(), INT32_MAX); },
     "kerning count points past the end"},
    {"last byte of the kerning table cut",
     [] {
         // The kerning table comes last, so its count still says one pair while the record is a
         // byte short.
         std::vector<uint8_t> bytes = sampleBlock().bytes();
         bytes.pop_back();
         return bytes;
     },
     "kerning count points past the end"},
};

TEST(FontLoad, BadBlocksFailAndLeaveTheFontAsItWas) {
    const std::vector<uint8_t> good = sampleBlock().bytes();
    for (const BadBlock& bad : BAD_BLOCKS) {
        SCOPED_TRACE(bad.name);
        // A fresh, filled font for each case: there are tables to lose, and damage from one case
        // cannot carry over into the next.
        BitmapFont font(good.data(), static_cast<int64_t>(good.size()));
        const FontSnapshot before(font);
        const std::vector<uint8_t> bytes = bad.make();
        EXPECT_EQ(loadBlock(font, bytes), 0);
        EXPECT_STREQ(fontFailureReason(), bad.reason);
        EXPECT_EQ(FontSnapshot(font), before);
    }
}

TEST(FontLoad, NullDataFails) {
    BitmapFont font;
    // The length is well above the 92-byte limit, so the null pointer itself has to be what is
    // refused.
    EXPECT_EQ(loadFontMemory(font, nullptr, 200), 0);
    EXPECT_STREQ(fontFailureReason(), "no data");
}

// The reason belongs to the last load on the calling thread; a success clears it.
TEST(FontLoad, FailureReasonIsTheLastLoadOnThisThread) {
    const std::vector<uint8_t> good = sampleBlock().bytes();
    const std::vector<uint8_t> bad = withField(4, 2);
    BitmapFont font;
    ASSERT_EQ(loadBlock(font, bad), 0);
    // The new thread must start with an empty reason although this one has just failed. Joining at
    // once keeps the captured references valid and puts the other thread's failure before the next
    // check here.
    std::thread([&] {
        EXPECT_STREQ(fontFailureReason(), "");
        BitmapFont other;
        EXPECT_EQ(loadBlock(other, withMagic("KBFX")), 0);
        EXPECT_STREQ(fontFailureReason(), "bad magic");
    }).join();
    // The other thread's "bad magic" must not have replaced this thread's reason.
    EXPECT_STREQ(fontFailureReason(), "version is not 1");
    ASSERT_EQ(loadBlock(font, good), -1);
    EXPECT_STREQ(fontFailureReason(), "");
}

TEST(FontLoad, BlockThatEndsExactlyAtTheKerningTableLoads) {
    KbfBlock block = sampleBlock();
    block.glyphs.push_back({66, 16, 0, 3, 3, 0, 0});  // makes the block longer than 93 bytes
    const std::vector<uint8_t> bytes = block.bytes();
    // Confirms the layout the test relies on: after the kerning count's four bytes comes one
    // record and then the end. A bounds check that is off by one would reject this block.
    ASSERT_EQ(bytes.size(), test::kerningCountOffset(block) + 4 + KBF_KERNING_RECORD_SIZE);
    BitmapFont font;
    EXPECT_EQ(loadBlock(font, bytes), -1);
    EXPECT_EQ(font.glyphCount, 3);
    EXPECT_EQ(font.kerningCount, 1);
}

TEST(FontLoad, TrailingBytesAreIgnored) {
    const std::vector<uint8_t> plain = sampleBlock().bytes();
    std::vector<uint8_t> padded = plain;
    test::put32s(padded, {7, -1, 65, 0x4B424600});
    BitmapFont a;
    BitmapFont b;
    ASSERT_EQ(loadBlock(a, plain), -1);
    ASSERT_EQ(loadBlock(b, padded), -1);
    FontSnapshot sa(a);
    FontSnapshot sb(b);
    // Compared field by field, because each font owns its tables at its own addresses and the
    // snapshots as a whole would differ.
    EXPECT_EQ(sa.metrics, sb.metrics);
    EXPECT_EQ(sa.glyphFields, sb.glyphFields);
    EXPECT_EQ(sa.pairFields, sb.pairFields);
}

TEST(FontLoad, UndecodableSheetLeavesItEmptyAndTheLoadSucceeds) {
    KbfBlock block = sampleBlock();
    // Starts like a PNG but holds no image. The tables behind it must still be found, by the
    // sheet's stated size.
    block.sheet = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7};
    BitmapFont font;
    ASSERT_EQ(loadBlock(font, block.bytes()), -1);
    EXPECT_EQ(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphCount, 2);
    EXPECT_EQ(font.kerningCount, 1);
    EXPECT_EQ(font.lineHeight, 102);
}

TEST(FontLoad, SuccessfulLoadReplacesEverything) {
    BitmapFont font((FONT_DATA + "av16.kbf").c_str());
    // These make sure there is something to replace; otherwise the empty results below would prove
    // nothing.
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    ASSERT_GT(font.glyphCount, 0);
    ASSERT_GT(font.kerningCount, 0);
    ASSERT_EQ(loadFontFile(font, (FONT_DATA + "minimal.kbf").c_str()), -1);
    EXPECT_EQ(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphs, nullptr);
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_EQ(font.kerningPairs, nullptr);
    EXPECT_EQ(font.kerningCount, 0);
    EXPECT_EQ(font.tabSize, 11);
}

TEST(FontLoad, DestroyReleasesSheetAndTables) {
    BitmapFont font((FONT_DATA + "av16.kbf").c_str());
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    destroyFont(font);
    EXPECT_EQ(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphs, nullptr);
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_EQ(font.kerningPairs, nullptr);
    EXPECT_EQ(font.kerningCount, 0);
    destroyFont(font);  // and the destructor once more: both harmless
}

}  // namespace
}  // namespace kst
