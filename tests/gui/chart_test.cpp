// The chart adapter driven with the mouse: legend, lines, title, axes,
// labels, single points, marks, areas, hover and the drawing hook.
#include <QSignalSpy>

#include "chartfixture.h"
#include "views/common/look.h"

namespace zova::gui::testing {
namespace {

// Colours the tests look for in the drawn chart. kMarkBackground is the fill by which the boxes of
// the value marks are found.
const QColor kGreen(0, 202, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kMarkBackground(255, 255, 225);

TEST_F(ChartTest, LegendClickHidesAndShowsALineAndReportsIt) {
    line(kGreen, {0, 1, 0, 1}, "H1 Waterlevels (ref. + m)");
    const int q = line(kBlue, {0, 50, 100, 50}, "Q2 Discharges (m3/sec)");
    QSignalSpy toggled(chart.get(), &Chart::slotToggled);
    // Precondition: both lines share the left axis, so its range reaches past 100.
    ASSERT_GT(chart->axisRange(ChartAxis::Left).upper, 100);

    const QRect entry = chart->legendEntryRect(q);
    ASSERT_FALSE(entry.isEmpty());
    click(entry.center());
    EXPECT_FALSE(chart->isSlotVisible(q));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), q);
    EXPECT_FALSE(toggled.at(0).at(1).toBool());
    // The hidden line no longer counts for the axis; its entry stays.
    EXPECT_LT(chart->axisRange(ChartAxis::Left).upper, 2);
    // The entry keeps its rectangle, so the second click at the same centre shows the line again.
    EXPECT_EQ(chart->legendEntryRect(q), entry);

    click(entry.center());
    EXPECT_TRUE(chart->isSlotVisible(q));
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_TRUE(toggled.at(1).at(1).toBool());
}

// Only a slot with a non-empty title gets a legend entry, and setTitle with an empty string
// removes it.
TEST_F(ChartTest, UntitledSlotsHaveNoLegendEntry) {
    const int titled = line(kGreen, {0, 1}, "H1");
    const int untitled = line(kBlue, {1, 0});
    EXPECT_FALSE(chart->legendEntryRect(titled).isEmpty());
    EXPECT_TRUE(chart->legendEntryRect(untitled).isEmpty());
    chart->setTitle(titled, QString());
    EXPECT_TRUE(chart->legendEntryRect(titled).isEmpty());
}

// lineClicked carries the slot and the click in global coordinates. Clicks hit a line anywhere
// along it, a few pixels off, or under the axis at its left end; a click far from both lines hits
// neither.
TEST_F(ChartTest, ClickOnAVisibleLineReportsItsSlot) {
    const int low = line(kGreen, {0, 0, 0, 0, 0, 0});
    const int high = line(kBlue, {10, 10, 10, 10, 10, 10});
    QSignalSpy clicked(chart.get(), &Chart::lineClicked);

    const QPoint onHigh = chart->pointPosition(high, 3);
    click(onHigh);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), high);
    EXPECT_EQ(clicked.at(0).at(1).toPoint(), chart->canvas()->mapToGlobal(onHigh));

    // Between two points, a few pixels off the line.
    const QPoint between = (chart->pointPosition(low, 1) + chart->pointPosition(low, 2)) / 2 + QPoint(0, 3);
    click(between);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), low);

    // At the plot's left edge, where the axis lies over the line.
    click(chart->pointPosition(low, 0));
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked.at(2).at(0).toInt(), low);

    // Far from both lines: nothing.
    click((onHigh + chart->pointPosition(low, 3)) / 2);
    EXPECT_EQ(clicked.count(), 3);
}

TEST_F(ChartTest, ClickOnAHiddenLineReportsNothing) {
    line(kGreen, {0, 0, 0, 0});
    const int high = line(kBlue, {10, 10, 10, 10});
    // The position is taken while the line is still visible, so the click lands exactly where it
    // was drawn.
    const QPoint onHigh = chart->pointPosition(high, 2);
    chart->setSlotVisible(high, false);
    QSignalSpy clicked(chart.get(), &Chart::lineClicked);
    click(onHigh);
    EXPECT_EQ(clicked.count(), 0);
}

