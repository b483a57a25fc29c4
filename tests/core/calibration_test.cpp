// The roughness calibration: the one-dimensional search on known functions,
// the calibrated model (only the Chezy coefficients change, byte for byte),
// a model of Chezy 60 calibrated back to the Chezy 45 of the channel its
// measurements came from, its progress, cancelling and refusals, and the
// synthetic measurements of the teaching exercise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "compare/calibration.h"
#include "compare/computedlevels.h"
#include "compare/minimise.h"
#include "compare/skill.h"
#include "compare/synthetic.h"
#include "model/modelfile.h"
#include "simulation/engine.h"
#include "support/modelbuilder.h"

namespace zova::compare {
namespace {

using testing::channel;
using ::testing::HasSubstr;
using testing::ModelBuilder;

// Stands for the value of a factor whose run is unstable in the search cases below.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- The search -------------------------------------------------------------

TEST(Minimise, FindsTheLeastValueToTheToleranceInFewEvaluations) {
    struct Case {
        const char* what;
        std::function<double(double)> f;
        double at;
    };
    // The functions cover a smooth minimum, a kink, an RMSE-like curve whose floor is sqrt(0.0001)
    // at 1.3, minima at either bound, and infinite values on one side of the minimum.
    const std::vector<Case> cases = {
        {"a parabola", [](double x) { return (x - 0.75) * (x - 0.75); }, 0.75},
        {"a V", [](double x) { return std::fabs(x - 0.75); }, 0.75},
        {"a root-mean-square shape", [](double x) { return std::sqrt(0.0001 + (1 / x - 1 / 1.3) * (1 / x - 1 / 1.3)); },
         1.3},
        {"at the lower end", [](double x) { return x; }, 0.25},
        {"at the upper end", [](double x) { return -x; }, 4},
        {"unstable above 2", [](double x) { return x > 2 ? kInfinity : (x - 1.9) * (x - 1.9); }, 1.9},
        {"unstable below 3", [](double x) { return x < 3 ? kInfinity : (x - 3.5) * (x - 3.5); }, 3.5},
    };
    for (const Case& c : cases) {
        // Each function is searched twice: once with no start, and once starting at 1.0 with its
        // value handed in, so that value is not asked for again.
        for (const std::optional<double> start : {std::optional<double>{}, std::optional<double>{1.0}}) {
            int calls = 0;
            // The fields are lowest, highest, tolerance, start and start value, the same order
            // used later with the calibration options.
            const MinimumSearch search{0.25, 4, 0.001, start, start ? std::optional(c.f(*start)) : std::nullopt};
            const Minimum m = minimise(
                [&](double x) -> std::optional<double> {
                    ++calls;
                    EXPECT_GE(x, 0.25) << c.what;
                    EXPECT_LE(x, 4) << c.what;
                    return c.f(x);
                },
                search);
            EXPECT_NEAR(m.x, c.at, 0.001) << c.what;
            // The reported value must equal f at the reported x exactly, so the result is a point
            // that was evaluated and not an interpolated one. evaluations counts only calls made
            // by minimise and must match the lambda's own count.
            EXPECT_EQ(m.value, c.f(m.x)) << c.what;
            EXPECT_EQ(m.evaluations, calls) << c.what;
            EXPECT_LE(calls, 40) << c.what;
            EXPECT_FALSE(m.stopped);
        }
    }
}

// Returning nullopt stops the search: the fifth call stops it, and that call still counts as an
// evaluation. The third argument receives (low, high) on each evaluation. The first width is the
// whole 4 - 0.25 = 3.75, and later widths never grow.
TEST(Minimise, NarrowsTheIntervalAndStopsWhenAsked) {
    std::vector<double> widths;
    int calls = 0;
    const Minimum m = minimise(
        [&](double x) -> std::optional<double> {
            if (++calls == 5) return std::nullopt;
            return (x - 2) * (x - 2);
        },
        MinimumSearch{0.25, 4, 0.001, {}, {}}, [&](double low, double high) { widths.push_back(high - low); });
    EXPECT_TRUE(m.stopped);
    EXPECT_EQ(m.evaluations, 5);
    ASSERT_EQ(widths.size(), 5u);
    EXPECT_EQ(widths[0], 3.75);
    for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_LE(widths[i], widths[i - 1]);
    EXPECT_LT(widths.back(), 3.75);
}

// ---- The calibrated model ---------------------------------------------------

Model estuary(double chezy) {
    // Ten 5 km branches with bottoms rising from -7 by 0.4 and widths narrowing from 1500 by 100,
    // each with extra storage. This gives nodes 1 to 11, as the refusal message below names them.
    Model m = ModelBuilder()
                  .jobname("Calibrate")
                  .run("01/03/2026", "00:00", "10", "10", "3")
                  .boundary(1, {"0.1", "40", "1.2", "80", "0.3", "200", "0.1", "", ""})
                  .river("40");
    for (int k = 0; k < 10; ++k) {
        TBranchRecord b = channel(-7 + 0.4 * k, 1500 - 100 * k, 5000, chezy);
        b.levelExtraStorage = 1;
        b.extraStorageWidth = 300;
        m.branches.records[k] = b;
    }
    return m;
}

// A factor of 1 must reproduce the encoded model byte for byte. A factor of 0.75 scales every
// Chezy, including the 35 set apart in branch 3.
TEST(CalibratedModel, MultipliesEveryChezyAndChangesNoOtherByte) {
    Model m = estuary(60);
    m.branches.records[3].chezy = 35;
    const std::vector<std::uint8_t> before = encodeModel(m);
    EXPECT_EQ(encodeModel(calibratedModel(m, 1)), before);

    const Model calibrated = calibratedModel(m, 0.75);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(calibrated.branches.branch(k).chezy, m.branches.branch(k).chezy * 0.75);
    const std::vector<std::uint8_t> after = encodeModel(calibrated);
    ASSERT_EQ(after.size(), before.size());
    // Branch k's record starts after the count at 4 + 64 (k - 1); Chezy is its fourth number.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The record layout is a 4-byte count followed by 64-byte records, with Chezy in bytes
        // 24–31 of each. For branch 1 that is bytes 28–35 of the file, and only the ten used
        // records are exempt.
        const bool chezyByte = i >= 4 && i < 4 + 64 * 10 && (i - 4) % 64 >= 24 && (i - 4) % 64 < 32;
        if (!chezyByte) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // This guards against the calibrated model writing out unchanged.
    EXPECT_NE(after, before);
}

// ---- Calibration against measurements -------------------------------------

// The levels of the channel with Chezy 45 at nodes 4 and 9, every half hour.
std::vector<ObservationSeries> measuredInChezy45() {
    // ASSERT cannot be used in a function that returns a value, so a failed run is reported
    // through EXPECT and the series is still built. Every third row at nodes 4 and 9 becomes a
    // measurement.
    RunResults truth;
    EXPECT_EQ(runModel(estuary(45), truth).outcome, RunOutcome::Completed);
    std::vector<ObservationSeries> series;
    const std::vector<Moment> rows = rowMoments(truth);
    for (int node : {4, 9}) {
        const NodeLevels levels = nodeLevels(truth, node, rows);
        ObservationSeries s{node, "h" + std::to_string(node) + ".csv", {}};
        for (std::size_t i = 0; i < levels.times.size(); i += 3)
            s.measurements.push_back({levels.times[i], levels.levels[i]});
        series.push_back(s);
    }
    return series;
}

// The factor expected is 45 / 60 = 0.75. Each node contributes 144 measurements. A successful
// calibration leaves nothing in shown. Re-running the calibrated model must reproduce bestRun's
// levels and its RMSE exactly.
TEST(Calibration, BringsAModelOfChezy60BackToTheChezy45OfItsMeasurements) {
    const Model model = estuary(60);
    const std::vector<ObservationSeries> series = measuredInChezy45();
    const Calibration c = calibrateChezy(model, series);
    ASSERT_EQ(c.status, CalibrationStatus::Calibrated) << c.message;
    EXPECT_NEAR(c.factor, 0.75, 0.001);
    const Model calibrated = calibratedModel(model, c.factor);
    for (int k = 1; k <= 10; ++k) EXPECT_NEAR(calibrated.branches.branch(k).chezy, 45, 0.06) << k;
    EXPECT_EQ(c.measurementsUsed, 2 * 144);
    EXPECT_GT(c.rmseBefore, 0.02);
    EXPECT_LT(c.rmseAfter, 0.001);
    EXPECT_GE(c.runs, 5);
    EXPECT_LE(c.runs, 30);
    EXPECT_TRUE(c.shown.empty());
    // The run kept is the calibrated model's: its own figures, its own levels.
    EXPECT_EQ(*misfitOf(c.bestRun, series).rmse(), c.rmseAfter);
    RunResults again;
    ASSERT_EQ(runModel(calibrated, again).outcome, RunOutcome::Completed);
    EXPECT_EQ(again.grid_H.cell(9, 200), c.bestRun.grid_H.cell(9, 200));
    EXPECT_EQ(*misfitOf(again, series).rmse(), c.rmseAfter);
}

TEST(Calibration, NoisyMeasurementsStillLandNearTheTrueRoughness) {
    const Model model = estuary(60);
    // syntheticObservations returns either the series or an error text, so std::get assumes
    // success. The seeded noise of 0.01 m is what remains of the RMSE after calibration.
    const SyntheticRequest request{.nodes = {4, 9}, .chezyFactor = 0.75, .everyMinutes = 30, .noise = 0.01, .seed = 17};
    const auto series = std::get<std::vector<ObservationSeries>>(syntheticObservations(model, request));
    const Calibration c = calibrateChezy(model, series);
    ASSERT_EQ(c.status, CalibrationStatus::Calibrated) << c.message;
    EXPECT_NEAR(c.factor, 0.75, 0.01);
    EXPECT_NEAR(c.rmseAfter, 0.01, 0.002) << "what is left is the noise";
}

// The first report is run 1 at factor 1, the model as it is, with runFraction 0. The last report
// matches the result's run count, factor and RMSE. Runs and search progress never go backward,
// runFraction never falls within a run, and bestRmse never rises once known.
TEST(Calibration, ReportsItsProgressRunByRun) {
    std::vector<CalibrationProgress> heard;
    CalibrationOptions options;
    options.progress = [&](const CalibrationProgress& p) { heard.push_back(p); };
    const Calibration c = calibrateChezy(estuary(60), measuredInChezy45(), options);
    ASSERT_EQ(c.status, CalibrationStatus::Calibrated);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().run, 1);
    EXPECT_EQ(heard.front().factor, 1);
    EXPECT_EQ(heard.front().runFraction, 0);
    EXPECT_EQ(heard.back().run, c.runs);
    EXPECT_EQ(heard.back().searchFraction, 1);
    EXPECT_EQ(heard.back().bestFactor, c.factor);
    EXPECT_EQ(heard.back().bestRmse, c.rmseAfter);
    int during = 0;
    for (std::size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].run, heard[i - 1].run);
        EXPECT_GE(heard[i].searchFraction, heard[i - 1].searchFraction);
        if (heard[i].run == heard[i - 1].run) {
            EXPECT_GE(heard[i].runFraction, heard[i - 1].runFraction);
        }
        if (heard[i].runFraction > 0 && heard[i].runFraction < 1) ++during;
        if (heard[i].bestRmse && heard[i - 1].bestRmse) {
            EXPECT_LE(*heard[i].bestRmse, *heard[i - 1].bestRmse);
        }
    }
    EXPECT_GT(during, 50 * c.runs) << "the time loop of every run is heard";
}

