#pragma once
// The fastest repetition of every benchmark by its full name (function and arguments), in
// wall time: the machine is shared, so the least disturbed run says most, and a large
// frame's bands run on the worker threads, where the calling thread's processor time would
// not count them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class FastestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.error_occurred || !(run.run_type == Run::RT_Iteration || fastest)) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& args = run.run_name.args;
            auto [at, inserted] = best.emplace(run.run_name.function_name + (args.empty() ? "" : "/" + args), seconds);
            if (!inserted) at->second = std::min(at->second, seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds; 0 when the benchmark did not run.
    double seconds(const std::string& name) const {
        const auto at = best.find(name);
        return at == best.end() ? 0 : at->second;
    }

private:
    std::map<std::string, double> best;
};

// Seven repetitions in wall time, reported in milliseconds, with their fastest as "min".
inline void repeatedInWallTime(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(7)->MinTime(0.05)->DisplayAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", [](const std::vector<double>& values) {
            return *std::min_element(values.begin(), values.end());
        });
}
