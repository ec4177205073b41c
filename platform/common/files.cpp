#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "platform/platform.h"

// After the engine's headers: windows.h defines names such as DOUBLE_CLICK as macros.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kst {

namespace {

#ifdef _WIN32

// Paths are UTF-8 on every platform; Windows opens them through its UTF-16 calls, since the
// narrow ones read the ANSI code page and miss any name outside it.
std::wstring widePath(const char* path) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length);
    wide.pop_back();  // the terminator, counted in length
    return wide;
}

// The C runtime's stat refuses a folder named with a trailing separator ("C:\\games\\"), and
// opening a folder says "Permission denied": the folder is told apart first, by its
// attributes, so the reasons are those of every platform.
int32_t refusalOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;  // the open says why
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    return attributes & FILE_ATTRIBUTE_DEVICE ? EINVAL : 0;
}

// Binary (no CR LF translation, no end at byte 0x1A), not inherited by child processes ("N").
int32_t openForReading(const char* path, PlatformFile& file) {
    if (!*path) return ENOENT;  // as POSIX's open says of an empty path
    const std::wstring wide = widePath(path);
    if (wide.empty()) return EINVAL;  // not UTF-8
    if (const int32_t refusal = refusalOf(wide)) return refusal;
    file.handle = _wfopen(wide.c_str(), L"rbN");
    if (!file.handle) return errno ? errno : -1;
    // Only a regular file has a length to read (a console or a pipe has none).
    struct _stat64 status {};
    if (_fstat64(_fileno(file.handle), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG) return 0;
    std::fclose(file.handle);
    file.handle = nullptr;
    return EINVAL;
}

#else

// Only a regular file has a length to read. A directory opens for reading and reports a
// length near 2^63; a pipe or a device has none, and opening a pipe would wait for a writer.
int32_t refusalOf(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return errno ? errno : -1;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    return S_ISREG(status.st_mode) ? 0 : EINVAL;
}

int32_t openForReading(const char* path, PlatformFile& file) {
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

#endif

}  // namespace

int32_t openFile(const char* path, PlatformFile& file) {
    file.handle = nullptr;
    if (!path) return EINVAL;
    return openForReading(path, file);
}

int64_t fileLength(PlatformFile& file) {
    if (!file.handle) return -1;
#ifdef _WIN32
    // long is 32 bits on Windows.
    const int64_t here = _ftelli64(file.handle);
    if (here < 0 || _fseeki64(file.handle, 0, SEEK_END) != 0) return -1;
    const int64_t length = _ftelli64(file.handle);
    _fseeki64(file.handle, here, SEEK_SET);
#else
    const off_t here = ftello(file.handle);
    if (here < 0 || fseeko(file.handle, 0, SEEK_END) != 0) return -1;
    const off_t length = ftello(file.handle);
    fseeko(file.handle, here, SEEK_SET);
#endif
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
