#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace kst {

namespace {

// Only a regular file has a length to read. A directory opens for reading and reports a
// length near 2^63; a pipe or a device has none, and opening a pipe would wait for a writer.
int32_t refusalOf(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return errno ? errno : -1;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    return S_ISREG(status.st_mode) ? 0 : EINVAL;
}

}  // namespace

int32_t openFile(const char* path, PlatformFile& file) {
    file.handle = nullptr;
    if (!path) return EINVAL;
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno ? errno : -1;
    if (const int32_t refusal = refusalOf(descriptor)) {
        close(descriptor);
        return refusal;
    }
    file.handle = fdopen(descriptor, "rb");
    if (file.handle) return 0;
    const int32_t error = errno ? errno : -1;
    close(descriptor);
    return error;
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