// titleClicked fires only inside titleRect. A right click emits rightClicked with the global
// position, and neither a line click nor a title click.
TEST_F(ChartTest, TitleClickAndRightClick) {
    chart->setChartTitle({"Scheldt", " ", "Time Series Graph  H1"});
    line(kGreen, {0, 1, 2});
    QSignalSpy title(chart.get(), &Chart::titleClicked);
    QSignalSpy right(chart.get(), &Chart::rightClicked);
    QSignalSpy lines(chart.get(), &Chart::lineClicked);

    const QRect titleRect = chart->titleRect();
    ASSERT_FALSE(titleRect.isEmpty());
    EXPECT_LT(titleRect.bottom(), chart->plotRect().top());
    click(titleRect.center());
    EXPECT_EQ(title.count(), 1);
    // 100 pixels below the plot's centre lies well below the title.
    click(chart->plotRect().center() + QPoint(0, 100));
    EXPECT_EQ(title.count(), 1);

    const QPoint onLine = chart->pointPosition(1, 1);
    click(onLine, Qt::RightButton);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toPoint(), chart->canvas()->mapToGlobal(onLine));
    EXPECT_EQ(lines.count(), 0);  // a right click is no line click
    EXPECT_EQ(title.count(), 1);
}

// By default the lowest point sits 10 pixels above the plot's bottom and the highest 10 below its
// top, while the first and last points sit about a pixel inside the sides. setEndSpace changes the
// vertical pad.
TEST_F(ChartTest, AxesKeepTheirFreeSpaceInPixels) {
    const int slot = line(kGreen, {-3, 7, 2, 5});
    const QRect plot = chart->plotRect();
    EXPECT_NEAR(plot.bottom() - chart->pointPosition(slot, 0).y(), 10, 1);  // lowest
    EXPECT_NEAR(chart->pointPosition(slot, 1).y() - plot.top(), 10, 1);     // highest
    EXPECT_NEAR(chart->pointPosition(slot, 0).x() - plot.left(), 1, 1);
    EXPECT_NEAR(plot.right() - chart->pointPosition(slot, 3).x(), 1, 1);

    chart->setEndSpace(ChartAxis::Left, 30);
    EXPECT_NEAR(chart->plotRect().bottom() - chart->pointPosition(slot, 0).y(), 30, 1);
}

// In an 800 x 500 chart, margins of 100, 80, 270, 45 and a bottom label room of 88 give a plot
// from (100, 80) to (529, 366): 800 - 270 - 1 = 529 and 500 - 45 - 88 - 1 = 366.
TEST_F(ChartTest, FixedMarginsAndLegendPlace) {
    line(kGreen, {0, 1, 2}, "H1");
    chart->setChartTitleFont(look::tahomaPixels(16, true));
    chart->setChartTitle({"Scheldt", " ", "Time Series Graph  H1"});
    chart->setPlotMargins(QMargins(100, 80, 270, 45));
    chart->setBottomLabelRoom(88);
    // The legend's top-left is placed at (550, 81), and the first entry must start within 15
    // pixels across and 14 down from it.
    chart->setLegendAt(QPoint(800 - 250, 81));
    EXPECT_EQ(chart->plotRect(), QRect(QPoint(100, 80), QPoint(800 - 270 - 1, 500 - 45 - 88 - 1)));
    const QRect entry = chart->legendEntryRect(1);
    EXPECT_GE(entry.left(), 550);
    EXPECT_LT(entry.left(), 565);
    EXPECT_GE(entry.top(), 81);
    EXPECT_LT(entry.top(), 95);

    // A title taller than the top margin pushes the plot down.
    chart->setChartTitle({"1", "2", "3", "4", "5", "6"});
    EXPECT_GT(chart->plotRect().top(), 80);
    EXPECT_GT(chart->plotRect().top(), chart->titleRect().bottom());
}

// Moving the discharge line to the right axis shows that axis and refits both. The left axis fits
// 0..1 with a little space (upper below 1.1), and the right fits 100..300 within 10 on each side.
TEST_F(ChartTest, SwitchingASlotsAxisRescalesBothAxes) {
    const int h = line(kGreen, {0, 1, 0.5});
    const int q = line(kBlue, {100, 300, 200});
    EXPECT_FALSE(chart->isAxisShown(ChartAxis::Right));
    EXPECT_GT(chart->axisRange(ChartAxis::Left).upper, 300);

    chart->setValueAxis(q, ValueAxis::Right);
    EXPECT_EQ(chart->valueAxis(q), ValueAxis::Right);
    EXPECT_TRUE(chart->isAxisShown(ChartAxis::Right));
    const AxisRange left = chart->axisRange(ChartAxis::Left);
    const AxisRange right = chart->axisRange(ChartAxis::Right);
    EXPECT_LT(left.lower, 0);
    EXPECT_GT(left.upper, 1);
    EXPECT_LT(left.upper, 1.1);
    EXPECT_LT(right.lower, 100);
    EXPECT_GT(right.lower, 90);
    EXPECT_GT(right.upper, 300);
    EXPECT_LT(right.upper, 310);
    // Point 1 is the highest of each line, so on separate axes both reach the same height.
    EXPECT_NEAR(chart->pointPosition(q, 1).y(), chart->pointPosition(h, 1).y(), 1);  // both highest at the top

    chart->setValueAxis(q, ValueAxis::Left);
    EXPECT_FALSE(chart->isAxisShown(ChartAxis::Right));
    EXPECT_GT(chart->axisRange(ChartAxis::Left).upper, 300);
}

