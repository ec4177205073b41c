// Fonts from TrueType files at run time: the same font kbf-maker makes, and a reason for
// every refusal with the font left as it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kst/font/text.h"
#include "kst/truetype/truetype.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

// The characters kbf-maker was given for the built-in font (tools/kbf_maker.cmake).
constexpr const char* DEFAULT_FONT_CHARS = "latin,greek,cyrillic,0xFFFD,0x2013-0x2014,0x2018-0x201E,0x2022,0x2026,0x20AC";

// Each test here needs the source font on disk and an open window, so both are settled before the
// test body runs.
class TrueType : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without the font
        // reports a skip, not a failure.
        if (!std::filesystem::exists(KST_DEFAULT_FONT_SOURCE)) GTEST_SKIP() << KST_DEFAULT_FONT_SOURCE << " is missing";
        openWindow(640, 480, 32, 1, 0, 0);
    }
};

// Compares through getPixel instead of raw memory, so only size and pixel values count. The sizes
// are checked first because the loops use a's bounds to read b as well.
bool sameSheet(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if (getPixel(a, {x, y}) != getPixel(b, {x, y})) return false;
    return true;
}

TEST_F(TrueType, MakesTheFontKbfMakerWrites) {
    BitmapFont made, written(KST_DEFAULT_FONT_KBF);
    // The load returns -1 on success and 0 on refusal. It is asserted because everything below
    // reads the font it fills.
    ASSERT_EQ(loadTrueTypeFont(made, KST_DEFAULT_FONT_SOURCE, 16, DEFAULT_FONT_CHARS), -1) << trueTypeFailureReason();
    EXPECT_STREQ(trueTypeFailureReason(), "");
    // Pointers to members let one loop compare the same field of both fonts.
    const int32_t BitmapFont::*metrics[] = {&BitmapFont::lineHeight, &BitmapFont::lineSpacing, &BitmapFont::charSpacing,
                                            &BitmapFont::paddingTop, &BitmapFont::paddingLeft, &BitmapFont::spaceWidth,
                                            &BitmapFont::tabWidth,   &BitmapFont::tabSize,     &BitmapFont::paddingBottom};
    for (auto metric : metrics) EXPECT_EQ(made.*metric, written.*metric);
    // The counts must match before the memcmp calls, which take their length from made and would
    // otherwise read past a shorter array in written.
    ASSERT_EQ(made.glyphCount, written.glyphCount);
    ASSERT_EQ(made.kerningCount, written.kerningCount);
    // A bytewise comparison, so the glyphs must also come in the same order.
    EXPECT_EQ(std::memcmp(made.glyphs, written.glyphs, sizeof(FontGlyph) * made.glyphCount), 0);
    EXPECT_EQ(std::memcmp(made.kerningPairs, written.kerningPairs, sizeof(KerningPair) * made.kerningCount), 0);
    EXPECT_TRUE(sameSheet(made.glyphSheet, written.glyphSheet));
}

std::string writeTemporary(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<char> firstBytes(const char* path, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes(count);
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    // Shrinks the buffer to what was really read: a 500-byte file asked for 2000 gives 500 bytes,
    // an unreadable one gives none.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

TEST_F(TrueType, EveryRefusalSaysWhyAndLeavesTheFontAlone) {
    const std::string truncated = writeTemporary("kst-truncated.ttf", firstBytes(KST_DEFAULT_FONT_SOURCE, 2000));
    const std::string notAFont = writeTemporary("kst-not-a-font.ttf", {'h', 'e', 'l', 'l', 'o', '\n'});
    const struct {
        const char* name;
        std::string path;
        int32_t size;
        const char* characters;
        const char* reason;  // a part of the reason
    } cases[] = {
        {"no path", "", 16, nullptr, "no font file given"},
        {"missing file", "/nonexistent/font.ttf", 16, nullptr, "cannot read /nonexistent/font.ttf"},
        {"not a font", notAFont, 16, nullptr, "give a TrueType, OpenType, Type 1 or bitmap font file"},
        {"truncated", truncated, 16, nullptr, "give a TrueType, OpenType, Type 1 or bitmap font file"},
        {"size 0", KST_DEFAULT_FONT_SOURCE, 0, nullptr, "pixel size 0 is not above 0"},
        {"negative size", KST_DEFAULT_FONT_SOURCE, -3, nullptr, "pixel size -3"},
        {"bad characters", KST_DEFAULT_FONT_SOURCE, 16, "latin,zz", "bad --chars part \"zz\""},
        {"characters the font lacks", KST_DEFAULT_FONT_SOURCE, 16, "kana", "none of the characters"},
    };
    // One font serves all cases. Codes 65-67 are A, B and C, hence the 3 glyphs and the 'B' that
    // must survive each refusal.
    BitmapFont font;
    ASSERT_EQ(loadTrueTypeFont(font, KST_DEFAULT_FONT_SOURCE, 12, "65-67"), -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadTrueTypeFont(font, c.path.c_str(), c.size, c.characters), 0);
        // Matches only a part of the text, and prints the whole reason when that part is absent.
        EXPECT_NE(std::string(trueTypeFailureReason()).find(c.reason), std::string::npos) << trueTypeFailureReason();
        EXPECT_EQ(font.glyphCount, 3);
        EXPECT_NE(findGlyph(font, 'B'), -1);
    }
    std::remove(truncated.c_str());
    std::remove(notAFont.c_str());
}

}  // namespace
}  // namespace kst
