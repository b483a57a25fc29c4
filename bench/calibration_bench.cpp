// Speed of the roughness calibration: the convergent example (as shipped, and
// run for 30 days) against two observation files at nodes 6 and 16, written
// from the example's channel with every Chezy times 0.75 plus 1 cm of noise
// and read back as any observation file is. Also the level summary of the
// largest table, what the comparison of runs computes per run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "bench/benchgauges.h"
#include "bench/benchmodels.h"
#include "compare/calibration.h"
#include "compare/runcomparison.h"
#include "model/modelfile.h"
#include "simulation/engine.h"

namespace {

using namespace zova;
using namespace zova::compare;

Model convergentExample(const char* days) {
    Model m;
    const LoadResult loaded = loadModelFile(ZOVA_EXAMPLES "/convergent-estuary.zvf", m);
    if (loaded.status != LoadStatus::Loaded) throw std::runtime_error(loaded.message);
    if (days) m.setText(field::duration, days);
    return m;
}

// The two observation files, written into a folder of their own and read back.
std::vector<ObservationSeries> observationFiles(const Model& m) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zova-calibration-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<ObservationSeries> series = bench::gaugeFiles(m, folder);
    std::filesystem::remove_all(folder);
    return series;
}

void calibrate(benchmark::State& state, const char* days) {
    const Model model = convergentExample(days);
    const std::vector<ObservationSeries> series = observationFiles(model);
    Calibration c;
    for (auto _ : state) {
        c = calibrateChezy(model, series);
        if (c.status != CalibrationStatus::Calibrated) state.SkipWithError(c.message.c_str());
    }
    state.counters["runs"] = c.runs;
    state.counters["factor"] = c.factor;
    state.counters["rows"] = c.bestRun.dataRows();
    state.counters["measurements"] = c.measurementsUsed;
}

void BM_CalibrateConvergentExample(benchmark::State& state) { calibrate(state, nullptr); }
BENCHMARK(BM_CalibrateConvergentExample)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalibrateConvergentExample30Days(benchmark::State& state) { calibrate(state, "30"); }
BENCHMARK(BM_CalibrateConvergentExample30Days)->Unit(benchmark::kMillisecond)->Iterations(1);

// 99 days at 5 minutes of 50 branches: 28,512 rows of 51 nodes.
void BM_LevelSummaryOfLargestTable(benchmark::State& state) {
    static const RunResults results = [] {
        RunResults r;
        runModel(bench::fiftyBranches("5", "1", "99"), r);
        return r;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(summariseLevels(results));
    state.counters["rows"] = results.dataRows();
}
BENCHMARK(BM_LevelSummaryOfLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace
