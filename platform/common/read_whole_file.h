#pragma once

#include <cstdint>

namespace kst {

// Reads a whole binary file into one heap block (released with std::free). `size` is set to 0
// first, then to the file's length once known. Null for a null path, a file that cannot be
// opened (a directory, a pipe or a device among them), an empty file or a short read (the size
// then still holds the file's length).
uint8_t* readWholeFile(const char* path, int64_t& size);

// Why the last readWholeFile on this thread gave no block: "file cannot be read: " and the
// reason, in the system's words where it gave one ("No such file or directory", "Permission
// denied", "Is a directory") and else "no path", "not a regular file", "empty file", "read
// cut short" or "out of memory"; "" after a read that succeeded. The text stays valid for
// the thread's life, whatever is read later.
const char* readWholeFileFailure();

}  // namespace kst
