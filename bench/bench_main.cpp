// Speed of the calculation: the time loop alone and a whole run with table
// writing. `zova_bench --write-largest-model=PATH` writes the model of the
// largest table the inputs allow (for the peak-memory measurement).
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

#include "bench/benchmodels.h"
#include "model/modelfile.h"
#include "simulation/run.h"
#include "simulation/timestep.h"

namespace {

using namespace zova;

class SilentUser : public UserInterface {
public:
    void message(const std::string&, BoxIcon) override {}
    void error(const std::string& text) override { std::cerr << text << "\n"; }
    bool question(const std::string&, BoxIcon) override { return true; }
    std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }
};

// hqv alone on 50 branches, from the still initial state.
void BM_TimeLoop(benchmark::State& state) {
    const Model m = bench::fiftyBranches("5", "50", "0");
    const long double dtcalc = 300.0L / 50;
    const TimeStep step(m.branches, dtcalc, 100, 1);
    TidalSet set{};
    set[0][1] = 40;
    set[0][2] = 1.5;
    set[0][4] = 0.4;
    Tide tide;
    tide.prepareTide(set, false, 2026, 1, 1);
    FlowState flow;
    long double tcalc = 0;
    for (auto _ : state) {
        tcalc += dtcalc / 3600;
        step.hqv(flow, tide, tcalc);
        benchmark::DoNotOptimize(flow.h.data());
    }
    if (flow.calculationStopped) state.SkipWithError("unstable");
    state.counters["branch-steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 50, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeLoop);

// 50 branches, 30 days, 5-minute output, 50 calculations per output step.
void BM_WholeRun(benchmark::State& state) {
    Model m = bench::fiftyBranches("5", "50", "30");
    SilentUser ui;
    for (auto _ : state) {
        RunResults results;
        CalculationRun run(results);
        if (run.Calculate1Click(m, ui) != RunOutcome::Completed) state.SkipWithError("run failed");
        state.counters["rows"] = results.grid_H.rowCount();
        state.counters["steps"] = run.counts().nrcalc;
    }
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    const char* flag = "--write-largest-model=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            // 99 days at 5 minutes with one calculation per output step: 28,512 rows.
            auto err = writeModelFile(argv[i] + std::strlen(flag), bench::fiftyBranches("5", "1", "99"), false);
            if (err) std::cerr << *err << "\n";
            return err ? 1 : 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
