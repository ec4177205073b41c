#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kst/png/png_write.h"
#include "kst/png/write_failure.h"

namespace kst {

namespace {

// Writes all of `bytes` to `fd`; 0, or the error that stopped it.
int writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(wrote);
    }
    return 0;
}

int32_t writeFailed(int error) {
    if (error == ENOSPC || error == EDQUOT)
        notePngWriteFailure("the disk is full", error);
    else
        notePngWriteFailure("file cannot be written", error);
    return 0;
}

// A device or a pipe cannot be replaced by renaming, so it takes the bytes directly.
int32_t writeInPlace(const char* path, const std::vector<uint8_t>& png) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        notePngWriteFailure("file cannot be opened for writing", errno);
        return 0;
    }
    const int error = writeAll(fd, png);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error != 0 || closed != 0) return writeFailed(error != 0 ? error : closed);
    return -1;
}

// Writes under a name of this process beside `path`, then renames it over `path`; on any
// failure the temporary file is removed and `path` keeps what it held.
int32_t writeByRename(const char* path, const std::vector<uint8_t>& png) {
    const std::string temporary = std::string(path) + ".writing-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        notePngWriteFailure("file cannot be created", errno);
        return 0;
    }
    int error = writeAll(fd, png);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return writeFailed(error);
    }
    if (::rename(temporary.c_str(), path) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        notePngWriteFailure("file cannot be put in place", error);
        return 0;
    }
    return -1;
}

}  // namespace

int32_t savePng(const ImageBuffer* image, const char* path, PngChannels channels) {
    if (!path || !*path) {
        notePngWriteFailure("no path given");
        return 0;
    }
    struct stat existing {};
    const bool exists = ::stat(path, &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        notePngWriteFailure("the path is a folder");
        return 0;
    }
    const std::vector<uint8_t> png = encodePng(image, channels);
    if (png.empty()) return 0;
    const int32_t saved = exists && !S_ISREG(existing.st_mode) ? writeInPlace(path, png) : writeByRename(path, png);
    if (saved) notePngWriteFailure("");
    return saved;
}

}  // namespace kst
