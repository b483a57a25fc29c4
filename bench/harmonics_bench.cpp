// Speed of the tidal analysis: every column (51 levels, 50 discharges, 50
// velocities) of the largest table the inputs allow, 28,512 rows, over all rows.
#include <benchmark/benchmark.h>

#include <variant>

#include "analysis/harmonicfit.h"
#include "bench/benchmodels.h"
#include "simulation/run.h"
#include "support/fakeui.h"

namespace {

using namespace zova;

// 99 days at 5 minutes with one calculation per output step, run once.
const RunResults& largestTable() {
    static const RunResults results = [] {
        RunResults r;
        testing::FakeUserInterface ui;
        CalculationRun(r).Calculate1Click(bench::fiftyBranches("5", "1", "99"), ui);
        return r;
    }();
    return results;
}

void BM_HarmonicsOfLargestTable(benchmark::State& state) {
    const RunResults& results = largestTable();
    for (auto _ : state) {
        auto outcome = analysis::analyseHarmonics(results, 1, results.dataRows());
        if (std::holds_alternative<analysis::AnalysisError>(outcome))
            state.SkipWithError(std::get<analysis::AnalysisError>(outcome).message.c_str());
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["rows"] = results.dataRows();
    state.counters["columns"] = results.nrnode + 2 * results.nrbran;
}
BENCHMARK(BM_HarmonicsOfLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace
