// Runs the benchmarks chosen on the command line and fails when one of them reported an error
// (a benchmark skips with an error when what it times did not happen), so the brief run of every
// benchmark in the test command catches one that broke or times an early return.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

class CheckedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred || (run.run_type == Run::RT_Iteration && run.iterations == 0)) {
                failed_ = true;
                std::fprintf(stderr, "benchmark %s measured nothing: %s\n",
                             run.benchmark_name().c_str(), run.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// After benchmark::Initialize: the exit status of the program.
inline int runCheckedBenchmarks() {
    CheckedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
