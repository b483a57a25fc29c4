// Speed of the longitudinal views' core on the largest table the inputs allow
// (50 branches, 99 days at 5 minutes: 28,512 rows): the statistics over all
// rows, as the statistics window opens, and the node-graph lines of five
// ticked times, as after a tick.
#include <benchmark/benchmark.h>

#include "bench/benchmodels.h"
#include "bench/quietuser.h"
#include "results/longitudinal/nodegraph.h"
#include "results/longitudinal/statistics.h"
#include "simulation/run.h"

namespace {

using namespace zova;
using zova::bench::QuietUser;

// Run once, on first use.
const RunResults& largestTables() {
    static const RunResults results = [] {
        RunResults r;
        QuietUser ui;
        CalculationRun run(r);
        run.Calculate1Click(bench::fiftyBranches("5", "1", "99"), ui);
        return r;
    }();
    return results;
}

void BM_StatisticsOverAllRows(benchmark::State& state) {
    const RunResults& results = largestTables();
    for (auto _ : state) {
        Statistics s = computeStatisticsOverAll(results);
        if (s.error) state.SkipWithError(s.error->c_str());
        benchmark::DoNotOptimize(s.averageV.data());
    }
    state.counters["rows"] = results.dataRows();
    state.counters["cells"] = static_cast<double>(results.dataRows()) * (results.nrnode + 2 * results.nrbran);
}
BENCHMARK(BM_StatisticsOverAllRows)->Unit(benchmark::kMillisecond);

void BM_NodeGraphsFiveTicked(benchmark::State& state) {
    const RunResults& results = largestTables();
    std::vector<bool> ticked(static_cast<std::size_t>(results.grid_H.rowCount()), false);
    for (int r : {1, 7000, 14000, 21000, results.dataRows()}) ticked[static_cast<std::size_t>(r)] = true;
    for (auto _ : state) {
        NodeGraphs graphs = drawNodeGraphs(results, ticked);
        if (graphs.error) state.SkipWithError(graphs.error->c_str());
        benchmark::DoNotOptimize(graphs.cvslistV.data());
    }
}
BENCHMARK(BM_NodeGraphsFiveTicked)->Unit(benchmark::kMicrosecond);

}  // namespace
