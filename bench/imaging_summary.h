#pragma once
// Collects the best time of every imaging benchmark so the program can print the
// comparisons the engine's speed targets are stated in.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class ImagingSummary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Processor seconds per iteration (the machine is shared, so wall time says less), the
    // fastest repetition; 0 when the benchmark did not run.
    double seconds(const std::string& name) const;
    const std::map<std::string, double>& all() const { return best; }

private:
    std::map<std::string, double> best;
};

// Repeats a benchmark and reports its fastest repetition beside the usual aggregates: the
// machine is shared, and the fastest run is the one least disturbed.
void repeated(benchmark::internal::Benchmark* benchmark);

// Prints milliseconds, Mpixels/s and the ratios against SDL and memcpy; `rowLoops` and
// `blendRows` say how putImage's loops and the blend modes were chosen at run time.
void printImagingSummary(const ImagingSummary& summary, const char* rowLoops, const char* blendRows);
