// The moment of every row of a run, from its start and calculation step:
// exact where the rows lie between minutes (3.3 calculations per 10-minute
// output step: rows 6000/11 seconds apart), the labels the nearest minute of
// it, and the hours of whole-minute rows those they always were.
#include <gtest/gtest.h>

#include <cmath>

#include "results/common/runresults.h"
#include "simulation/run.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"

namespace zova {
namespace {

using testing::FakeUserInterface;

// Five 5 km branches 10 m deep under a 1 m M2 tide from 01/03/2026 06:00.
Model channel(const char* outputMinutes, const char* calculations) {
    return testing::ModelBuilder()
        .branches(5, testing::channel(-10, 500, 5000))
        .run("01/03/2026", "06:00", outputMinutes, calculations, "2")
        .m2(1);
}

RunResults runOf(const Model& model) {
    RunResults results;
    FakeUserInterface ui;
    EXPECT_EQ(CalculationRun(results).Calculate1Click(model, ui), RunOutcome::Completed);
    return results;
}

Moment start() { return momentOf(DayTime{encodeDate(2026, 3, 1), 6 * 3'600'000}); }

struct Spacing {
    const char* output;
    const char* calculations;
    std::int64_t numerator, denominator;  // milliseconds between two rows, as a fraction
};

// Row r at (r - 1) x numerator / denominator ms, rounded to the nearest (no halves occur here).
Moment expectedMoment(const Spacing& s, int row) {
    return start() + ((row - 1) * s.numerator * 2 + s.denominator) / (2 * s.denominator);
}

TEST(RowMoments, EveryRowLiesWholeCalculationStepsAfterTheStart) {
    // clang-format off
    const Spacing spacings[] = {
        {"10", "3.3", 6'000'000, 11},   // 3 steps of 181.82 s: 9 min 5.45 s
        {"10", "2.4", 500'000, 1},      // 2 steps of 250 s: 8 min 20 s
        {"20", "13.5", 11'200'000, 9},  // 14 steps of 88.89 s: 20 min 44.44 s
        {"10", "10", 600'000, 1},       // 10 steps of a minute
        {"5", "7", 300'000, 1},         // 7 steps of 42.86 s: 5 minutes
    };
    // clang-format on
    for (const Spacing& s : spacings) {
        const RunResults r = runOf(channel(s.output, s.calculations));
        ASSERT_GT(r.dataRows(), 100) << s.calculations;
        EXPECT_DOUBLE_EQ(r.rowStep(), s.numerator / 60'000.0 / s.denominator) << s.calculations;
        for (int row = 1; row <= r.dataRows(); ++row) {
            const Moment expected = expectedMoment(s, row);
            ASSERT_EQ(r.rowMoment(row), expected) << s.calculations << " row " << row;
            const double hours = static_cast<double>((row - 1) * s.numerator) / s.denominator / 3'600'000;
            ASSERT_NEAR(r.hoursSinceStart(row), hours, 1e-12 * (1 + hours)) << s.calculations << " row " << row;
            const double exactMs =
                static_cast<double>(start()) + static_cast<double>((row - 1) * s.numerator) / s.denominator;
            ASSERT_NEAR(r.rowDays(row), exactMs / kMillisecondsPerDay, 2e-11) << s.calculations << " row " << row;
            // The label the run wrote is the moment to the nearest minute.
            ASSERT_EQ(formatDayTime(r.labelTime(row)), r.grid_H.cell(0, row)) << s.calculations << " row " << row;
            ASSERT_EQ(momentText(r.rowMoment(row)), r.grid_H.cell(0, row)) << s.calculations << " row " << row;
            ASSERT_EQ(momentOf(r.labelTime(row)), (expected + 30'000) / 60'000 * 60'000)
                << s.calculations << " row " << row;
        }
    }
}

TEST(RowMoments, WholeMinuteRowsHaveTheHoursOfTheirMinutes) {
    const RunResults r = runOf(channel("10", "10"));
    for (int row = 1; row <= r.dataRows(); ++row) ASSERT_EQ(r.hoursSinceStart(row), (row - 1) * 10.0 / 60) << row;
    // Tables made without a run: rows an output step apart.
    RunResults hand;
    hand.dtoutp = 20;
    hand.start = DayTime{encodeDate(2026, 3, 1), 0};
    EXPECT_EQ(hand.rowStep(), 20);
    EXPECT_EQ(hand.hoursSinceStart(4), 1);
    EXPECT_EQ(hand.rowMoment(4), momentOf(hand.start) + 3'600'000);
    EXPECT_EQ(hand.rowDays(4), encodeDate(2026, 3, 1) + 1.0 / 24);
}

// The clock changes with the tables it times: a run that fails on its
// settings leaves the earlier tables and their moments.
TEST(RowMoments, ARunThatWritesNoTablesLeavesTheEarlierClock) {
    RunResults r = runOf(channel("10", "3.3"));
    const Moment row2 = r.rowMoment(2);
    Model failing = channel("20", "x");
    failing.setText(field::startDate, "05/03/2026");
    FakeUserInterface ui;
    EXPECT_EQ(CalculationRun(r).Calculate1Click(failing, ui), RunOutcome::Failed);
    EXPECT_EQ(r.rowMoment(2), row2);
    EXPECT_EQ(formatDayTime(r.labelTime(2)), r.grid_H.cell(0, 2));
}

}  // namespace
}  // namespace zova