// No ink in the chart's margin left of the plot (the left axis's values and
// ticks stand there), over the plot's height.
int inkLeftOfThePlot(Chart& chart) {
    const QImage image = chart.canvas()->grab().toImage();
    const QRect plot = chart.plotRect();
    int ink = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = 0; x < plot.left() - 1; ++x) ink += image.pixelColor(x, y) != Qt::white;
    return ink;
}

TEST_F(ChartTest, AValueAxisWithNothingVisibleOnItShowsNoValues) {
    const int h = line(kGreen, {0, 1, 0.5});
    const int q = line(kBlue, {100, 300, 200});
    ASSERT_GT(inkLeftOfThePlot(*chart), 0);
    chart->setValueAxis(q, ValueAxis::Right);
    ASSERT_GT(inkLeftOfThePlot(*chart), 0);
    // The first value shown on the left is the 0 of the line that remains there.
    EXPECT_EQ(chart->shownValues(ChartAxis::Left).front(), "0.00");

    // Every visible line on the right: the left axis's values of the earlier
    // range would belong to nothing.
    chart->setValueAxis(h, ValueAxis::Right);
    // With every visible line on the right, the left axis is not shown, its list of values is
    // empty and its margin holds no ink.
    EXPECT_FALSE(chart->isAxisShown(ChartAxis::Left));
    EXPECT_TRUE(chart->shownValues(ChartAxis::Left).isEmpty());
    EXPECT_EQ(inkLeftOfThePlot(*chart), 0);
    EXPECT_EQ(chart->shownValues(ChartAxis::Right).front(), "0.00");

    // A line hidden on the left does not count; shown again, it brings the values back.
    chart->setValueAxis(h, ValueAxis::Left);
    chart->setSlotVisible(h, false);
    EXPECT_EQ(inkLeftOfThePlot(*chart), 0);
    chart->setSlotVisible(h, true);
    EXPECT_TRUE(chart->isAxisShown(ChartAxis::Left));
    EXPECT_EQ(chart->shownValues(ChartAxis::Left).front(), "0.00");
    EXPECT_GT(inkLeftOfThePlot(*chart), 0);

    // Every line hidden: neither value axis shows values.
    chart->setSlotVisible(h, false);
    chart->setSlotVisible(q, false);
    EXPECT_TRUE(chart->shownValues(ChartAxis::Left).isEmpty());
    EXPECT_TRUE(chart->shownValues(ChartAxis::Right).isEmpty());
}

// Values in the "#,##0.00#" pattern read back as numbers.
double valueOf(const QString& label) { return QString(label).remove(',').toDouble(); }

// Each case gets a fresh 800-pixel-wide chart of the given height with the same range on both
// axes. Every axis must show at least two values that step evenly by at least 0.001, the pattern's
// last decimal, so no rounded value repeats.
TEST_F(ChartTest, ValueAxesNeverRepeatAValueAndKeepTheirStepsEven) {
    struct Case {
        int height;
        double low, high;
    };
    // Velocities a few thousandths apart, on plots low and high, a range far
    // narrower than the pattern's last decimal, values in the thousands, and
    // amplifications on a plot so low that it asks for two values only.
    const Case cases[] = {{300, 0.2001, 0.2048},   {500, 0.2001, 0.2048},    {1000, 0.2001, 0.2048},
                          {1000, -0.0012, 0.0031}, {1000, 0.20401, 0.20402}, {1000, 1234.5012, 1234.5048},
                          {700, 0.2, 0.212},       {150, 0.86, 1.145},       {150, 0.68, 1.12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " pixels, " << c.low << " .. " << c.high);
        chart = std::make_unique<Chart>();
        chart->resize(800, c.height);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        line(kGreen, {c.low, c.high});
        // The right axis's line runs from high to low, so both axes cover the same range.
        chart->setValueAxis(line(kBlue, {c.high, c.low}), ValueAxis::Right);
        for (ChartAxis axis : {ChartAxis::Left, ChartAxis::Right}) {
            const QStringList values = chart->shownValues(axis);
            ASSERT_GE(values.size(), 2) << values.join(' ').toStdString();
            const double step = valueOf(values[1]) - valueOf(values[0]);
            // The 1e-9 slack absorbs the error of reading the rounded texts back as doubles.
            EXPECT_GE(step, 0.001 - 1e-9) << values.join(' ').toStdString();
            for (qsizetype i = 1; i < values.size(); ++i)
                EXPECT_NEAR(valueOf(values[i]) - valueOf(values[i - 1]), step, 1e-9)
                    << "not evenly apart or repeated: " << values.join(' ').toStdString();
        }
    }
}

