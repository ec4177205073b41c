#include "platform/common/read_whole_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "platform/platform.h"

namespace kst {

namespace {

thread_local const char* lastFailure = "";

// Notes why no block was read and gives none. Each distinct text is kept once for the
// thread's life, so a reason handed out stays valid.
uint8_t* refuse(const std::string& reason) {
    thread_local std::set<std::string> texts;
    lastFailure = texts.insert("file cannot be read: " + reason).first->c_str();
    return nullptr;
}

// openFile's refusal in words: EINVAL is its answer for anything but a regular file.
std::string openRefusal(int32_t error) {
    if (error == EINVAL) return "not a regular file";
    if (error > 0) return std::strerror(error);
    return "error " + std::to_string(error);
}

// The block of the opened file's `size` bytes, or null with the reason noted.
uint8_t* readOpenFile(PlatformFile& file, int64_t size) {
    if (size == 0) return refuse("empty file");
    if (size < 0) return refuse("no length");
    if (static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max()) return refuse("out of memory");
    auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    if (!bytes) return refuse("out of memory");
    if (readFile(file, bytes, size) != size) {
        std::free(bytes);
        return refuse("read cut short");
    }
    lastFailure = "";
    return bytes;
}

}  // namespace

uint8_t* readWholeFile(const char* path, int64_t& size) {
    size = 0;
    if (!path) return refuse("no path");
    PlatformFile file;
    if (const int32_t error = openFile(path, file)) return refuse(openRefusal(error));
    size = fileLength(file);
    uint8_t* bytes = readOpenFile(file, size);
    if (size < 0) size = 0;
    closeFile(file);
    return bytes;
}

const char* readWholeFileFailure() { return lastFailure; }

}  // namespace kst
