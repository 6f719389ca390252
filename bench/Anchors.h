#pragma once
// A benchmark main that prints, after the usual table, each measured cost beside its anchor (the
// same work done with the raw library) and the growth of each size sweep, so every run shows the
// ratios it is judged by. With repetitions (--benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true) the figures are the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct AnchorRegistry {
    // Family pairs: "BM_X/10" is compared with "BM_Y/10", "BM_X" with "BM_Y".
    std::vector<std::pair<std::string, std::string>> pairs;
    // Families whose first argument is a size.
    std::vector<std::string> sweeps;
};

inline AnchorRegistry& Registry() {
    static AnchorRegistry r;
    return r;
}

// Prints `subject` beside `anchor` for every argument both were run with.
inline bool Compare(std::string subject, std::string anchor) {
    Registry().pairs.emplace_back(std::move(subject), std::move(anchor));
    return true;
}

// Prints how the family's time grows with its first argument (t ~ n^k between neighbours).
inline bool Sweep(std::string family) {
    Registry().sweeps.push_back(std::move(family));
    return true;
}

class AnchorReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            samples_[r.run_name.str()].push_back(r.GetAdjustedRealTime() * ToNanoseconds(r.time_unit));
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, double> median;
        for (auto& [name, v] : samples_) {
            std::sort(v.begin(), v.end());
            const std::size_t n = v.size();
            median[name] = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
        }
        bool header = false;
        for (const auto& [subject, anchor] : Registry().pairs)
            for (const auto& [name, t] : median) {
                std::string rest;
                if (!Suffix(name, subject, rest)) continue;
                auto a = median.find(anchor + rest);
                if (a == median.end()) continue;
                if (!header) {
                    std::printf("\n%-44s %12s   %-36s %12s %8s\n", "measured", "time", "anchor", "time",
                                "ratio");
                    header = true;
                }
                std::printf("%-44s %12s   %-36s %12s %7.2fx\n", name.c_str(), Time(t).c_str(),
                            a->first.c_str(), Time(a->second).c_str(), t / a->second);
            }
        for (const std::string& family : Registry().sweeps) {
            std::vector<std::pair<double, double>> points;  // size, time
            for (const auto& [name, t] : median) {
                std::string rest;
                if (!Suffix(name, family, rest) || rest.size() < 2) continue;
                const double size = std::atof(rest.c_str() + 1);
                if (size > 0) points.emplace_back(size, t);
            }
            if (points.size() < 2) continue;
            std::sort(points.begin(), points.end());
            std::printf("\ngrowth of %s:", family.c_str());
            for (std::size_t i = 0; i < points.size(); ++i) {
                std::printf(" %g: %s", points[i].first, Time(points[i].second).c_str());
                if (i > 0) {
                    const double k = std::log(points[i].second / points[i - 1].second) /
                                     std::log(points[i].first / points[i - 1].first);
                    std::printf(" (n^%.2f)", k);
                }
                std::printf(i + 1 < points.size() ? "," : "\n");
            }
        }
        std::fflush(stdout);
    }

private:
    static double ToNanoseconds(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kNanosecond:
                break;
        }
        return 1.0;
    }

    static std::string Time(double ns) {
        char buf[32];
        if (ns >= 1e6)
            std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
        else if (ns >= 1e3)
            std::snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.1f ns", ns);
        return buf;
    }

    // "BM_X/10/fsync:1" against family "BM_X": rest "/10/fsync:1". The family must end at a '/'.
    static bool Suffix(const std::string& name, const std::string& family, std::string& rest) {
        if (name.compare(0, family.size(), family) != 0) return false;
        rest = name.substr(family.size());
        return rest.empty() || rest[0] == '/';
    }

    std::map<std::string, std::vector<double>> samples_;
};

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    AnchorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define BENCH_ANCHORED_MAIN()           \
    int main(int argc, char** argv) {   \
        return bench::Main(argc, argv); \
    }
