// Times the project's way of doing a job and a reference way of doing the same
// job alternately in one benchmark loop, so that a loaded machine slows both
// alike, and reports the ratio of the two times (above 1: the project is
// slower). Each run returns false when it could not do its job.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

class PairTiming {
public:
    template <typename Project, typename Reference>
    static void Run(benchmark::State& state, Project&& project, Reference&& reference)
    {
        using Clock = std::chrono::steady_clock;
        Clock::duration own{};
        Clock::duration other{};
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            const bool projectDone = project();
            const Clock::time_point middle = Clock::now();
            const bool referenceDone = reference();
            const Clock::time_point end = Clock::now();
            if (!projectDone || !referenceDone) {
                state.SkipWithError(projectDone ? "the reference failed" : "the project failed");
                return;
            }
            own += middle - start;
            other += end - middle;
        }
        const double runs = static_cast<double>(state.iterations());
        state.counters["project_ms"] = std::chrono::duration<double, std::milli>(own).count() / runs;
        state.counters["reference_ms"] = std::chrono::duration<double, std::milli>(other).count() / runs;
        state.counters["ratio"] = static_cast<double>(own.count()) / static_cast<double>(other.count());
    }
};
