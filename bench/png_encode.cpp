// Encoding 640 × 480 RGBA pictures to PNG: the engine's encodePng, libpng with its default
// settings (its adaptive filter choice and zlib level 6) and libspng with its defaults. Each
// encoder gets its own copy of the same pixels in the layout it takes (0xAARRGGBB words for
// the engine, R, G, B, A bytes for the others). After the runs the program prints each
// encoder's time and the bytes it wrote for the four pictures, and the engine's ratios.

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kst/png/png.h"
#include "kst/png/png_write.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Picture {
    kst::ImageBuffer* buffer = nullptr;  // the engine's input
    Bytes rgba;                          // the peers' input, top row first
    int32_t width = 0;
    int32_t height = 0;
};

Picture loadPicture(const std::filesystem::path& path) {
    Picture picture;
    picture.buffer = static_cast<kst::ImageBuffer*>(kst::pngLoadFile(path.c_str(), kst::PNG_TARGET_IMAGE_BUFFER));
    if (!picture.buffer) std::abort();
    picture.width = picture.buffer->width;
    picture.height = picture.buffer->height;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* pixel = picture.buffer->row(y);
        for (int32_t x = 0; x < picture.width; ++x, pixel += 4)
            picture.rgba.insert(picture.rgba.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
    }
    return picture;
}

size_t encodeKestrune(const Picture& picture) { return kst::encodePng(picture.buffer).size(); }

void appendToBytes(png_structp writer, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + length);
}

// libpng reports failures by jumping back into this function, so nothing in it has a destructor.
size_t encodeLibpng(const Picture& picture) {
    static Bytes out;
    out.clear();
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    if (setjmp(png_jmpbuf(writer))) std::abort();
    png_set_write_fn(writer, &out, appendToBytes, nullptr);
    png_set_IHDR(writer, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    for (int32_t y = 0; y < picture.height; ++y)
        png_write_row(writer, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return out.size();
}

size_t encodeLibspng(const Picture& picture) {
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(picture.width);
    header.height = static_cast<uint32_t>(picture.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context, &header);
    if (spng_encode_image(context, picture.rgba.data(), picture.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        std::abort();
    size_t size = 0;
    int error = 0;
    void* png = spng_get_png_buffer(context, &size, &error);
    std::free(png);
    spng_ctx_free(context);
    return size;
}

struct Encoder {
    const char* name;
    size_t (*encode)(const Picture&);
};
constexpr Encoder ENCODERS[] = {{"kestrune", encodeKestrune}, {"libpng", encodeLibpng}, {"libspng", encodeLibspng}};

// Keeps the fastest repetition of each benchmark (its min statistic), in seconds per iteration.
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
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

size_t totalSize(const Encoder& encoder, const std::vector<Picture>& pictures) {
    size_t total = 0;
    for (const Picture& picture : pictures) total += encoder.encode(picture);
    return total;
}

void printSummary(const Summary& summary, const std::vector<Picture>& pictures) {
    const double ours = summary.seconds("encode/kestrune");
    const size_t oursSize = totalSize(ENCODERS[0], pictures);
    std::printf("\n%-9s %9s %10s | %10s %10s\n", "encoder", "ms", "bytes", "time/ours", "size/ours");
    for (const Encoder& encoder : ENCODERS) {
        const double seconds = summary.seconds(std::string("encode/") + encoder.name);
        const size_t size = totalSize(encoder, pictures);
        std::printf("%-9s %9.3f %10zu | %9.2fx %9.3fx\n", encoder.name, 1e3 * seconds, size, seconds / ours,
                    static_cast<double>(size) / oursSize);
    }
    std::printf("goal: time/ours > 1 for libpng and libspng; size/ours >= 1/1.1 for libpng\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Picture> pictures;
    for (int i = 1; i <= 4; ++i)
        pictures.push_back(loadPicture(std::filesystem::path(KST_BENCH_DATA) / "png" / ("rgba" + std::to_string(i) + ".png")));
    for (const Encoder& encoder : ENCODERS) {
        benchmark::RegisterBenchmark((std::string("encode/") + encoder.name).c_str(),
                                     [&pictures, encoder](benchmark::State& state) {
                                         for (auto _ : state) {
                                             for (const Picture& picture : pictures)
                                                 benchmark::DoNotOptimize(encoder.encode(picture));
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
    // Repeated and interleaved at random on a shared machine; each figure is the fastest
    // repetition. Flags given on the command line come later and win.
    std::vector<char*> arguments(argv, argv + argc);
    std::string defaults[] = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=8",
                              "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"};
    for (size_t i = 0; i < std::size(defaults); ++i) arguments.insert(arguments.begin() + 1 + i, defaults[i].data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    printSummary(summary, pictures);
    for (Picture& picture : pictures) std::free(picture.buffer);
    benchmark::Shutdown();
    return 0;
}
