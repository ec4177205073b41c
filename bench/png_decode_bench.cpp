// Decoding whole sets of PNG files: the engine's decoder, libpng's simplified API (to BGRA,
// the engine's pixel order), libspng (RGBA8 with tRNS), stb_image (4 channels), and the same
// files' image data inflated alone by zlib's uncompress and by libdeflate, the floors any
// decoder stands on. Sets: four 640 × 480 RGBA pictures, four RGB ones, and the whole
// conformance suite. After the runs the program prints each set's times and the engine
// decoder's ratios to each peer. Also timed: the CRC-32 of every file of the three sets, by
// zlib's crc32 and by libdeflate_crc32 (a decoder computes one over each chunk).

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>
#include <spng.h>
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kst/png/png.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Everything the timed functions need from one file, prepared before any timing so that neither
// disk access nor chunk parsing counts towards the inflate figures.
struct PngFile {
    Bytes bytes;
    Bytes imageData;        // the IDAT contents, concatenated
    size_t inflatedSize = 0;
};

Bytes readBytes(const std::filesystem::path& path) {
    Bytes bytes(std::filesystem::file_size(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // A short or failed read ends the program, since figures over incomplete files would mean
    // nothing.
    if (!file || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return bytes;
}

// PNG stores its integers with the most significant byte first: 00 00 00 0D is 13. Widening each
// byte to unsigned before the shift keeps a high first byte from overflowing a signed int.
uint32_t bigEndian(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

PngFile loadFile(const std::filesystem::path& path) {
    PngFile file{readBytes(path), {}, 0};
    // The chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data
    // and 4 of CRC, so an IHDR of 13 data bytes at position 8 puts the next chunk at 8 + 12 + 13 =
    // 33.
    for (size_t position = 8; position + 12 <= file.bytes.size();) {
        const uint32_t length = bigEndian(&file.bytes[position]);
        // One zlib stream may be split over several IDAT chunks at any byte, so the pieces have to
        // be joined in file order before they can be inflated.
        if (std::memcmp(&file.bytes[position + 4], "IDAT", 4) == 0) {
            file.imageData.insert(file.imageData.end(), &file.bytes[position + 8], &file.bytes[position + 8 + length]);
        }
        position += 12 + size_t{length};
    }
    // The inflated size, found once so that the timed uncompress gets a buffer of that size.
    z_stream stream{};
    // The output is thrown away: each round overwrites the same 64 KiB, and only the stream's
    // running total is kept.
    Bytes scratch(1 << 16);
    inflateInit(&stream);
    stream.next_in = file.imageData.data();
    stream.avail_in = static_cast<uInt>(file.imageData.size());
    int result = Z_OK;
    // inflate returns Z_OK as long as it makes progress. Damaged or truncated data ends the loop
    // with another code than Z_STREAM_END, and the program aborts.
    while (result == Z_OK) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        result = inflate(&stream, Z_NO_FLUSH);
    }
    if (result != Z_STREAM_END) std::abort();
    file.inflatedSize = stream.total_out;
    inflateEnd(&stream);
    return file;
}

std::vector<PngFile> loadSet(const std::filesystem::path& directory, const std::string& prefix) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // In the conformance suite, names starting with x mark deliberately corrupt files, on
        // which the decoders here would abort. An empty prefix matches every name.
        if (entry.path().extension() == ".png" && name.rfind(prefix, 0) == 0 && name[0] != 'x') {
            paths.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives every run the same sequence of files.
    std::sort(paths.begin(), paths.end());
    std::vector<PngFile> files;
    for (const auto& path : paths) files.push_back(loadFile(path));
    return files;
}

// The block belongs to the caller and is released with free. Like the functions below, this one
// allocates and frees its output within the timed call, so memory management counts for each of
// them.
void decodeOurs(const PngFile& file) {
    void* block = kst::pngLoadMemory(file.bytes.data(), file.bytes.size(), kst::PNG_TARGET_IMAGE_BUFFER);
    if (!block) std::abort();
    benchmark::DoNotOptimize(block);
    std::free(block);
}

void decodeLibpng(const PngFile& file) {
    png_image image{};
    // The simplified API needs the version set before the header is read. The output format is
    // chosen between the two calls, because PNG_IMAGE_SIZE takes the dimensions from the header
    // and the bytes per pixel from the format.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.bytes.data(), file.bytes.size())) std::abort();
    image.format = PNG_FORMAT_BGRA;
    void* pixels = std::malloc(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which is the layout the buffer size was
    // computed for.
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) std::abort();
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
}

void decodeSpng(const PngFile& file) {
    spng_ctx* context = spng_ctx_new(0);
    size_t size = 0;
    spng_set_png_buffer(context, file.bytes.data(), file.bytes.size());
    // The libspng calls return 0 on success, so any other value aborts. The buffer must be set
    // first, as the size comes from the header in it.
    if (spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size)) std::abort();
    void* pixels = std::malloc(size);
    if (spng_decode_image(context, pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) std::abort();
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
    spng_ctx_free(context);
}

void inflateOnly(const PngFile& file) {
    void* out = std::malloc(file.inflatedSize);
    // Goes in as the capacity of the buffer and comes back as the number of bytes written.
    uLongf size = file.inflatedSize;
    if (uncompress(static_cast<Bytef*>(out), &size, file.imageData.data(), file.imageData.size()) != Z_OK) std::abort();
    benchmark::DoNotOptimize(out);
    std::free(out);
}

void decodeStb(const PngFile& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file has; channels receives
    // the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(file.bytes.data(), static_cast<int>(file.bytes.size()), &width, &height,
                                            &channels, 4);
    if (!pixels) std::abort();
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
}

void libdeflateOnly(const PngFile& file) {
    void* out = std::malloc(file.inflatedSize);
    // A new decompressor for each file puts its setup into the time, as uncompress also sets up
    // its state on every call.
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    // With a null pointer for the actual size, libdeflate succeeds only if the output fills the
    // buffer exactly, so inflatedSize has to be exact and not merely large enough.
    if (libdeflate_zlib_decompress(decompressor, file.imageData.data(), file.imageData.size(), out, file.inflatedSize,
                                   nullptr) != LIBDEFLATE_SUCCESS) {
        std::abort();
    }
    libdeflate_free_decompressor(decompressor);
    benchmark::DoNotOptimize(out);
    std::free(out);
}

struct Decoder {
    const char* name;
    void (*decode)(const PngFile&);
};
// The names form the second half of each benchmark's name, as in "rgba/libpng", and printSummary
// looks the times up by the same strings.
constexpr Decoder DECODERS[] = {
    {"kestrune", decodeOurs},           {"libpng", decodeLibpng},      {"libspng", decodeSpng},
    {"stb_image", decodeStb},           {"zlib-inflate", inflateOnly}, {"libdeflate-inflate", libdeflateOnly}};

struct CrcFunction {
    const char* name;
    uint32_t (*crc)(const Bytes&);
};
// Lambdas without captures convert to the plain function pointers of the struct. Both libraries
// take 0 as the starting value of a new CRC.
constexpr CrcFunction CRC_FUNCTIONS[] = {
    {"crc/zlib", [](const Bytes& bytes) { return static_cast<uint32_t>(crc32(0, bytes.data(), bytes.size())); }},
    {"crc/libdeflate", [](const Bytes& bytes) { return libdeflate_crc32(0, bytes.data(), bytes.size()); }}};

struct Set {
    const char* name;
    std::vector<PngFile> files;
};

// Keeps the fastest repetition of each benchmark (its min statistic), in seconds per iteration.
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Plain repetitions may pass, since the minimum is kept anyway. Of the aggregates only
            // "min" may, because a standard deviation or a coefficient of variation would be taken
            // for a very short time.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
            // These benchmarks report in milliseconds, with a multiplier of 1000, so 5 ms becomes
            // 0.005.
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [it, added] = best.emplace(run.run_name.function_name, seconds);
            if (!added) it->second = std::min(it->second, seconds);
        }
    }
    double seconds(const std::string& name) const {
        auto it = best.find(name);
        return it == best.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> best;
};

