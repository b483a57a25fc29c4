// Speed of the calculation: the time loop against the bare arithmetic of the
// same step (measured side by side, printed as a ratio), then the time loop
// and a whole run with table writing under Google Benchmark.
// `zova_bench --write-largest-model=PATH` writes the model of the largest
// table the inputs allow, `--write-extreme-model=PATH` the one with the most
// branch-steps (for the figures of zova-run in bench/run.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

#include "bench/barekernel.h"
#include "bench/benchmodels.h"
#include "model/modelfile.h"
#include "simulation/run.h"
#include "simulation/timestep.h"

namespace {

using namespace zova;
using Clock = std::chrono::steady_clock;

class SilentUser : public UserInterface {
public:
    void message(const std::string&, BoxIcon) override {}
    void error(const std::string& text) override { std::cerr << text << "\n"; }
    bool question(const std::string&, BoxIcon) override { return true; }
    std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }
};

constexpr int kBranches = 50;
constexpr long double kDtcalc = 300.0L / 50;  // 5-minute output, 50 calculations

// The step's inputs as the run of bench::fiftyBranches prepares them.
struct StepCase {
    Model model = bench::fiftyBranches("5", "50", "0");
    Tide tide;
    StepCase() {
        TidalSet set{};
        set[0][1] = 40;
        set[0][2] = 1.5;
        set[0][4] = 0.4;
        tide.prepareTide(set, false, 2026, 1, 1);
    }
};

double nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// Nanoseconds per branch-step of hqv and of the bare kernel, in alternating
// rounds so that both meet the same load from the rest of the machine; the
// best round of each counts.
void printLoopAgainstKernel() {
    StepCase c;
    const TimeStep step(c.model.branches, kDtcalc, 100, 1);
    const bench::BareKernel kernel(c.model.branches, kDtcalc, 100, c.tide);
    FlowState loopState, kernelState;
    long double loopTime = 0, kernelTime = 0;
    constexpr int kRounds = 60, kStepsPerRound = 1000;
    double bestLoop = 1e300, bestKernel = 1e300;

    auto timeLoop = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) {
            loopTime += kDtcalc / 3600;
            step.hqv(loopState, c.tide, loopTime);
        }
        bestLoop = std::min(bestLoop, nanoseconds(Clock::now() - t0));
    };
    auto timeKernel = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) {
            kernelTime += kDtcalc / 3600;
            kernel.step(kernelState, kernelTime);
        }
        bestKernel = std::min(bestKernel, nanoseconds(Clock::now() - t0));
    };
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            timeLoop();
            timeKernel();
        } else {
            timeKernel();
            timeLoop();
        }
    }

    const bool same = !loopState.calculationStopped &&
                      std::memcmp(loopState.h.data(), kernelState.h.data(), sizeof loopState.h) == 0 &&
                      std::memcmp(loopState.v.data(), kernelState.v.data(), sizeof loopState.v) == 0 &&
                      std::equal(loopState.q.begin(), loopState.q.end(), kernelState.q.begin());
    const double perLoop = bestLoop / kStepsPerRound / kBranches;
    const double perKernel = bestKernel / kStepsPerRound / kBranches;
    std::printf(
        "Time loop against the bare arithmetic of the same step "
        "(%d branches, best of %d rounds of %d steps):\n",
        kBranches, kRounds, kStepsPerRound);
    std::printf("  time loop (hqv)   %6.2f ns per branch-step\n", perLoop);
    std::printf("  bare kernel       %6.2f ns per branch-step\n", perKernel);
    std::printf("  ratio             %6.2f   (levels and velocities after %d steps %s)\n\n", perLoop / perKernel,
                kRounds * kStepsPerRound, same ? "identical" : "DIFFER");
}

// hqv alone on 50 branches, from the still initial state.
void BM_TimeLoop(benchmark::State& state) {
    StepCase c;
    const TimeStep step(c.model.branches, kDtcalc, 100, 1);
    FlowState flow;
    long double tcalc = 0;
    for (auto _ : state) {
        tcalc += kDtcalc / 3600;
        step.hqv(flow, c.tide, tcalc);
        benchmark::DoNotOptimize(flow.h.data());
    }
    if (flow.calculationStopped) state.SkipWithError("unstable");
    state.counters["branch-steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBranches, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeLoop);

// The bare kernel under the same conditions.
void BM_BareKernel(benchmark::State& state) {
    StepCase c;
    const bench::BareKernel kernel(c.model.branches, kDtcalc, 100, c.tide);
    FlowState flow;
    long double tcalc = 0;
    for (auto _ : state) {
        tcalc += kDtcalc / 3600;
        kernel.step(flow, tcalc);
        benchmark::DoNotOptimize(flow.h.data());
    }
    state.counters["branch-steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBranches, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareKernel);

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

// Writes the model a --write-...-model=PATH argument asks for; nullopt when
// the argument is none of them.
std::optional<int> writeModelFor(const char* arg) {
    struct Wanted {
        const char* flag;
        const char* calculations;
    };
    // 99 days at 5 minutes: 28,512 rows; one calculation per output step for
    // the largest table, 999 (1.42 G branch-steps) for the longest loop.
    for (const Wanted& w : {Wanted{"--write-largest-model=", "1"}, Wanted{"--write-extreme-model=", "999"}}) {
        const std::size_t n = std::strlen(w.flag);
        if (std::strncmp(arg, w.flag, n) != 0) continue;
        const auto err = writeModelFile(arg + n, bench::fiftyBranches("5", w.calculations, "99"), false);
        if (err) std::cerr << *err << "\n";
        return err ? 1 : 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (const auto status = writeModelFor(argv[i])) return *status;
    printLoopAgainstKernel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