// Only points with a non-empty label get a bottom label. With the labels turned, the space in each
// label becomes a line break.
TEST_F(ChartTest, BottomLabelsOnlyWhereNotEmpty) {
    const int slot = chart->addSlot(kGreen);
    const char* labels[] = {"01/01/2026 00:00", "", "", "01/01/2026 12:00", "", "", "02/01/2026 00:00"};
    for (int i = 0; i < 7; ++i) chart->append(slot, i, i % 3, labels[i]);
    chart->setBottomLabelsTurned(true);
    using Labels = QVector<QPair<double, QString>>;
    EXPECT_EQ(chart->shownBottomLabels(),
              (Labels{{0, "01/01/2026\n00:00"}, {3, "01/01/2026\n12:00"}, {6, "02/01/2026\n00:00"}}));

    // After clear, two short labels without a space show unchanged at x 0 and 1.
    chart->clear(slot);
    chart->append(slot, 0, 1, "H1");
    chart->append(slot, 1, 2, "H2");
    EXPECT_EQ(chart->shownBottomLabels(), (Labels{{0, "H1"}, {1, "H2"}}));
}

// Out of 300 labels, a thinned set is shown that keeps the first and the last. Any two shown
// neighbours are at least the sum of their half widths apart in the tick font, so none overlap.
TEST_F(ChartTest, CrowdedLabelsAreThinnedKeepingBothEnds) {
    const int slot = chart->addSlot(kGreen);
    QVector<double> xs, ys;
    QStringList labels;
    for (int i = 0; i < 300; ++i) {
        xs << i;
        ys << i % 7;
        labels << "label" + QString::number(i);
    }
    chart->appendPoints(slot, xs, ys, labels);
    const auto shown = chart->shownBottomLabels();
    ASSERT_GT(shown.size(), 2);
    EXPECT_LT(shown.size(), 300);
    EXPECT_EQ(shown.first().second, "label0");
    EXPECT_EQ(shown.last().second, "label299");
    const QFontMetrics metrics(look::tahoma(8));  // the tick labels' font
    for (qsizetype i = 1; i < shown.size(); ++i) {
        // The label's x value is also its point index, since point i was appended at x = i.
        const int gap = chart->pointPosition(slot, int(shown[i].first)).x() -
                        chart->pointPosition(slot, int(shown[i - 1].first)).x();
        const int halfWidths =
            (metrics.horizontalAdvance(shown[i].second) + metrics.horizontalAdvance(shown[i - 1].second)) / 2;
        EXPECT_GE(gap, halfWidths) << shown[i - 1].second.toStdString() << " overlaps "
                                   << shown[i].second.toStdString();
    }
}

// A lone point draws nothing at its place until setSinglePointAsDot is set. The dot then also
// covers the pixel 2 across and 2 down. With a second point the slot is a line again and the dot
// is gone.
TEST_F(ChartTest, OnePointLineIsDrawnAsADot) {
    const int slot = line(kBlue, {5});
    const QPoint at = chart->pointPosition(slot, 0);
    EXPECT_NE(pixel(at), kBlue);
    chart->setSinglePointAsDot(slot, true);
    EXPECT_EQ(pixel(at), kBlue);
    EXPECT_EQ(pixel(at + QPoint(2, 2)), kBlue);
    // A second point makes it a line again, without the dot.
    chart->append(slot, 1, 5);
    EXPECT_NE(pixel(chart->pointPosition(slot, 0) + QPoint(0, 3)), kBlue);
}

