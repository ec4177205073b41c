#include "platform/common/read_whole_file.h"

#include <cstdlib>
#include <limits>

#include "platform/platform.h"

namespace kst {

uint8_t* readWholeFile(const char* path, int64_t& size) {
    size = 0;
    PlatformFile file;
    if (!path || openFile(path, file) != 0) return nullptr;
    size = fileLength(file);
    uint8_t* bytes = nullptr;
    if (size > 0 && static_cast<uint64_t>(size) <= std::numeric_limits<size_t>::max()) {
        bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
        if (bytes && readFile(file, bytes, size) != size) {
            std::free(bytes);
            bytes = nullptr;
        }
    }
    if (size < 0) size = 0;
    closeFile(file);
    return bytes;
}

}  // namespace kst
