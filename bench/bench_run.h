// Runs the benchmarks chosen on the command line and fails when one of them reported an error
// (a benchmark skips with an error when what it times did not happen), so the brief run of every
// benchmark in the test command catches one that broke or times an early return.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

// Checks every run, then hands it on to the reporter --benchmark_format chose (console, json or
// csv), which writes it to the streams the library gives this one.
class CheckedReporter : public benchmark::BenchmarkReporter {
public:
    CheckedReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override {
        shown_->SetOutputStream(&GetOutputStream());
        shown_->SetErrorStream(&GetErrorStream());
        return shown_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred || (run.run_type == Run::RT_Iteration && run.iterations == 0)) {
                failed_ = true;
                std::fprintf(stderr, "benchmark %s measured nothing: %s\n",
                             run.benchmark_name().c_str(), run.error_message.c_str());
            }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    bool failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter* shown_; // the library's own, kept for the program's life
    bool failed_ = false;
};

// After benchmark::Initialize: the exit status of the program.
inline int runCheckedBenchmarks() {
    CheckedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
