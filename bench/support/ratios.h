#pragma once

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

/// What every benchmark program prints after the console's table: how long one benchmark took
/// against another, beside the ratio it aims to stay under. A ratio whose two benchmarks did not
/// both run (a filter left one out) is not printed.
namespace Bench {

struct Ratio {
  std::string ours;
  std::string theirs;
  double aim = 1;
  std::string what;
};

/// The console's report, keeping each run's time by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Print(std::initializer_list<Ratio> ratios) const {
    fmt::print("\n");
    for (const Ratio& ratio : ratios) {
      const auto ours = times_.find(ratio.ours);
      const auto theirs = times_.find(ratio.theirs);
      if (ours == times_.end() || theirs == times_.end()) continue;
      const double value = ours->second / theirs->second;
      fmt::print("{:<48} {:5.2f}  (aim at most {:.1f}) {}\n", ratio.what, value, ratio.aim,
                 value <= ratio.aim ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> times_;
};

/// Runs the benchmarks that the command line selects, then prints `ratios`.
inline void RunAndPrintRatios(int& argc, char** argv, std::initializer_list<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print(ratios);
  benchmark::Shutdown();
}

}  // namespace Bench
