// A shown chart of a fixed size, with helpers to fill slots and to click it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "text/valuepattern.h"
#include "views/chart/chart.h"
#include "views/common/look.h"

namespace zova::gui::testing {

// The width of the widest value a value axis of this range can show: its
// labels lie within the range, in the "#,##0.00#" pattern of the tick font.
inline int widestValue(const AxisRange& range) {
    const QFontMetrics metrics(look::tahoma(8));
    return std::max(metrics.horizontalAdvance(QString::fromStdString(formatValuePattern(range.lower))),
                    metrics.horizontalAdvance(QString::fromStdString(formatValuePattern(range.upper))));
}

// The runs of consecutive rows of `area` that hold anything but white: the
// lines of a text, where one free pixel row at least keeps them apart.
inline int inkedRuns(const QImage& image, const QRect& area) {
    int runs = 0;
    bool inRun = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inked = false;
        for (int x = area.left(); x <= area.right() && !inked; ++x) inked = image.pixelColor(x, y) != Qt::white;
        if (inked && !inRun) ++runs;
        inRun = inked;
    }
    return runs;
}

// The runs of inked rows in the band of a chart's title.
inline int titleLineRuns(Chart& chart) {
    const QImage image = chart.image();
    const QRect title = chart.titleRect();
    return inkedRuns(image, title.adjusted(0, -3, 0, 3).intersected(image.rect()));
}

struct ChartTest : ::testing::Test {
    std::unique_ptr<Chart> chart;

    void SetUp() override {
        chart = std::make_unique<Chart>();
        chart->resize(800, 500);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }
    void TearDown() override { chart.reset(); }

    // A slot of the given colour and title holding ys at x = 0, 1, 2, ...
    int line(const QColor& colour, const QVector<double>& ys, const QString& title = {},
             SlotKind kind = SlotKind::Line) {
        const int slot = chart->addSlot(colour, kind);
        chart->setTitle(slot, title);
        QVector<double> xs;
        for (qsizetype i = 0; i < ys.size(); ++i) xs.append(static_cast<double>(i));
        chart->appendPoints(slot, xs, ys);
        return slot;
    }
    void click(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(chart->canvas(), button, {}, pos);
    }
    QColor pixel(const QPoint& pos) { return chart->image().pixelColor(pos); }
};

}  // namespace zova::gui::testing