// The runs are the model's own, then exactly the factors Brent's method asks
// for from that start, one run each, and the factor kept is the least RMSE
// among them: the search's order is the search's, not the caller's.
TEST(Calibration, TriesTheModelThenTheFactorsTheSearchAsksFor) {
    const Model model = estuary(60);
    const std::vector<ObservationSeries> series = measuredInChezy45();
    std::vector<double> tried;
    CalibrationOptions options;
    // A factor is recorded only at the first report of each new run, so tried holds one factor per
    // run in order.
    options.progress = [&](const CalibrationProgress& p) {
        if (p.run > static_cast<int>(tried.size())) tried.push_back(p.factor);
    };
    const Calibration c = calibrateChezy(model, series, options);
    ASSERT_EQ(c.status, CalibrationStatus::Calibrated);
    ASSERT_EQ(static_cast<int>(tried.size()), c.runs);
    EXPECT_EQ(tried.front(), 1);

    // Each factor's RMSE, from runs of our own.
    const auto rmseAt = [&](double factor) {
        RunResults r;
        EXPECT_EQ(runModel(calibratedModel(model, factor), r).outcome, RunOutcome::Completed);
        return *misfitOf(r, series).rmse();
    };
    EXPECT_EQ(rmseAt(1), c.rmseBefore);
    std::vector<double> asked;
    // The search is repeated from start 1.0 with the model's own RMSE as its start value. Because
    // runs are deterministic, the factors it asks for must equal the calibration's runs after the
    // first, exactly.
    const MinimumSearch search{options.lowest, options.highest, options.tolerance, 1.0, c.rmseBefore};
    const Minimum found = minimise(
        [&](double factor) -> std::optional<double> {
            asked.push_back(factor);
            return rmseAt(factor);
        },
        search);
    EXPECT_EQ(std::vector<double>(tried.begin() + 1, tried.end()), asked);
    EXPECT_EQ(c.factor, found.x);
    EXPECT_EQ(c.rmseAfter, found.value);
}

