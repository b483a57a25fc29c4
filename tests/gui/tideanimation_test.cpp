// The tide animated along the node line, on three bare charts that already
// hold a line of their own (as the node graphs do): nothing added while
// stopped, the timer moving the line on, frames between rows, pause, the
// slider, the points of the moving line and of the envelope, the rate, and
// stopping.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "support/resultsbuilder.h"
#include "views/chart/chart.h"
#include "views/longitudinal/tideanimation.h"

namespace zova::gui::testing {
namespace {

using State = TideAnimation::State;

// The generated rows (tests/support/resultsbuilder.h) of 3 branches, 48
// hourly rows from 01/01/2000 00:00: H of node j in row r is j + r / 1000,
// Q of branch j is -(100 j + r), V is j / 10 + r / 10000.
double h(int j, int r) { return j + r / 1000.0; }
double q(int j, int r) { return -(100.0 * j + r); }
double v(int j, int r) { return j / 10.0 + r / 10000.0; }

struct TideAnimationTest : ::testing::Test {
    RunResults results = zova::testing::ResultsBuilder().branches(3).rows(48);
    std::unique_ptr<QWidget> window;
    Chart* charts[3] = {};
    TideAnimationControl* control = nullptr;
    TideAnimation* animation = nullptr;

    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        for (Chart*& chart : charts) {
            chart = new Chart(window.get());
            // A line of the window's own, as a ticked time of the node graphs.
            const int own = chart->addSlot(QColor(68, 102, 163));
            chart->setTitle(own, "01/01/2000 05:00");
            chart->append(own, 0, 0.5, "own");
            chart->append(own, 1, 0.7, "own");
            column->addWidget(chart);
        }
        control = new TideAnimationControl(results, charts[0], charts[1], charts[2], window.get());
        column->addWidget(control);
        animation = control->animation();
        window->resize(700, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    std::vector<int> added(int chart) const {
        const TideAnimation::Slots s = animation->slotsOf(zova::kLineQuantities.at(static_cast<std::size_t>(chart)));
        return {s.highest, s.lowest, s.moving};
    }
    // Every slot the animation added shows nothing and has no legend entry.
    void expectNothingAdded() {
        for (int c = 0; c < 3; ++c)
            for (int slot : added(c)) {
                EXPECT_FALSE(charts[c]->isSlotVisible(slot)) << c << " " << slot;
                EXPECT_EQ(charts[c]->title(slot), "") << c << " " << slot;
                EXPECT_EQ(charts[c]->pointCount(slot), 0) << c << " " << slot;
                EXPECT_TRUE(charts[c]->legendEntryRect(slot).isEmpty()) << c << " " << slot;
            }
    }
    // The slot's points lie where `values` at x = 0, 1, 2 ... would be drawn:
    // a hidden reference line (it takes no part in the axes) gives the pixels.
    void expectPoints(int chart, int slot, const std::vector<double>& values) {
        Chart& c = *charts[chart];
        ASSERT_EQ(c.pointCount(slot), static_cast<int>(values.size()));
        const int reference = c.addSlot(Qt::gray);
        c.setSlotVisible(reference, false);
        for (std::size_t k = 0; k < values.size(); ++k) c.append(reference, static_cast<double>(k), values[k]);
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(c.pointPosition(slot, static_cast<int>(k)), c.pointPosition(reference, static_cast<int>(k)))
                << "chart " << chart << " point " << k;
        EXPECT_DOUBLE_EQ(*c.highest(slot), *std::max_element(values.begin(), values.end()));
        EXPECT_DOUBLE_EQ(*c.lowest(slot), *std::min_element(values.begin(), values.end()));
    }
    template <typename F>
    static std::vector<double> along(int count, F f) {
        std::vector<double> out;
        for (int j = 1; j <= count; ++j) out.push_back(f(j));
        return out;
    }
};

TEST_F(TideAnimationTest, StoppedItAddsNothingToTheCharts) {
    EXPECT_EQ(animation->state(), State::Stopped);
    for (Chart* chart : charts) EXPECT_EQ(chart->slotCount(), 4) << "the chart's own line and three of its own";
    expectNothingAdded();
    EXPECT_FALSE(control->stopButton()->isEnabled());
    EXPECT_EQ(control->playButton()->text(), "Play");
    EXPECT_EQ(control->timeLabel()->text(), "01/01/2000 00:00");
    EXPECT_EQ(control->slider()->minimum(), 1);
    EXPECT_EQ(control->slider()->maximum(), 48);
}

TEST_F(TideAnimationTest, PlayMovesTheRowOnWithTheTimerAndPauseHoldsIt) {
    control->speedBox()->setCurrentIndex(4);  // a day a second: 24 rows a second
    QTest::mouseClick(control->playButton(), Qt::LeftButton);
    EXPECT_EQ(animation->state(), State::Playing);
    EXPECT_EQ(control->playButton()->text(), "Pause");
    EXPECT_TRUE(animation->timer().isActive());
    EXPECT_EQ(animation->row(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(animation->row() >= 3, 3000);
    EXPECT_EQ(control->slider()->value(), animation->row());

    QTest::mouseClick(control->playButton(), Qt::LeftButton);
    EXPECT_EQ(animation->state(), State::Paused);
    EXPECT_FALSE(animation->timer().isActive());
    const int held = animation->row();
    QTest::qWait(200);
    EXPECT_EQ(animation->row(), held);
    EXPECT_TRUE(charts[0]->isSlotVisible(added(0)[2])) << "the line of the row stays while paused";
}

// Between two rows the line lies between theirs, as far as the time has gone
// from one to the other, and the time label follows by whole minutes.
TEST_F(TideAnimationTest, FramesBetweenRowsInterpolateTheLinesAndTheTime) {
    animation->setPosition(17.5);
    EXPECT_EQ(animation->row(), 17);
    EXPECT_DOUBLE_EQ(animation->fraction(), 0.5);
    EXPECT_EQ(control->timeLabel()->text(), "01/01/2000 16:30");
    EXPECT_EQ(control->slider()->value(), 17);
    const TideAnimation::Slots sh = animation->slotsOf(LineQuantity::H);
    EXPECT_EQ(charts[0]->title(sh.moving), "01/01/2000 16:30");
    expectPoints(0, sh.moving, along(4, [](int j) { return (h(j, 17) + h(j, 18)) / 2; }));
    animation->setPosition(20.25);
    expectPoints(1, animation->slotsOf(LineQuantity::Q).moving,
                 along(3, [](int j) { return 0.75 * q(j, 20) + 0.25 * q(j, 21); }));
    expectPoints(2, animation->slotsOf(LineQuantity::V).moving,
                 along(3, [](int j) { return 0.75 * v(j, 20) + 0.25 * v(j, 21); }));
    EXPECT_EQ(control->timeLabel()->text(), "01/01/2000 19:15");

    // The last row is held for one row's time, then the sweep starts again.
    animation->setPosition(48.6);
    EXPECT_EQ(animation->row(), 48);
    EXPECT_EQ(animation->fraction(), 0);
    EXPECT_EQ(control->timeLabel()->text(), "02/01/2000 23:00");
    animation->setPosition(49.25);
    EXPECT_EQ(animation->row(), 1);
    EXPECT_EQ(control->timeLabel()->text(), "01/01/2000 00:15");
}

// At an hour a second a row takes a second: the frames in between move the line on.
TEST_F(TideAnimationTest, PlayingDrawsFramesBetweenTheRows) {
    control->speedBox()->setCurrentIndex(0);
    int frames = 0;
    QObject::connect(animation, &TideAnimation::rowChanged, [&frames] { ++frames; });
    animation->play();
    QTRY_VERIFY_WITH_TIMEOUT(animation->fraction() > 0.2, 3000);
    EXPECT_EQ(animation->row(), 1);
    EXPECT_GE(frames, 4);
    const TideAnimation::Slots sh = animation->slotsOf(LineQuantity::H);
    EXPECT_GT(*charts[0]->highest(sh.moving), h(4, 1)) << "on its way to row 2";
    EXPECT_LT(*charts[0]->highest(sh.moving), h(4, 2));
    animation->pause();
}

TEST_F(TideAnimationTest, TheSliderSetsTheRowItsTimeAndTheLine) {
    control->slider()->setValue(17);
    EXPECT_EQ(animation->row(), 17);
    EXPECT_EQ(animation->state(), State::Paused) << "a stopped animation shows the row chosen";
    EXPECT_EQ(control->timeLabel()->text(), "01/01/2000 16:00");

    const TideAnimation::Slots sh = animation->slotsOf(LineQuantity::H);
    EXPECT_EQ(charts[0]->title(sh.moving), "01/01/2000 16:00");
    expectPoints(0, sh.moving, along(4, [](int j) { return h(j, 17); }));
    expectPoints(1, animation->slotsOf(LineQuantity::Q).moving, along(3, [](int j) { return q(j, 17); }));
    expectPoints(2, animation->slotsOf(LineQuantity::V).moving, along(3, [](int j) { return v(j, 17); }));
    const auto labels = charts[0]->shownBottomLabels();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.back().second, "H4");
}

TEST_F(TideAnimationTest, TheEnvelopeIsTheHighestAndLowestOfTheRun) {
    animation->play();
    animation->pause();
    const TideAnimation::Slots sh = animation->slotsOf(LineQuantity::H);
    EXPECT_EQ(charts[0]->kind(sh.highest), SlotKind::Faint);
    EXPECT_EQ(charts[0]->kind(sh.lowest), SlotKind::Faint);
    EXPECT_EQ(charts[0]->title(sh.highest), "Highest of the run");
    EXPECT_EQ(charts[0]->title(sh.lowest), "Lowest of the run");
    EXPECT_FALSE(charts[0]->legendEntryRect(sh.highest).isEmpty());
    expectPoints(0, sh.highest, along(4, [](int j) { return h(j, 48); }));
    expectPoints(0, sh.lowest, along(4, [](int j) { return h(j, 1); }));
    const TideAnimation::Slots sq = animation->slotsOf(LineQuantity::Q);
    expectPoints(1, sq.highest, along(3, [](int j) { return q(j, 1); }));
    expectPoints(1, sq.lowest, along(3, [](int j) { return q(j, 48); }));
    const TideAnimation::Slots sv = animation->slotsOf(LineQuantity::V);
    expectPoints(2, sv.highest, along(3, [](int j) { return v(j, 48); }));
    expectPoints(2, sv.lowest, along(3, [](int j) { return v(j, 1); }));
}

TEST_F(TideAnimationTest, StoppingRemovesAllItAddedAndLeavesTheChartsOwnLines) {
    animation->setRow(30);
    animation->play();
    // The window redraws its own line meanwhile (a tick in the time list).
    charts[0]->clear(1);
    charts[0]->append(1, 0, 1.5, "H1");
    charts[0]->append(1, 3, 2.5, "H4");
    EXPECT_TRUE(charts[0]->isSlotVisible(animation->slotsOf(LineQuantity::H).moving));
    EXPECT_EQ(charts[0]->pointCount(animation->slotsOf(LineQuantity::H).moving), 4);

    QTest::mouseClick(control->stopButton(), Qt::LeftButton);
    EXPECT_EQ(animation->state(), State::Stopped);
    EXPECT_FALSE(animation->timer().isActive());
    expectNothingAdded();
    EXPECT_EQ(animation->row(), 1);
    EXPECT_EQ(control->slider()->value(), 1);
    EXPECT_EQ(control->playButton()->text(), "Play");
    // The chart's own line, its legend entry and its labels are as they were.
    EXPECT_EQ(charts[0]->pointCount(1), 2);
    EXPECT_FALSE(charts[0]->legendEntryRect(1).isEmpty());
    const auto labels = charts[0]->shownBottomLabels();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[1].second, "H4");
    EXPECT_TRUE(animation->ownsSlot(charts[0], animation->slotsOf(LineQuantity::H).moving));
    EXPECT_FALSE(animation->ownsSlot(charts[0], 1));
}

// The timer keeps one interval, above 25 frames a second, at every speed;
// rows a frame = hours a second x 60 / output step x the interval.
TEST(TideAnimationRate, RowsPerFrameAndInterval) {
    struct Case {
        int outputStep, speed;
        double rowsPerFrame;
    };
    const Case cases[] = {
        {5, 4, 8.64},    // 288 rows/s
        {5, 0, 0.36},    // 12 rows/s
        {10, 1, 0.54},   // 18 rows/s
        {60, 0, 0.03},   // 1 row/s
        {120, 2, 0.09},  // 3 rows/s
    };
    for (const Case& c : cases) {
        const RunResults results = zova::testing::ResultsBuilder().outputStep(c.outputStep).rows(5);
        Chart hc, qc, vc;
        TideAnimation animation(results, &hc, &qc, &vc);
        animation.setSpeedIndex(c.speed);
        EXPECT_NEAR(animation.rowsPerFrame(), c.rowsPerFrame, 1e-12) << c.outputStep << " min, speed " << c.speed;
        EXPECT_LE(animation.frameIntervalMs(), 40) << c.outputStep << " min, speed " << c.speed;
    }
}

TEST(TideAnimationCells, ACellThatIsNotANumberLeavesAGapAndNoEnvelope) {
    const RunResults results = zova::testing::ResultsBuilder(1)
                                   .row("01/01/2000 00:00", {"1.0", "1.5"}, {"10"}, {"0.1"})
                                   .row("01/01/2000 01:00", {"NAN", "1.7"}, {"12"}, {"0.2"});
    Chart hc, qc, vc;
    hc.resize(400, 300);
    TideAnimation animation(results, &hc, &qc, &vc);
    animation.setRow(2);
    const TideAnimation::Slots s = animation.slotsOf(LineQuantity::H);
    EXPECT_EQ(hc.pointCount(s.moving), 2);
    EXPECT_DOUBLE_EQ(*hc.highest(s.moving), 1.7);
    EXPECT_DOUBLE_EQ(*hc.lowest(s.moving), 1.7) << "the gap has no value";
    EXPECT_EQ(hc.pointCount(s.highest), 0);
    EXPECT_EQ(hc.title(s.highest), "");
    EXPECT_FALSE(hc.isSlotVisible(s.highest));
    // A single branch: the Q line is one point, drawn as a dot with its value mark.
    EXPECT_EQ(qc.pointCount(animation.slotsOf(LineQuantity::Q).moving), 1);
    EXPECT_TRUE(qc.valueMarks(animation.slotsOf(LineQuantity::Q).moving));
}

}  // namespace
}  // namespace zova::gui::testing
