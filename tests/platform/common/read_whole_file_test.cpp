/*
 * Writes real files into the test's temporary directory, reads them back through readWholeFile and
 * checks the three things a caller sees: the pointer, the size and the text from
 * readWholeFileFailure. A successful read gives a block that the caller releases with std::free,
 * and an empty reason; a failed one gives null, size 0 and a reason in words. The last test also
 * calls openFile directly, to hold its error number beside the text that readWholeFile makes of
 * it. The tests remove their files at the end, since the names are fixed and the next run uses
 * them again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/common/read_whole_file.h"
#include "platform/platform.h"
#include "portable.h"

namespace kst {
namespace {

// Binary mode matters on Windows, where text mode would turn \n into \r\n and the bytes read back
// would no longer match. Returns the full path, which the caller needs for reading and for
// removing the file.
std::string writeTemporaryFile(const char* name, const std::string& contents) {
    const std::string path = testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
    return path;
}

TEST(ReadWholeFile, ReadsEveryByte) {
    // The length is given because of the zero byte after "binary": built from the bare literal,
    // the string would end after 6 bytes instead of 16.
    const std::string contents("binary\0\x89\r\n\x1a data", 16);
    const std::string path = writeTemporaryFile("kst_read_whole_file.bin", contents);
    // Starts at −1, a value no read should leave behind, so that the check below proves the call
    // set it.
    int64_t size = -1;
    uint8_t* bytes = readWholeFile(path.c_str(), size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_STREQ(readWholeFileFailure(), "");
    EXPECT_EQ(size, 16);
    EXPECT_EQ(std::memcmp(bytes, contents.data(), contents.size()), 0);
    std::free(bytes);
    std::remove(path.c_str());
}

TEST(ReadWholeFile, FailsWithSizeZeroAndSaysWhy) {
    const std::string empty = writeTemporaryFile("kst_read_whole_file_empty.bin", "");
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{nullptr, "file cannot be read: no path"},
                          Case{"/nonexistent/kst/file.png", "file cannot be read: No such file or directory"},
                          Case{empty.c_str(), "file cannot be read: empty file"}}) {
        int64_t size = -1;
        EXPECT_EQ(readWholeFile(c.path, size), nullptr) << (c.path ? c.path : "null");
        EXPECT_EQ(size, 0);
        EXPECT_STREQ(readWholeFileFailure(), c.reason);
    }
    std::remove(empty.c_str());
}

// A reason handed out is still readable after later reads, failed or not.
TEST(ReadWholeFile, AReasonStaysValidAfterLaterReads) {
    int64_t size = 0;
    EXPECT_EQ(readWholeFile("/nonexistent/kst/first.png", size), nullptr);
    const char* first = readWholeFileFailure();
    // Fails with a different text ("no path"), and the read after it succeeds, so a single buffer
    // reused for the reasons would no longer hold the first one.
    EXPECT_EQ(readWholeFile(nullptr, size), nullptr);
    const std::string path = writeTemporaryFile("kst_read_whole_file_later.bin", "x");
    std::free(readWholeFile(path.c_str(), size));
    std::remove(path.c_str());
    EXPECT_STREQ(first, "file cannot be read: No such file or directory");
}

// Paths are UTF-8 on every platform: a name outside ASCII (and outside any ANSI code page)
// is found, and its bytes read as they are.
TEST(ReadWholeFile, ReadsAFileWhoseNameIsOutsideAscii) {
    const std::u8string name = u8"kst_Jos\u00e9_\u6f22\u5b57.bin";
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    const std::string contents("PNG\r\n\x1a\n", 7);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is read.
    std::ofstream(path, std::ios::binary) << contents;
    // Copies the UTF-8 bytes of the name one by one into a plain string, the form readWholeFile
    // takes, while the file itself was made through std::filesystem, which converts the name for
    // the platform.
    const std::string utf8Path = testing::TempDir() + std::string(name.begin(), name.end());
    int64_t size = -1;
    uint8_t* bytes = readWholeFile(utf8Path.c_str(), size);
    ASSERT_NE(bytes, nullptr) << readWholeFileFailure();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(size)), contents);
    std::free(bytes);
    std::filesystem::remove(path);
}

// Only regular files are read: a directory named like a picture once asked for a 2^63-byte
// block, and a pipe would block the open until a writer came. A folder reads as a folder on
// every platform, with or without a separator after its name.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFile) {
    const std::string directory = testing::TempDir() + "kst_directory.png";
    // A run that stopped early may have left the directory behind, and create_directory returns
    // false for one that exists. The pipe below is removed first for the same reason: mkfifo fails
    // on a name already taken.
    std::filesystem::remove_all(directory);
    ASSERT_TRUE(std::filesystem::create_directory(directory));
    struct Case {
        std::string path;
        int32_t error;
        const char* reason;
    };
    std::vector<Case> cases{{directory, EISDIR, "file cannot be read: Is a directory"},
                            {directory + "/", EISDIR, "file cannot be read: Is a directory"},
                            {kst_test::NULL_DEVICE, EINVAL, "file cannot be read: not a regular file"}};
#ifndef _WIN32
    const std::string pipe = testing::TempDir() + "kst_pipe.png";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    cases.push_back({pipe, EINVAL, "file cannot be read: not a regular file"});
#endif
    for (const Case& c : cases) {
        // Both layers are held to the same case: openFile returns the error number and leaves the
        // handle null, and readWholeFile reports that refusal as size 0 and a text.
        PlatformFile file;
        EXPECT_EQ(openFile(c.path.c_str(), file), c.error) << c.path;
        EXPECT_EQ(file.handle, nullptr) << c.path;
        int64_t size = -1;
        EXPECT_EQ(readWholeFile(c.path.c_str(), size), nullptr) << c.path;
        EXPECT_EQ(size, 0) << c.path;
        EXPECT_STREQ(readWholeFileFailure(), c.reason) << c.path;
    }
    std::filesystem::remove_all(directory);
#ifndef _WIN32
    std::filesystem::remove(pipe);
#endif
}

}  // namespace
}  // namespace kst
