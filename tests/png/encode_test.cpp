// The PNG writer: every test picture written and read back by libpng, libspng and the
// engine's decoder to the same pixels; the filter each row gets held to the minimum-sum rule
// written out here; and a reason for every refusal, with nothing left half written.

#include <gtest/gtest.h>
#ifdef KST_TEST_LIBPNG
#include <png.h>
#endif
#include <spng.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "kst/png/png_write.h"
#include "png_test_file.h"
#include "portable.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kst::test {
namespace {

namespace fs = std::filesystem;

// Releases with std::free because the buffers here come either from pngLoadMemory or from
// std::calloc in headerOnly. A Buffer can hold null when a decode is refused, and unique_ptr does
// not call the deleter then.
struct BufferFree {
    void operator()(ImageBuffer* buffer) const { std::free(buffer); }
};
using Buffer = std::unique_ptr<ImageBuffer, BufferFree>;

// Takes ownership of the decoder's block. A refused file gives a null Buffer, so callers test it
// before reading pixels.
Buffer decodeBuffer(const Bytes& file) {
    return Buffer(static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER)));
}

// The buffer's pixels as R, G, B, A bytes, top row first; alpha 255 when it is not kept.
Bytes expectedRgba(const ImageBuffer& buffer, PngChannels channels) {
    Bytes rgba;
    for (int32_t y = 0; y < buffer.height; ++y) {
        for (int32_t x = 0; x < buffer.width; ++x) {
            // A pixel's bytes lie in memory as B, G, R, A, so indexes 2, 1, 0 put them in R, G, B
            // order: 30 20 10 FF (hex) becomes 10 20 30 FF. Going through row(y) leaves the
            // placing of rows to the buffer.
            const uint8_t* p = buffer.row(y) + x * 4;
            rgba.insert(rgba.end(), {p[2], p[1], p[0], channels == PNG_WRITE_RGBA ? p[3] : uint8_t{255}});
        }
    }
    return rgba;
}

#ifdef KST_TEST_LIBPNG
// Reads through libpng's simplified API, which needs the version set and the rest of the struct
// zeroed before the first call. The format is chosen between the two calls, as PNG_IMAGE_SIZE
// depends on it. A failure gives empty bytes, which cannot equal the expected pixels of a real
// picture.
Bytes rgbaFromLibpng(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows, the layout expectedRgba builds.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    return rgba;
}
#endif

Bytes rgbaFromLibspng(const Bytes& file) {
    spng_ctx* context = spng_ctx_new(0);
    size_t size = 0;
    Bytes rgba;
    if (spng_set_png_buffer(context, file.data(), file.size()) == 0 &&
        spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
        rgba.resize(size);
        // A decode that fails part way clears the bytes, so half-filled pixels are never compared
        // and the caller sees the same empty result as for a bad header.
        if (spng_decode_image(context, rgba.data(), size, SPNG_FMT_RGBA8, 0) != 0) rgba.clear();
    }
    spng_ctx_free(context);
    return rgba;
}

Bytes rgbaFromEngine(const Bytes& file) {
    const Buffer buffer = decodeBuffer(file);
    // Alpha is taken from the decoded buffer even for files written without it, so the test also
    // checks that the engine fills in 255 for them.
    return buffer ? expectedRgba(*buffer, PNG_WRITE_RGBA) : Bytes{};
}

std::vector<fs::path> testPictures() {
    std::vector<fs::path> pictures;
    const fs::path folders[] = {fs::path(KST_TEST_DATA) / "png" / "pngsuite", fs::path(KST_TEST_DATA) / "png" / "regressions",
                                fs::path(KST_TEST_DATA) / ".." / ".." / "demo" / "images"};
    for (const fs::path& folder : folders) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    }
    // The directory iterator gives entries in no fixed order; sorting makes failures come in the
    // same order on each run.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

