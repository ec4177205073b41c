#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace kst {

int32_t openFile(const char* path, PlatformFile& file) {
    file.handle = path ? std::fopen(path, "rb") : nullptr;
    if (file.handle) return 0;
    return errno ? errno : -1;
}

int64_t fileLength(PlatformFile& file) {
    if (!file.handle) return -1;
    long here = std::ftell(file.handle);
    if (here < 0 || std::fseek(file.handle, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file.handle);
    std::fseek(file.handle, here, SEEK_SET);
    return length;
}

int64_t readFile(PlatformFile& file, void* buffer, int64_t count) {
    if (!file.handle || count <= 0) return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file.handle));
}

void closeFile(PlatformFile& file) {
    if (file.handle) std::fclose(file.handle);
    file.handle = nullptr;
}

}  // namespace kst