// Times in ms, then how many times faster the engine is than each decoder, and how many times
// slower than each inflate alone.
void printSummary(const Summary& summary, const std::vector<Set>& sets) {
    std::printf("\n%-6s %9s %9s %9s %9s %9s %9s | %11s %11s %11s %11s %11s\n", "set", "ours ms", "libpng", "libspng",
                "stb_image", "zlib", "libdeflate", "libpng/ours", "spng/ours", "stb/ours", "ours/zlib", "ours/ldefl");
    for (const Set& set : sets) {
        auto ms = [&](const char* decoder) { return 1e3 * summary.seconds(std::string(set.name) + "/" + decoder); };
        const double ours = ms("kestrune"), libpng = ms("libpng"), spng = ms("libspng"), stb = ms("stb_image");
        const double zlib = ms("zlib-inflate"), libdeflate = ms("libdeflate-inflate");
        // The ratios run both ways: libpng at 40 ms against 10 ms for the engine prints 4.00x,
        // where higher is better, while 10 ms against 8 ms for an inflate prints 1.25x, where
        // lower is better.
        std::printf("%-6s %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f | %10.2fx %10.2fx %10.2fx %10.2fx %10.2fx\n", set.name, ours,
                    libpng, spng, stb, zlib, libdeflate, libpng / ours, spng / ours, stb / ours, ours / zlib,
                    ours / libdeflate);
    }
    std::printf("targets: libpng/ours >= 4 and ours/ldefl <= 1.5 on the pictures; libpng/ours >= 3 on the suite\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path pictures = std::filesystem::path(KST_BENCH_DATA) / "png";
    const std::filesystem::path suite = std::filesystem::path(KST_TEST_DATA) / "png" / "pngsuite";
    // The registered lambdas hold references into this vector, so it must outlive the run and must
    // not change after the registration.
    const std::vector<Set> sets = {
        {"rgba", loadSet(pictures, "rgba")}, {"rgb", loadSet(pictures, "rgb")}, {"suite", loadSet(suite, "")}};
    for (const Set& set : sets) {
        for (const Decoder& decoder : DECODERS) {
            const std::string name = std::string(set.name) + "/" + decoder.name;
            // One iteration decodes the whole set, so the times are per set and not per file. The
            // decoder is captured by value, the set by reference to avoid copying its files.
            benchmark::RegisterBenchmark(name.c_str(), [&set, decoder](benchmark::State& state) {
                for (auto _ : state) {
                    for (const PngFile& file : set.files) decoder.decode(file);
                }
            })
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        }
    }
    for (const CrcFunction& crc : CRC_FUNCTIONS) {
        benchmark::RegisterBenchmark(crc.name, [&sets, crc](benchmark::State& state) {
            for (auto _ : state) {
                for (const Set& set : sets) {
                    // Runs over each file's bytes as a whole, headers and signature included, and
                    // not chunk by chunk as a decoder would.
                    for (const PngFile& file : set.files) benchmark::DoNotOptimize(crc.crc(file.bytes));
                }
            }
        })
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
    // The machine is shared: runs are repeated and interleaved at random so that a busy moment
    // does not favour one decoder, and each figure is the fastest repetition. Flags given on
    // the command line come later and win.
    std::vector<char*> arguments(argv, argv + argc);
    std::string defaults[] = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=12",
                              "--benchmark_min_time=0.1", "--benchmark_report_aggregates_only=true"};
    // Inserted behind the program name and in front of the user's flags: "prog --x" becomes
    // "prog", the four defaults, "--x". The strings must stay alive while the library parses them,
    // since the vector holds only pointers.
    for (size_t i = 0; i < std::size(defaults); ++i) arguments.insert(arguments.begin() + 1 + i, defaults[i].data());
    int count = static_cast<int>(arguments.size());
    // Initialize takes the flags it knows out of the array and lowers the count, which is why both
    // are local copies.
    benchmark::Initialize(&count, arguments.data());
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    printSummary(summary, sets);
    // The CRC benchmarks belong to no set, so they are looked up by their bare names. A ratio
    // above 1 means that libdeflate is faster.
    const double zlibCrc = summary.seconds("crc/zlib"), libdeflateCrc = summary.seconds("crc/libdeflate");
    std::printf("CRC-32 of all files: zlib %.3f ms, libdeflate %.3f ms, zlib/libdeflate %.2fx\n", 1e3 * zlibCrc,
                1e3 * libdeflateCrc, zlibCrc / libdeflateCrc);
    benchmark::Shutdown();
    return 0;
}
