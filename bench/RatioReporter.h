// A console reporter that keeps the time per iteration of every run, so a
// benchmark's main can print speed-ups of one run against another.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints the time of other over the time of ours (above 1: ours is faster).
    void PrintRatio(const std::string& label, const std::string& ours, const std::string& other) const
    {
        auto a = times.find(ours), b = times.find(other);
        if (a == times.end() || b == times.end() || a->second <= 0)
            return;
        std::printf("  %-34s %6.2fx\n", label.c_str(), b->second / a->second);
    }
    std::map<std::string, double> times;
};