TEST(PngWrite, EveryTestPictureReadsBackAsTheSamePixelsInEveryDecoder) {
    int32_t written = 0;
    for (const fs::path& path : testPictures()) {
        const Buffer source = decodeBuffer(readBytes(path.string()));
        if (!source) continue;  // a picture made to be refused
        for (PngChannels channels : {PNG_WRITE_RGBA, PNG_WRITE_RGB}) {
            const Bytes png = encodePng(source.get(), channels);
            ASSERT_FALSE(png.empty()) << path << ": " << pngWriteFailureReason();
            EXPECT_STREQ(pngWriteFailureReason(), "");
            const Bytes expected = expectedRgba(*source, channels);
#ifdef KST_TEST_LIBPNG
            EXPECT_EQ(rgbaFromLibpng(png), expected) << path << " through libpng, " << channels << " channels";
#endif
            EXPECT_EQ(rgbaFromLibspng(png), expected) << path << " through libspng, " << channels << " channels";
            EXPECT_EQ(rgbaFromEngine(png), expected) << path << " through the engine, " << channels << " channels";
        }
        ++written;
    }
    // Pictures that do not decode are skipped above, so without this floor a decoder that refused
    // everything would let the test pass with nothing compared.
    EXPECT_GT(written, 160);
}

// The plain rule: each of the five filters computed byte by byte from its definition, the
// one with the least sum of |signed byte| kept, the lower type on a tie.
uint8_t predictor(int32_t type, int32_t left, int32_t up, int32_t upperLeft) {
    switch (type) {
        case 1: return static_cast<uint8_t>(left);
        case 2: return static_cast<uint8_t>(up);
        // The sum is taken in int, so it does not wrap at 256: left 200 and up 100 give 150, where
        // a byte sum would give 22.
        case 3: return static_cast<uint8_t>((left + up) / 2);
        case 4: {
            // The Paeth choice: the neighbour nearest to left + up - upperLeft, with ties going to
            // left, then up. With left 10, up 20 and upperLeft 12, p is 18 and the distances are
            // 8, 2 and 6, so up is chosen. p can be negative or above 255, hence the signed int.
            const int32_t p = left + up - upperLeft;
            const int32_t pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upperLeft);
            return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft);
        }
        default: return 0;
    }
}