TEST_F(ChartTest, APointsSlotDotsEveryPointWithoutJoiningThem) {
    const QVector<double> ys = {0, 4, 0, 4};
    const int slot = line(kRed, ys, "measured", SlotKind::Points);
    EXPECT_EQ(chart->kind(slot), SlotKind::Points);
    // Counts how many of the four point positions show the slot's red in the chart image.
    const auto dots = [&] {
        const QImage image = chart->image();
        int shown = 0;
        for (int i = 0; i < ys.size(); ++i) shown += image.pixelColor(chart->pointPosition(slot, i)) == kRed;
        return shown;
    };
    EXPECT_EQ(dots(), 4);
    // Nothing between the dots, and a dot is round: a few pixels across.
    const QPoint first = chart->pointPosition(slot, 0), second = chart->pointPosition(slot, 1);
    EXPECT_NE(pixel((first + second) / 2), kRed);
    EXPECT_EQ(pixel(second + QPoint(2, 0)), kRed);
    EXPECT_EQ(pixel(second + QPoint(0, 2)), kRed);
    // The default dot reaches 2 pixels from the centre but not 6; a point size of 15 does.
    EXPECT_NE(pixel(second + QPoint(0, 6)), kRed);
    chart->setPointSize(slot, 15);
    EXPECT_EQ(pixel(second + QPoint(0, 6)), kRed);

    // The legend entry shows a dot where a line's entry shows a line (after
    // the check box: 11 pixels and a gap of 5), and hides and shows every dot.
    const int lineSlot = line(kBlue, {1, 2, 1, 2}, "computed");
    const auto iconColumns = [&](int of, const QColor& colour) {
        const QRect entry = chart->legendEntryRect(of);
        const QImage image = chart->image();
        int columns = 0;
        // Scans 18 columns starting 16 pixels into the entry, past the 11-pixel check box and the
        // 5-pixel gap. A line's icon fills at least 16 of them, a dot's only 3 to 8.
        for (int x = entry.left() + 16; x < entry.left() + 16 + 18; ++x) {
            bool hit = false;
            for (int y = entry.top(); y <= entry.bottom() && !hit; ++y) hit = image.pixelColor(x, y) == colour;
            columns += hit;
        }
        return columns;
    };
    EXPECT_GE(iconColumns(lineSlot, kBlue), 16);
    EXPECT_GE(iconColumns(slot, kRed), 3);
    EXPECT_LE(iconColumns(slot, kRed), 8);
    click(chart->legendEntryRect(slot).center());
    EXPECT_FALSE(chart->isSlotVisible(slot));
    EXPECT_EQ(dots(), 0);
    click(chart->legendEntryRect(slot).center());
    EXPECT_EQ(dots(), 4);
}

TEST_F(ChartTest, ValueMarksShowAboveThePoints) {
    const int slot = chart->addSlot(kRed);
    chart->append(slot, 0, 12.5, "Q1");
    chart->setSinglePointAsDot(slot, true);
    const QColor markBackground(255, 255, 225);
    // Searches 6 to 30 pixels above the point, and 30 to each side, for the fill of a value mark.
    const auto markAbove = [&] {
        const QImage image = chart->image();
        const QPoint point = chart->pointPosition(slot, 0);
        for (int y = point.y() - 30; y < point.y() - 6; ++y)
            for (int x = point.x() - 30; x <= point.x() + 30; ++x)
                if (image.pixelColor(x, y) == markBackground) return true;
        return false;
    };
    EXPECT_FALSE(markAbove());
    chart->setValueMarks(slot, true);
    EXPECT_TRUE(chart->valueMarks(slot));
    EXPECT_TRUE(markAbove());
    chart->setSlotVisible(slot, false);
    EXPECT_FALSE(markAbove());
}

// highest and lowest scan the slot's values; after clear they return no value.
TEST_F(ChartTest, HighestAndLowest) {
    const int slot = line(kGreen, {1.25, -0.5, 1.75, 0});
    EXPECT_EQ(chart->highest(slot), 1.75);
    EXPECT_EQ(chart->lowest(slot), -0.5);
    chart->clear(slot);
    EXPECT_EQ(chart->pointCount(slot), 0);
    EXPECT_FALSE(chart->highest(slot).has_value());
    EXPECT_FALSE(chart->lowest(slot).has_value());
}

