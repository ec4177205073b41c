#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "kst/png/png_write.h"
#include "kst/png/write_failure.h"

namespace kst {

namespace {

namespace fs = std::filesystem;

int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

int32_t writeFailed(int error) {
    if (error == ENOSPC
#ifdef EDQUOT
        || error == EDQUOT
#endif
    )
        notePngWriteFailure("the disk is full", error);
    else
        notePngWriteFailure("file cannot be written", error);
    return 0;
}

// Writes all of `png` into the file at `path`, created or emptied: 0, or the error that
// stopped it (the flush at the end finds a full disk that buffered writes did not).
int writeFile(const char* path, const std::vector<uint8_t>& png, const char* failure, bool& opened) {
    errno = 0;
    std::FILE* file = std::fopen(path, "wb");
    opened = file != nullptr;
    if (!file) {
        notePngWriteFailure(failure, errno != 0 ? errno : EACCES);
        return -1;
    }
    int error = 0;
    if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0)
        error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    return error;
}

// A device or a pipe cannot be replaced by renaming, so it takes the bytes directly.
int32_t writeInPlace(const char* path, const std::vector<uint8_t>& png) {
    bool opened = false;
    const int error = writeFile(path, png, "file cannot be opened for writing", opened);
    if (!opened) return 0;
    return error != 0 ? writeFailed(error) : -1;
}

// Writes under a name of this process beside `path`, then renames it over `path`; on any
// failure the temporary file is removed and `path` keeps what it held.
int32_t writeByRename(const char* path, const std::vector<uint8_t>& png) {
    const std::string temporary = std::string(path) + ".writing-" + std::to_string(processId());
    bool opened = false;
    const int error = writeFile(temporary.c_str(), png, "file cannot be created", opened);
    if (!opened) return 0;
    std::error_code ignored;
    if (error != 0) {
        fs::remove(temporary, ignored);
        return writeFailed(error);
    }
    std::error_code renamed;
    fs::rename(temporary, path, renamed);  // replaces an existing file, on Windows too
    if (renamed) {
        fs::remove(temporary, ignored);
        notePngWriteFailure(("file cannot be put in place: " + renamed.message()).c_str());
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
    std::error_code error;
    const fs::file_status existing = fs::status(path, error);
    if (fs::is_directory(existing)) {
        notePngWriteFailure("the path is a folder");
        return 0;
    }
    const std::vector<uint8_t> png = encodePng(image, channels);
    if (png.empty()) return 0;
    const bool device = fs::exists(existing) && !fs::is_regular_file(existing);
    const int32_t saved = device ? writeInPlace(path, png) : writeByRename(path, png);
    if (saved) notePngWriteFailure("");
    return saved;
}

}  // namespace kst
