// Prints, for each PNG file named, what libdeflate and zlib make of it: the CRC-32 of the whole
// file by both and of every chunk by libdeflate, the length and CRC-32 of the image data as
// zlib inflates them in pieces, and libdeflate's verdict on them with the length and CRC-32 of
// what it inflates in one call. Built once against the system's libraries and once against the
// web build's, the two outputs must match line for line.

#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t bigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The IDAT chunks' data in file order, and each chunk's CRC-32.
std::vector<uint8_t> imageData(const std::vector<uint8_t>& file, std::vector<uint32_t>& chunkCrcs) {
    std::vector<uint8_t> data;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = bigEndian(&file[at]);
        if (length > file.size() - at - 12) break;
        chunkCrcs.push_back(libdeflate_crc32(0, &file[at + 4], length + 4));
        if (bigEndian(&file[at + 4]) == 0x49444154u) data.insert(data.end(), &file[at + 8], &file[at + 8] + length);
        at += 12 + length;
    }
    return data;
}

// Inflates the whole stream with zlib; the length is what came out before the end or the first
// error, with the error code after it.
size_t printZlibInflated(const std::vector<uint8_t>& compressed) {
    z_stream stream{};
    std::vector<uint8_t> out(1 << 16);
    uLong crc = crc32(0, nullptr, 0);
    uint64_t total = 0;
    int result = inflateInit(&stream);
    stream.next_in = const_cast<uint8_t*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    while (result == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = out.size() - stream.avail_out;
        crc = crc32(crc, out.data(), static_cast<uInt>(produced));
        total += produced;
        if (result == Z_BUF_ERROR && produced > 0) result = Z_OK;
    }
    inflateEnd(&stream);
    std::printf(" zlib %llu %08lx %d", static_cast<unsigned long long>(total), crc, result);
    return total;
}

// The same stream inflated by libdeflate in one call into a buffer of zlib's length.
void printLibdeflateInflated(const std::vector<uint8_t>& compressed, size_t length) {
    std::vector<uint8_t> out(length);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    size_t produced = 0;
    const int result = libdeflate_zlib_decompress(decompressor, compressed.data(), compressed.size(), out.data(),
                                                  out.size(), &produced);
    libdeflate_free_decompressor(decompressor);
    std::printf(" libdeflate %d %zu %08x", result, produced, libdeflate_crc32(0, out.data(), produced));
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        std::vector<uint32_t> chunkCrcs;
        const std::vector<uint8_t> data = imageData(file, chunkCrcs);
        std::printf("%s file %08lx %08x chunks", argv[i], crc32(0, file.data(), static_cast<uInt>(file.size())),
                    libdeflate_crc32(0, file.data(), file.size()));
        for (uint32_t crc : chunkCrcs) std::printf(" %08x", crc);
        printLibdeflateInflated(data, printZlibInflated(data));
        std::printf("\n");
    }
    return 0;
}