TEST(Calibration, StopsBeforeTheNextRunWhenCancelled) {
    std::atomic<bool> cancel{false};
    CalibrationOptions options;
    options.cancel = &cancel;
    // The cancel flag is raised during run 3, and the result counts 3 runs, so the run under way
    // finishes and no fourth one starts.
    options.progress = [&](const CalibrationProgress& p) {
        if (p.run == 3) cancel = true;
    };
    const Calibration c = calibrateChezy(estuary(60), measuredInChezy45(), options);
    EXPECT_EQ(c.status, CalibrationStatus::Cancelled);
    EXPECT_EQ(c.runs, 3);

    // A flag already set before the start means no run happens at all.
    std::atomic<bool> at_once{true};
    options.cancel = &at_once;
    options.progress = {};
    const Calibration none = calibrateChezy(estuary(60), measuredInChezy45(), options);
    EXPECT_EQ(none.status, CalibrationStatus::Cancelled);
    EXPECT_EQ(none.runs, 0);
}

// Refusals found before running, such as missing observations or a node the model lacks, report 0
// runs. Those that only the model's own run reveals report 1.
TEST(Calibration, RefusesWhatItCannotCalibrate) {
    const std::vector<ObservationSeries> series = measuredInChezy45();
    struct Case {
        const char* what;
        Model model;
        std::vector<ObservationSeries> series;
        const char* message;
        int runs;
    };
    Model unstable = estuary(60);
    // An initial water level of 10000 in branch 3 makes the first run unstable.
    unstable.setText("Edit7", "1");  // one calculation per 10-minute step over 5 km branches
    unstable.branches.records[2].initialWaterLevel = 10000;
    Model later = estuary(60);
    // Setting "MaskEdit20" to another date moves the run so that, as the expected message says, no
    // measurement falls within its rows.
    later.setText("MaskEdit20", "01/04/2026");
    std::vector<ObservationSeries> farNode = series;
    farNode[1].node = 12;
    std::vector<ObservationSeries> atTheMouth = series;
    atTheMouth.resize(1);
    atTheMouth[0].node = 1;
    std::vector<ObservationSeries> overflowing = series;
    // (1e200)^2 overflows to infinity, so the misfit is no usable number.
    for (Measurement& m : overflowing[0].measurements) m.level = 1e200;  // its square is beyond any double
    const std::vector<Case> cases = {
        {"no observations", estuary(60), {}, "There are no observations to calibrate against.", 0},
        {"a node the model does not have", estuary(60), farNode,
         "Node 12 of \"h9.csv\" is not a node of the model (nodes 1 to 11).", 0},
        {"no branches", ModelBuilder().hourlyFor(2).m2(1), atTheMouth,
         "The model as it is did not run: there is nothing to calibrate.", 1},
        {"unstable as it is", unstable, series,
         "The run of the model as it is stopped by instability: there is nothing to calibrate.", 1},
        {"measurements outside the run", later, series, "No measurement falls within the run's rows.", 1},
        {"a misfit beyond any number", estuary(60), overflowing,
         "The measurements lie too far from the calculated levels to compare: there is nothing to calibrate.", 1},
    };
    for (const Case& c : cases) {
        const Calibration result = calibrateChezy(c.model, c.series);
        EXPECT_EQ(result.status, CalibrationStatus::Failed) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_EQ(result.runs, c.runs) << c.what;
    }
    // A lowest bound of zero, equal bounds and reversed bounds are each refused before any run.
    for (const auto& [lowest, highest] : {std::pair{0.0, 4.0}, {2.0, 2.0}, {4.0, 0.25}}) {
        CalibrationOptions bounds;
        bounds.lowest = lowest;
        bounds.highest = highest;
        const Calibration result = calibrateChezy(estuary(60), series, bounds);
        EXPECT_EQ(result.status, CalibrationStatus::Failed) << lowest << " " << highest;
        EXPECT_EQ(result.runs, 0);
    }
    // The texts of the model's own run come back to be shown.
    const Calibration noBranches = calibrateChezy(ModelBuilder().hourlyFor(2).m2(1), atTheMouth);
    // kNoBranchesMessage, from the model's own failed run, is passed back in shown.
    EXPECT_THAT(noBranches.shown, ::testing::ElementsAre(kNoBranchesMessage));
}