TEST_F(ChartTest, AreaFillsDownToThePlotBottomAndHidesThroughTheLegend) {
    const QColor grey(190, 190, 190);
    line(kBlue, {4, 4, 4});
    const int bed = line(grey, {-2, -2, -2}, "Bed", SlotKind::Area);
    // Halfway between the bed's middle point and the plot bottom lies inside the area if it fills
    // downward.
    const QPoint under(chart->pointPosition(bed, 1).x(),
                       (chart->pointPosition(bed, 1).y() + chart->plotRect().bottom()) / 2);
    EXPECT_EQ(pixel(under), grey);
    click(chart->legendEntryRect(bed).center());
    EXPECT_FALSE(chart->isSlotVisible(bed));
    EXPECT_NE(pixel(under), grey);
}

TEST_F(ChartTest, FaintLinesLieBehindLinesInALighterShade) {
    const int moving = line(kBlue, {1, 1, 1});
    const int envelope = line(kBlue, {1, 1, 2}, {}, SlotKind::Faint);
    // At point 0 both lines are at 1, and the normal line's blue shows there, so the faint line is
    // drawn beneath it.
    EXPECT_EQ(pixel(chart->pointPosition(moving, 0)), kBlue);
    const QColor faint = pixel(chart->pointPosition(envelope, 2));
    EXPECT_GT(faint.lightness(), kBlue.lightness());
    EXPECT_EQ(faint.hue(), kBlue.hue());
}

// hovered gives the bottom-axis value under the mouse and the position in canvas coordinates, not
// global ones as the clicks do. Moving into the margin ends the hover once.
TEST_F(ChartTest, HoverReportsTheBottomAxisCoordinate) {
    const int slot = line(kGreen, {0, 1, 2, 3, 4, 5});
    QSignalSpy hovered(chart.get(), &Chart::hovered);
    QSignalSpy ended(chart.get(), &Chart::hoverEnded);
    const QPoint over = chart->pointPosition(slot, 4);
    QTest::mouseMove(chart->canvas(), over);
    ASSERT_GE(hovered.count(), 1);
    EXPECT_NEAR(hovered.last().at(0).toDouble(), 4, 0.05);
    EXPECT_EQ(hovered.last().at(1).toPoint(), over);
    QTest::mouseMove(chart->canvas(), QPoint(2, 2));  // the margin
    EXPECT_EQ(ended.count(), 1);
}

// A readout appears on the canvas but is left out of image(), and hiding it restores exactly the
// earlier canvas.
TEST_F(ChartTest, ReadoutIsDrawnButNeverInPictures) {
    line(kGreen, {0, 1, 2});
    const QImage before = chart->image();
    chart->showReadout("01/01/2026 00:00\nH1  1.25", chart->plotRect().center());
    EXPECT_TRUE(chart->isReadoutShown());
    EXPECT_NE(chart->canvas()->grab().toImage(), before);
    EXPECT_EQ(chart->image(), before);
    chart->hideReadout();
    EXPECT_FALSE(chart->isReadoutShown());
    EXPECT_EQ(chart->canvas()->grab().toImage(), before);
}

// beforeAxesDrawn fires during each redraw, after a changed value axis has taken effect: the hook
// records false before the move to the right and true after it.
TEST_F(ChartTest, HookBeforeTheAxesSeesTheCurrentState) {
    const int q = line(kBlue, {1, 2});
    std::vector<bool> rightShown;
    QObject::connect(chart.get(), &Chart::beforeAxesDrawn, [&] {
        rightShown.push_back(chart->valueAxis(q) == ValueAxis::Right && chart->isAxisShown(ChartAxis::Right));
    });
    chart->redraw();
    chart->setValueAxis(q, ValueAxis::Right);
    chart->redraw();
    EXPECT_EQ(rightShown, (std::vector<bool>{false, true}));
}

// The Tahoma-compatible font states a line spacing smaller than its glyphs:
// lines set at it run into each other.
TEST_F(ChartTest, TitleLinesKeepAFreeRowBetweenThem) {
    chart->setChartTitle({"Tidal asymmetry of the water level along the node line (g)",
                          "2 G(M2) - G(M4) from 0 to 180 degrees: flood dominant (the rise is shorter)"});
    line(kGreen, {0, 1, 2});
    const QRect title = chart->titleRect();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_LT(title.bottom(), chart->plotRect().top());
    // titleLineRuns counts separate runs of inked rows in the title, so 2 means a blank row lies
    // between the two lines.
    EXPECT_EQ(titleLineRuns(*chart), 2) << "one run of inked rows per line";
    // The lines are still one clickable title.
    QSignalSpy clicked(chart.get(), &Chart::titleClicked);
    // A click two pixels above the bottom of the title, on its last line, still counts as a title
    // click.
    click(QPoint(title.center().x(), title.bottom() - 2));
    EXPECT_EQ(clicked.count(), 1);
}

