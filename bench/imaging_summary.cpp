/*
 * Gathers benchmark times while they are being reported and turns them into a table of speeds and
 * ratios. Benchmarks set up with repeated() produce a "min" statistic; ReportRuns picks it out,
 * converts it to seconds and keeps the smallest value under the benchmark's name. Once all runs
 * are over, printImagingSummary looks the times up by those names, so its strings must match the
 * registered ones exactly. A name without a time yields 0, which the print helpers take as a
 * reason to leave the line out.
 */
#include "imaging_summary.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double FRAME_PIXELS = 640.0 * 480.0;

void printTime(const char* label, double seconds, double pixels) {
    if (seconds <= 0) return;
    // For one frame in 0.001 s this prints 1.000 ms and 307.2 Mpixels/s.
    std::printf("  %-34s %9.3f ms %10.1f Mpixels/s\n", label, seconds * 1e3, pixels / seconds / 1e6);
}

// How many times faster `fast` is than `slow`.
void printRatio(const char* label, double slow, double fast, const char* target) {
    if (slow <= 0 || fast <= 0) return;
    std::printf("  %-52s %6.2f x   (%s)\n", label, slow / fast, target);
}

}  // namespace

void repeated(benchmark::internal::Benchmark* benchmark) {
    // Nine repetitions of at least 0.05 s each. The display shows only the statistics over them,
    // so the added "min" is what carries the fastest repetition to ReportRuns.
    benchmark->Repetitions(9)
        ->MinTime(0.05)
        ->DisplayAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& values) {
            return *std::min_element(values.begin(), values.end());
        });
}

void ImagingSummary::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // The other aggregates must stay out: a standard deviation is reported in the same fields
        // and, being far smaller than a real time, would win the minimum.
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        if (run.error_occurred || !(run.run_type == Run::RT_Iteration || fastest)) continue;
        // The reported time is per iteration in the run's own unit, and the multiplier is units
        // per second: 2,000,000 ns / 1e9 = 0.002 s.
        const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The function name leaves out the argument that Arg appends to the full name, so the
        // blend benchmarks are found without their mode number.
        const std::string& name = run.run_name.function_name;
        auto [at, inserted] = best.emplace(name, seconds);
        if (!inserted) at->second = std::min(at->second, seconds);
    }
    ConsoleReporter::ReportRuns(runs);
}

double ImagingSummary::seconds(const std::string& name) const {
    const auto at = best.find(name);
    return at == best.end() ? 0 : at->second;
}

void printImagingSummary(const ImagingSummary& s, const char* rowLoops, const char* blendRows) {
    std::printf("\nImaging summary: 640 x 480 blits, source alphas 0...255, processor time, best of the repetitions\n");
    std::printf("putImage row loops chosen at run time: %s\n\n", rowLoops);
    const char* blits[][2] = {
        {"memcpy", "memcpy of the same bytes"},
        {"SdlBlit/NONE", "SDL_BlitSurface NONE"},
        {"SdlBlit/BLEND", "SDL_BlitSurface BLEND"},
        {"SdlBlit/ADD", "SDL_BlitSurface ADD"},
        {"PutImage/PUT_COPY", "putImage PUT_COPY"},
        {"PutImage/PUT_ALPHA", "putImage PUT_ALPHA"},
        {"PutImage/PUT_ADD", "putImage PUT_ADD"},
        {"PutImage/PUT_BLEND", "putImage PUT_BLEND (k 128)"},
        {"AlphaRows/scalar", "PUT_ALPHA rows, scalar"},
        {"AlphaRows/SSE4.1", "PUT_ALPHA rows, SSE4.1"},
        {"AlphaRows/AVX2", "PUT_ALPHA rows, AVX2"},
    };
    for (const auto& [name, label] : blits) printTime(label, s.seconds(name), FRAME_PIXELS);
    printTime("zoom frame: 307,200 draws", s.seconds("ZoomFrame"), FRAME_PIXELS);

    std::printf("\nRatios\n");
    printRatio("PUT_ALPHA throughput / SDL BLEND", s.seconds("SdlBlit/BLEND"), s.seconds("PutImage/PUT_ALPHA"),
               "target >= 4");
    printRatio("PUT_ADD throughput / SDL ADD", s.seconds("SdlBlit/ADD"), s.seconds("PutImage/PUT_ADD"), "for reference");
    printRatio("PUT_COPY throughput / SDL NONE", s.seconds("SdlBlit/NONE"), s.seconds("PutImage/PUT_COPY"),
               "for reference");
    // The arguments are times in the opposite sense to the lines above: PUT_COPY is the dividend,
    // so 0.06 ms against 0.05 ms gives 1.20 and lower is better.
    printRatio("PUT_COPY time / memcpy time", s.seconds("PutImage/PUT_COPY"), s.seconds("memcpy"), "target <= 1.5");
    std::printf("  %-52s %6.3f ms   (target < 3 ms)\n", "zoom frame, 307,200 one-pixel-rectangle draws",
                s.seconds("ZoomFrame") * 1e3);

    std::printf("\nBlend functions, full-window draw (target > 150 Mpixels/s each): by mode id (%s),\n"
                "beside one blend-function call per pixel through BLEND_CUSTOM\n",
                blendRows);
    std::printf("  %-20s %9s %10s %20s %9s\n", "", "ms", "Mpixels/s", "per pixel Mpixels/s", "speed-up");
    double slowest = 0;
    std::string slowestName;
    int measured = 0, fastEnough = 0;
    // The map is sorted by name, so the modes come out alphabetically and not by id.
    for (const auto& [name, seconds] : s.all()) {
        if (name.rfind("BlendFunction/", 0) != 0) continue;
        // Cuts off "BlendFunction/", which is 14 characters long; the rest also names the
        // per-pixel partner.
        const std::string mode = name.substr(14);
        const double perPixel = s.seconds("BlendPerPixel/" + mode);
        std::printf("  %-20s %9.3f %10.1f %20.1f %8.2fx\n", mode.c_str(), seconds * 1e3,
                    FRAME_PIXELS / seconds / 1e6, perPixel > 0 ? FRAME_PIXELS / perPixel / 1e6 : 0.0,
                    perPixel / seconds);
        ++measured;
        // For 307,200 pixels this limit means a frame in less than 2.048 ms.
        if (FRAME_PIXELS / seconds > 150e6) ++fastEnough;
        if (seconds > slowest) slowest = seconds, slowestName = mode;
    }
    if (slowest > 0)
        std::printf("  %d of %d above 150 Mpixels/s; slowest: %s at %.1f Mpixels/s\n", fastEnough, measured,
                    slowestName.c_str(), FRAME_PIXELS / slowest / 1e6);
}