TEST(Calibration, ItsFileHoldsTheFactorTheRmsesAndTheRuns) {
    Calibration c;
    c.factor = 0.75041;
    c.rmseBefore = 0.3553994;
    c.rmseAfter = 0.00975749;
    c.runs = 12;
    // The factor is written to four decimals and the RMSEs to six (0.3553994 becomes 0.355399),
    // one label and value per CRLF line.
    EXPECT_EQ(calibrationFileText(c),
              "Calibration of the Chezy coefficients\r\nfactor,0.7504\r\nRMSE before (m),0.355399\r\n"
              "RMSE after (m),0.009757\r\nruns,12\r\n");
}

// ---- Synthetic measurements -----------------------------------------------

TEST(SyntheticObservations, AreTheTrueChannelsLevelsWithFixedSeedNoise) {
    const Model model = estuary(60);
    // Nodes come back in the order asked for. skipHours 24 drops the first day, so hourly sampling
    // leaves 48 measurements per node. Without noise each level equals the Chezy 45 run's level at
    // that time.
    SyntheticRequest request{.nodes = {9, 4}, .chezyFactor = 0.75, .everyMinutes = 60, .skipHours = 24};
    const auto clean = std::get<std::vector<ObservationSeries>>(syntheticObservations(model, request));
    ASSERT_EQ(clean.size(), 2u);
    EXPECT_EQ(clean[0].node, 9);
    EXPECT_EQ(clean[1].node, 4);
    RunResults truth;
    ASSERT_EQ(runModel(estuary(45), truth).outcome, RunOutcome::Completed);
    const NodeLevels levels = nodeLevels(truth, 9, rowMoments(truth));
    ASSERT_EQ(clean[0].measurements.size(), 48u) << "hourly from 02/03 00:00 to 03/03 23:00";
    EXPECT_EQ(momentText(clean[0].measurements.front().time), "02/03/2026 00:00");
    EXPECT_EQ(momentText(clean[0].measurements.back().time), "03/03/2026 23:00");
    for (const Measurement& m : clean[0].measurements) EXPECT_EQ(m.level, *levels.at(m.time));

    request.noise = 0.02;
    request.seed = 5;
    const auto noisy = std::get<std::vector<ObservationSeries>>(syntheticObservations(model, request));
    const auto again = std::get<std::vector<ObservationSeries>>(syntheticObservations(model, request));
    request.seed = 6;
    const auto otherSeed = std::get<std::vector<ObservationSeries>>(syntheticObservations(model, request));
    // The same seed must give the same noise and another seed different noise. The noise must have
    // an RMS near 0.02 and a mean near zero.
    double sumSquares = 0, sum = 0;
    int n = 0;
    for (std::size_t s = 0; s < 2; ++s)
        for (std::size_t i = 0; i < noisy[s].measurements.size(); ++i) {
            EXPECT_EQ(noisy[s].measurements[i].level, again[s].measurements[i].level)
                << "the same seed, the same noise";
            const double e = noisy[s].measurements[i].level - clean[s].measurements[i].level;
            sum += e;
            sumSquares += e * e;
            ++n;
        }
    EXPECT_NE(otherSeed[0].measurements[0].level, noisy[0].measurements[0].level);
    EXPECT_NEAR(std::sqrt(sumSquares / n), 0.02, 0.005);
    EXPECT_NEAR(sum / n, 0, 0.006);

    // A node outside the model gives the error text instead of series.
    request.nodes = {12};
    EXPECT_EQ(std::get<std::string>(syntheticObservations(model, request)), "Node 12 is not a node of the model.");
}

}  // namespace
}  // namespace zova::compare