// Single points with marks at different heights, as the discharges of a
// model of one branch at several times: the highest mark stays in the plot.
TEST_F(ChartTest, MarksOfTheHighestPointsStayBelowTheTitle) {
    chart->setChartTitle({"Job Name: One   -   Discharges (m3/sec)"});
    chart->setEndSpace(ChartAxis::Left, 5);
    // Three one-point slots, 1 to 3, with the values 0, -300 and 150. The topmost mark pixel must
    // lie below the title and inside the plot.
    for (double q : {0.0, -300.0, 150.0}) {
        const int slot = chart->addSlot(kRed);
        chart->append(slot, 0, q, "Q1");
        chart->setSinglePointAsDot(slot, true);
        chart->setValueMarks(slot, true);
    }
    const QImage image = chart->image();
    int top = -1;
    for (int y = 0; y < image.height() && top < 0; ++y)
        for (int x = 0; x < image.width() && top < 0; ++x)
            if (image.pixelColor(x, y) == kMarkBackground) top = y;
    ASSERT_GE(top, 0) << "no mark drawn";
    EXPECT_GT(top, chart->titleRect().bottom());
    EXPECT_GE(top, chart->plotRect().top());
    // Without marks the end space is what was set.
    for (int slot = 1; slot <= 3; ++slot) chart->setValueMarks(slot, false);
    // Slot 3 holds 150, the highest value, and with the marks off it sits the set 5 pixels below
    // the plot's top.
    EXPECT_NEAR(chart->pointPosition(3, 0).y() - chart->plotRect().top(), 5, 1);
}

// Points of nearly one value at one place (a model of one branch ticked at
// several times): their marks stand apart, in a column beside the points,
// in the order of the values, inside the plot.
TEST_F(ChartTest, MarksThatWouldCoverEachOtherStandApart) {
    chart->setChartTitle({"Job Name: One   -   Discharges (m3/sec)"});
    chart->setEndSpace(ChartAxis::Left, 5);
    const double values[] = {0, 107.34, -219.03, 4198.52, 20};
    // Five one-point slots at x 0 with marks, numbered 1 to 5 in the order of these values.
    for (double q : values) {
        const int slot = chart->addSlot(kRed);
        chart->append(slot, 0, q, "Q1");
        chart->setSinglePointAsDot(slot, true);
        chart->setValueMarks(slot, true);
    }
    const QRect plot = chart->plotRect();
    std::vector<QRect> boxes;
    for (int slot = 1; slot <= 5; ++slot) {
        const QRect box = chart->markRect(slot, 0);
        ASSERT_FALSE(box.isEmpty()) << slot;
        // The rectangle grows by one pixel to the right and down, so a box may reach one pixel
        // past the plot's inclusive right and bottom edges.
        EXPECT_TRUE(plot.adjusted(0, 0, 1, 1).contains(box)) << slot;
        for (const QRect& other : boxes) EXPECT_FALSE(box.intersects(other)) << slot;
        boxes.push_back(box);
    }
    // Higher values above lower ones.
    EXPECT_LT(boxes[1].top(), boxes[4].top());
    EXPECT_LT(boxes[4].top(), boxes[0].top());
    EXPECT_LT(boxes[0].top(), boxes[2].top());
    // A mark alone stays above its point.
    chart->setSlotVisible(1, false);
    chart->setSlotVisible(2, false);
    chart->setSlotVisible(3, false);
    chart->setSlotVisible(5, false);
    const QRect alone = chart->markRect(4, 0);
    EXPECT_LT(alone.bottom(), chart->pointPosition(4, 0).y());
    EXPECT_NEAR(alone.center().x(), chart->pointPosition(4, 0).x(), 1);
    EXPECT_TRUE(chart->markRect(1, 0).isEmpty()) << "a hidden slot shows no mark";
}