// Takes unfiltered rows of length bytes each, with no filter byte, and returns them with one in
// front of each row, so the result grows by one byte a row. bpp is the distance in bytes to the
// same channel of the pixel on the left.
Bytes filteredByRule(const Bytes& rows, size_t length, int32_t bpp) {
    Bytes out;
    const Bytes zeros(length, 0);
    for (size_t start = 0; start < rows.size(); start += length) {
        const uint8_t* row = rows.data() + start;
        // The first row has nothing above it, and the format counts that missing row as zeros.
        const uint8_t* above = start == 0 ? zeros.data() : row - length;
        Bytes best;
        uint64_t bestSum = UINT64_MAX;
        for (int32_t type = 0; type <= 4; ++type) {
            Bytes candidate = {static_cast<uint8_t>(type)};
            uint64_t sum = 0;
            for (size_t i = 0; i < length; ++i) {
                const int32_t left = i >= size_t(bpp) ? row[i - bpp] : 0;
                const int32_t upperLeft = i >= size_t(bpp) ? above[i - bpp] : 0;
                // Predictions use the unfiltered neighbours, and the difference is kept modulo
                // 256: 5 less a prediction of 10 is stored as 251. Read as a signed byte that is
                // -5, so it adds 5 to the sum, not 251.
                const uint8_t byte = static_cast<uint8_t>(row[i] - predictor(type, left, above[i], upperLeft));
                candidate.push_back(byte);
                sum += std::abs(static_cast<int8_t>(byte));
            }
            // Strictly less keeps the lower type on a tie: in an all-zero first row every filter
            // sums to 0 and type 0 stays.
            if (sum < bestSum) {
                bestSum = sum;
                best = candidate;
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// The one IDAT's data of a file the writer made, inflated.
Bytes inflatedImageData(const Bytes& png, size_t expectedSize) {
    // The 8-byte signature and the 25-byte IHDR chunk (length 4, type 4, data 13, CRC 4) come
    // first, so the IDAT chunk must start at byte 33, with its type 4 bytes in and its data 8
    // bytes in.
    const size_t idat = 8 + 25;
    EXPECT_EQ(std::memcmp(png.data() + idat + 4, "IDAT", 4), 0);
    const uint32_t length = (uint32_t{png[idat]} << 24) | (uint32_t{png[idat + 1]} << 16) |
                            (uint32_t{png[idat + 2]} << 8) | png[idat + 3];
    Bytes data(expectedSize);
    // size goes in as the room available and comes back as the bytes inflated. A stream that is
    // too long makes uncompress fail; one that is too short is caught by the size check after it.
    uLongf size = expectedSize;
    EXPECT_EQ(uncompress(data.data(), &size, png.data() + idat + 8, length), Z_OK);
    EXPECT_EQ(size, expectedSize);
    return data;
}

TEST(PngWrite, EachRowGetsTheFilterWithTheLeastSumOfSignedBytes) {
    // Pictures whose rows favour different filters: flat, gradients across and down, noise.
    for (const char* name : {"demo/images/background1.png", "demo/images/button.png", "demo/images/cursor.png",
                             "tests/data/png/pngsuite/basn6a08.png", "tests/data/png/pngsuite/f04n2c08.png"}) {
        const Buffer source = decodeBuffer(readBytes((fs::path(KST_TEST_DATA) / ".." / ".." / name).string()));
        ASSERT_TRUE(source) << name;
        for (PngChannels channels : {PNG_WRITE_RGBA, PNG_WRITE_RGB}) {
            const Bytes rgba = expectedRgba(*source, PNG_WRITE_RGBA);
            Bytes rows;
            // The channel constant doubles as the number of bytes a pixel takes, so for RGB this
            // copies the first three of every four bytes and drops alpha.
            for (size_t i = 0; i < rgba.size(); i += 4) rows.insert(rows.end(), &rgba[i], &rgba[i] + channels);
            const size_t length = static_cast<size_t>(source->width) * channels;
            const Bytes expected = filteredByRule(rows, length, channels);
            EXPECT_EQ(inflatedImageData(encodePng(source.get(), channels), expected.size()), expected)
                << name << ", " << channels << " channels";
        }
    }
}

// Makes a header with any size claimed but only 64 bytes behind it. Use it only for images that
// must be refused before their pixels are read.
Buffer headerOnly(int32_t width, int32_t height, int32_t bytesPerPixel) {
    Buffer buffer(static_cast<ImageBuffer*>(std::calloc(1, sizeof(ImageBuffer) + 64)));
    *buffer = ImageBuffer{IMAGE_BUFFER_MARKER, bytesPerPixel, width, height, width * bytesPerPixel, {}};
    return buffer;
}

TEST(PngWrite, ImagesThatCannotBeWrittenAreRefusedWithAReason) {
    struct Case {
        const char* what;
        int32_t width, height, bytesPerPixel;
        const char* reason;
    };
    // In the last case neither the width nor the 160,000-byte row is too much by itself; 40,000
    // such rows come to 6.4 GB.
    const Case cases[] = {
        {"no width", 0, 4, 4, "the image has no pixels"},
        {"no height", 4, 0, 4, "the image has no pixels"},
        {"16-bit pixels", 4, 4, 2, "only 32-bit images can be written"},
        {"a side over the decoder's limit", PNG_MAX_DIMENSION + 1, 1, 4, "the image is too large to write"},
        {"rows over 2 GiB", 40000, 40000, 4, "the image is too large to write"},
    };
    for (const Case& c : cases) {
        const Buffer buffer = headerOnly(c.width, c.height, c.bytesPerPixel);
        EXPECT_TRUE(encodePng(buffer.get()).empty()) << c.what;
        EXPECT_STREQ(pngWriteFailureReason(), c.reason) << c.what;
    }
    EXPECT_TRUE(encodePng(nullptr).empty());
    EXPECT_STREQ(pngWriteFailureReason(), "the image has no pixels");
}

class PngSave : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder;
        // clearing it first removes what an earlier run with the same id left.
        folder = fs::temp_directory_path() / ("kst-png-save-" + std::to_string(kst_test::processId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        picture = decodeBuffer(readBytes((fs::path(KST_TEST_DATA) / "png" / "pngsuite" / "basn6a08.png").string()));
        ASSERT_TRUE(picture);
    }
    void TearDown() override {
        // The read-only test takes away the right to write, and without it the files inside could
        // not be removed.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    // What the folder holds besides the given name: a failed or finished write leaves nothing.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path folder;
    Buffer picture;
};

TEST_F(PngSave, AWrittenFileReadsBackAndNoTemporaryFileStays) {
    const fs::path path = folder / "shot.png";
    ASSERT_EQ(savePng(picture.get(), path.string().c_str()), -1) << pngWriteFailureReason();
    EXPECT_STREQ(pngWriteFailureReason(), "");
    EXPECT_EQ(rgbaFromEngine(readBytes(path.string())), expectedRgba(*picture, PNG_WRITE_RGBA));
    // savePng returns -1 for success and 0 for refusal. The list covers the whole folder, so
    // equality shows both that the file is there and that nothing else is.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"shot.png"});
}

TEST_F(PngSave, AnImageWithoutPixelsLeavesTheOldFileAsItWas) {
    const fs::path path = folder / "shot.png";
    // A good save comes first, so that the refused one has an old file it could damage.
    ASSERT_EQ(savePng(picture.get(), path.string().c_str()), -1);
    const Bytes before = readBytes(path.string());
    const Buffer empty = headerOnly(0, 0, 4);
    EXPECT_EQ(savePng(empty.get(), path.string().c_str()), 0);
    EXPECT_STREQ(pngWriteFailureReason(), "the image has no pixels");
    EXPECT_EQ(readBytes(path.string()), before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{"shot.png"});
}

TEST_F(PngSave, PathsThatCannotBeWrittenAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"no path", "", "no path given"},
        {"a folder", folder.string(), "the path is a folder"},
        {"a missing folder", (folder / "missing" / "shot.png").string(),
         "file cannot be created: No such file or directory"},
#ifndef _WIN32
        {"a full disk", "/dev/full", "the disk is full: No space left on device"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(savePng(picture.get(), c.path.c_str()), 0) << c.what;
        EXPECT_STREQ(pngWriteFailureReason(), c.reason) << c.what;
    }
    EXPECT_EQ(savePng(picture.get(), nullptr), 0);
    EXPECT_STREQ(pngWriteFailureReason(), "no path given");
    EXPECT_TRUE(leftovers().empty());
#ifndef _WIN32
    // A writer that renamed a finished temporary file over the path would, when run as root, turn
    // the device into a regular file.
    struct stat full {};
    ASSERT_EQ(::stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode)) << "/dev/full was written in place, never replaced";
#endif
}

TEST_F(PngSave, AReadOnlyFolderIsRefusedWithTheSystemsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "folder permissions are POSIX's";
#else
    // The owner may still list and enter the folder but not create a file in it; other users get
    // no access at all.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into any folder; the check runs as another user for the moment.
    const bool wasRoot = ::geteuid() == 0;
    if (wasRoot) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    const int32_t saved = savePng(picture.get(), (folder / "shot.png").string().c_str());
    // The reason is copied and the user restored before anything is checked: a failed check in
    // between could leave the process as the other user, who cannot list this folder for
    // leftovers().
    const std::string reason = pngWriteFailureReason();
    if (wasRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(reason, "file cannot be created: Permission denied");
    EXPECT_TRUE(leftovers().empty());
#endif
}

}  // namespace
}  // namespace kst::test