TEST_F(ChartTest, ASlotLeftOutOfTheRangeIsDrawnWithinTheOthersRange) {
    const QColor grey(190, 190, 190);
    const int level = line(kBlue, {1, 2, 1.5});
    const int bed = line(grey, {-10, -10, -10}, "Bed", SlotKind::Area);
    EXPECT_TRUE(chart->isInAxisRange(bed));
    EXPECT_LT(chart->axisRange(ChartAxis::Left).lower, -10);

    // A slot taken out of the range fitting no longer widens the axis: without the bed at -10, the
    // level's lowest point is again 10 pixels above the plot's bottom.
    chart->setInAxisRange(bed, false);
    EXPECT_FALSE(chart->isInAxisRange(bed));
    EXPECT_NEAR(chart->plotRect().bottom() - chart->pointPosition(level, 0).y(), 10, 1);  // the levels' own range
    EXPECT_GT(chart->axisRange(ChartAxis::Left).lower, 0.9);
    // A bed within that range shows there.
    chart->clear(bed);
    chart->appendPoints(bed, {0, 1, 2}, {1.2, 1.2, 1.0});
    const QPoint under(chart->pointPosition(bed, 1).x(), chart->plotRect().bottom() - 2);
    EXPECT_EQ(pixel(under), grey);
    EXPECT_GT(chart->axisRange(ChartAxis::Left).lower, 0.9);

    // Alone on its axis it sets the range.
    chart->setSlotVisible(level, false);
    EXPECT_LT(chart->axisRange(ChartAxis::Left).upper, 1.3);
}

TEST_F(ChartTest, TheLegendStaysWholeInsideTheChart) {
    line(kGreen, {0, 1, 2}, "M2 - A Tidal constituent (m)");
    chart->setPlotMargins(QMargins(100, 80, 270, 45));
    // x 700 would put the legend past the chart's right edge. It is moved left to stay inside the
    // 800 pixels but keeps its top at 81 and stays right of the plot.
    chart->setLegendAt(QPoint(800 - 100, 81));  // further right than it fits
    QRect legend = chart->legendRect();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_LT(legend.right(), 800);
    EXPECT_EQ(legend.top(), 81);
    EXPECT_GT(legend.left(), chart->plotRect().right());
    EXPECT_LT(chart->legendEntryRect(1).right(), 800);

    // On the right, beside a right axis of wide values: right of them, the
    // margin grown so that both fit.
    const int q = line(kBlue, {-123456, 0, 98765}, "Q1 Discharges (m3/sec)");
    chart->setValueAxis(q, ValueAxis::Right);
    chart->setLegendRight(81);
    legend = chart->legendRect();
    EXPECT_LT(legend.right(), 800);
    EXPECT_EQ(legend.top(), 81);
    EXPECT_GE(legend.left(), chart->plotRect().right() + widestValue(chart->axisRange(ChartAxis::Right)));
    for (int slot : {1, q}) EXPECT_LT(chart->legendEntryRect(slot).right(), 800);
}

TEST_F(ChartTest, SideRoomKeepsTheAxesValuesClearOfIt) {
    const int q = line(kBlue, {-25000, 0, 25000});
    chart->setPlotMargins(QMargins(100, 20, 40, 30));
    EXPECT_EQ(chart->plotRect().left(), 100);
    // The left values are wider than 40 pixels, so 80 pixels of side room plus the values exceed
    // the 100-pixel margin, and setSideRoom has to move the plot right.
    EXPECT_LT(chart->plotRect().left() - widestValue(chart->axisRange(ChartAxis::Left)), 60);

    chart->setSideRoom(80, 0);
    const QImage image = chart->image();
    // Every pixel of the 80-pixel side room is white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(image.pixelColor(x, y), Qt::white) << x << "," << y;
    EXPECT_GE(chart->plotRect().left(), 80 + widestValue(chart->axisRange(ChartAxis::Left)));

    // On the right: a column at least that wide right of the right axis's values.
    chart->setValueAxis(q, ValueAxis::Right);
    // 150 pixels of right side room leave the plot's left edge alone and fit after the right
    // axis's values within the 800 pixels.
    chart->setSideRoom(0, 150);
    EXPECT_EQ(chart->plotRect().left(), 100);
    EXPECT_LE(chart->plotRect().right() + widestValue(chart->axisRange(ChartAxis::Right)) + 150, 800);
    const int withColumn = chart->plotRect().right();
    chart->setSideRoom(0, 0);
    EXPECT_GT(chart->plotRect().right(), withColumn);
    EXPECT_GE(800 - chart->plotRect().right(), widestValue(chart->axisRange(ChartAxis::Right)))
        << "the values still fit in the margin";
}

}  // namespace
}  // namespace zova::gui::testing
