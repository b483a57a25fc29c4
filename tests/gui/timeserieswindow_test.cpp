// The time series graph window driven as a user would: legend and line
// clicks, the two pop-up menus, the range commands, the exports, the selected
// rows table, Ctrl+C and the hover read-out.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "chartfixture.h"
#include "modalscript.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "views/chart/chart.h"
#include "views/timeseries/selectedseriesform.h"
#include "views/timeseries/timeseriesgraphform.h"

namespace zova::gui::testing {
namespace {

using zova::testing::FakeUserInterface;
using zova::testing::ModelBuilder;
using zova::testing::ResultsBuilder;

// The colour the chart gives the first slot's line, and the colour the right marker takes when
// that line is clicked. The comparison with a QColor is exact, so every component must match.
const QColor kGreen(0, 202, 0);

// Collects the item texts in row order. Comparisons with a QStringList therefore check the order
// as well as the contents. An empty list gives an empty QStringList, which the tests use to mean
// "no titles on that side".
QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Returns the first action whose text matches exactly, or nullptr when none does. Callers trigger
// the result directly, so the text must match character for character, including the doubled and
// trailing spaces of the chart menu's commands.
QAction* menuItem(const QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Reads the whole file in binary mode, so the export's "\r\n" line ends reach the comparison
// unchanged. A file that does not exist reads as an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test calls open() with its field codes after any change to `results`. The form is built on
// the fixture's results, model and fake user interface, so these must outlive it.
struct TimeSeriesWindowTest : ::testing::Test {
    FakeUserInterface ui;
    // H of node j in row r is j + r/1000, and Q of branch j is -(100 j + r). For example, H1 in
    // row 10 is 1.010 and Q2 in row 7 is -207.
    RunResults results = ResultsBuilder().branches(3).rows(48);  // hourly, 01/01/2000 00:00 .. 02/01/2000 23:00
    Model model = ModelBuilder().jobname("Scheldt");
    std::unique_ptr<TTimeSeriesGraphForm> form;
    // Receives the exported text files and the saved pictures. It is removed with the fixture.
    QTemporaryDir dir;

    // Calling open again destroys the previous form before the new one takes its place. Tests use
    // this to try several field lists in turn. Waiting for exposure gives the window real
    // geometry, so grabs, clicks and point positions are taken on the laid-out chart.
    void open(std::vector<std::string> fields) {
        form = std::make_unique<TTimeSeriesGraphForm>(results, model, ui, fields);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        draw();
    }
    // The form is destroyed here, while the results, the model and the fake user interface it
    // refers to are all still alive.
    void TearDown() override { form.reset(); }

    Chart& chart() { return *form->chart(); }
    // Positions, shown values and grabs are read after a redraw, so every helper that changes the
    // chart ends with one.
    void draw() { chart().redraw(); }
    QStringList left() { return items(form->leftTitles()); }
    QStringList right() { return items(form->rightTitles()); }

    // The menu texts carry odd spacing, such as a trailing space after "H series". The string
    // passed here must copy it exactly, or menuItem returns nullptr.
    QAction* chartCommand(const char* text) { return menuItem(form->chartMenu(), QString::fromLatin1(text)); }
    // Opens the chart's pop-up with a right click, as its enabled states are set when it opens.
    void openChartMenu() {
        // The click lands at the centre of the plot. The ASSERT ends the test if the pop-up did
        // not appear, instead of triggering commands whose enabled states were never set.
        QTest::mouseClick(chart().canvas(), Qt::RightButton, {}, chart().plotRect().center());
        ASSERT_TRUE(form->chartMenu()->isVisible());
    }
    // The pop-up is hidden after the trigger, so the next right click opens it afresh. The redraw
    // makes the side lists and the axes reflect the switch before the test reads them.
    void switchAxis(const char* text) {
        openChartMenu();
        chartCommand(text)->trigger();
        form->chartMenu()->hide();
        draw();
    }
    // A real click on the legend entry of a slot.
    void toggleInLegend(int slot) {
        // An empty rectangle means the slot has no legend entry. The test stops there rather than
        // clicking somewhere on the canvas that toggles nothing.
        const QRect entry = chart().legendEntryRect(slot);
        ASSERT_FALSE(entry.isEmpty());
        QTest::mouseClick(chart().canvas(), Qt::LeftButton, {}, entry.center());
        draw();
    }
    // Opens the date list's menu with a right click on the list.
    QMenu* openDateMenu() {
        QTableView* list = form->dateList();
        // The signal is emitted directly instead of clicking. The form's handler builds the date
        // menu, which is then read back from the form.
        emit list->customContextMenuRequested(QPoint(20, 20));
        return form->dateMenu();
    }
    // The first date-menu command draws the selected rows. As
    // ABuildPutsEveryLineBackOnTheLeftAndVisible shows, this rebuild also resets axis sides and
    // visibility.
    void rangeCommand(int top, int bottom) {
        form->selectRows(top, bottom);
        openDateMenu()->actions().at(0)->trigger();
        form->dateMenu()->hide();
        draw();
    }
    // Rows count from 1 and are hourly from midnight. Row 5 is "01/01/2000 04:00", and row 48 is
    // "02/01/2000 23:00".
    QString date(int row) { return QString::fromStdString(std::string(form->table().dateTime(row))); }
};

TEST_F(TimeSeriesWindowTest, WindowCaptionSizeDateListAndTitle) {
    open({"H2", "", "Q1"});
    // The job name follows the caption after a fixed run of spaces.
    EXPECT_EQ(form->windowTitle(), "Time series graph          Scheldt");
    const QSize screen = form->screen()->geometry().size();
    // The window is 30 pixels smaller than the screen in each direction. Equal minimum and maximum
    // sizes fix it at that size.
    EXPECT_EQ(form->size(), screen - QSize(30, 30));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    QTableView* list = form->dateList();
    EXPECT_EQ(list->width(), 132);
    EXPECT_EQ(list->x(), 33);
    EXPECT_EQ(list->columnWidth(0), 110);
    // Only the date column is visible; the two other columns are present with zero width.
    EXPECT_EQ(list->columnWidth(1), 0);
    EXPECT_EQ(list->columnWidth(2), 0);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Date time");
    EXPECT_EQ(list->model()->rowCount(), 48);
    // The selection starts on the first row, both top and bottom.
    EXPECT_EQ(form->selectionTop(), 1);
    EXPECT_EQ(form->selectionBottom(), 1);

    // The empty middle field adds no code to the title. Codes are preceded by seven spaces after
    // the heading, five between codes, and five before the full date range.
    EXPECT_EQ(chart().chartTitle(), QStringList({"Scheldt", " ",
                                                 "Time Series Graph" + QString(7, ' ') + "H2" + QString(5, ' ') + "Q1" +
                                                     QString(5, ' ') + "01/01/2000 00:00 - 02/01/2000 23:00"}));
    EXPECT_EQ(chart().title(1), "H2 Waterlevels (ref. + m)");
    EXPECT_EQ(chart().title(2), "Q1 Discharges (m3/sec)");
    // The empty field still takes slot 3, but without a series.
    EXPECT_EQ(chart().title(3), "");  // a slot without a series has no legend entry
    EXPECT_EQ(chart().pointCount(1), 48);
    // H2 rises with the rows, so its lowest value is row 1's: 2 + 1/1000 = 2.001. Q1 falls with
    // the rows, so its highest is row 1's: -(100 + 1) = -101.
    EXPECT_DOUBLE_EQ(*chart().lowest(1), 2.001);
    EXPECT_DOUBLE_EQ(*chart().highest(2), -101);
    EXPECT_EQ(chart().colour(1), kGreen);
    // Side lists at mid-height, the right one at the legend's left edge.
    const int listTop = chart().height() / 2 - 80;
    const QRect leftList = form->leftTitles()->geometry();
    EXPECT_EQ(leftList.topLeft(), QPoint(3, listTop));
    EXPECT_EQ(leftList.height(), 80);
    EXPECT_GE(leftList.width(), 70);  // wider only where a title needs it
    EXPECT_GE(form->leftTitles()->width(), form->leftTitles()->fontMetrics().horizontalAdvance("Q (m3/sec)"));
    // While nothing stands on the right axis, the right list keeps a fixed place 250 pixels from
    // the chart's right edge.
    EXPECT_EQ(form->rightTitles()->geometry(), QRect(chart().width() - 250, listTop, 70, 80));
    // The 17 by 18 marker stays hidden until a line is clicked.
    EXPECT_EQ(form->leftMarker()->geometry(), QRect(3, listTop + 80, 17, 18));
    EXPECT_FALSE(form->leftMarker()->isVisible());
}

TEST_F(TimeSeriesWindowTest, LevelDischargeVelocityListsAndTheQSwitch) {
    open({"H2", "Q2", "V2"});
    // The left list orders quantities as H, V, Q, not in the order of the fields (H2, Q2, V2).
    EXPECT_EQ(left(), QStringList({"H (m)", "V (m/sec)", "Q (m3/sec)"}));
    EXPECT_TRUE(right().isEmpty());
    // The right axis appears only once a line is switched onto it.
    EXPECT_FALSE(chart().isAxisShown(ChartAxis::Right));

    // Only the discharge line moves; the level and velocity lines stay on the left.
    switchAxis("Switch axes for Q series");
    EXPECT_EQ(chart().valueAxis(2), ValueAxis::Right);
    EXPECT_EQ(chart().valueAxis(1), ValueAxis::Left);
    EXPECT_TRUE(chart().isAxisShown(ChartAxis::Right));
    EXPECT_EQ(left(), QStringList({"H (m)", "V (m/sec)"}));
    EXPECT_EQ(right(), QStringList({"Q (m3/sec)"}));
    // The legend and the right list make room for the right axis's values.
    EXPECT_GE(form->rightTitles()->x(), chart().plotRect().right() + 60);
    const int legendLeft = chart().legendEntryRect(1).left();
    EXPECT_GE(legendLeft, form->rightTitles()->x());  // the legend moved with it
    EXPECT_LT(legendLeft, form->rightTitles()->x() + 20);

    switchAxis("Switch axes for Q series");  // and back
    // Switching back returns the list to its fixed place, 250 pixels from the edge.
    EXPECT_EQ(form->rightTitles()->x(), chart().width() - 250);
    EXPECT_EQ(chart().valueAxis(2), ValueAxis::Left);
    EXPECT_EQ(left(), QStringList({"H (m)", "V (m/sec)", "Q (m3/sec)"}));
}

// A hidden line is not moved by the switch. Only the visible discharge line goes to the right.
TEST_F(TimeSeriesWindowTest, AHiddenDischargeLineStaysWhereItIsWhenTheOthersSwitch) {
    open({"Q1", "Q2"});
    toggleInLegend(1);
    EXPECT_FALSE(chart().isSlotVisible(1));
    switchAxis("Switch axes for Q series");
    EXPECT_EQ(chart().valueAxis(1), ValueAxis::Left);
    EXPECT_EQ(chart().valueAxis(2), ValueAxis::Right);
    // Q is named on the side of the first visible discharge line.
    EXPECT_TRUE(left().isEmpty());
    EXPECT_EQ(right(), QStringList({"Q (m3/sec)"}));

    // Once visible again, the hidden line is still on the left. Because slot 1 now comes first
    // among visible Q lines, Q is named on the left and disappears from the right.
    toggleInLegend(1);  // shown again, still on the left: it now names Q there
    EXPECT_EQ(left(), QStringList({"Q (m3/sec)"}));
    EXPECT_TRUE(right().isEmpty());
}

// Hiding Q1 keeps the Q title because Q3 is still visible. Hiding Q3 as well removes it.
TEST_F(TimeSeriesWindowTest, HidingEveryLineOfAQuantityRemovesItsTitle) {
    open({"H1", "Q1", "Q3"});
    toggleInLegend(2);
    EXPECT_EQ(left(), QStringList({"H (m)", "Q (m3/sec)"}));
    toggleInLegend(3);
    EXPECT_EQ(left(), QStringList({"H (m)"}));
    EXPECT_TRUE(right().isEmpty());
}

TEST_F(TimeSeriesWindowTest, ConstituentAndLevelOfferOnlyTheHSwitch) {
    open({"m2 - a", "H1"});
    // The constituent code is upper-cased in its legend title.
    EXPECT_EQ(chart().title(1), "M2 - A Tidal constituent (m)");
    EXPECT_EQ(chart().title(2), "H1 Waterlevels (ref. + m)");
    EXPECT_EQ(left(), QStringList({"H (m)", "Const. (m)"}));

    openChartMenu();
    const QList<QAction*> commands = form->chartMenu()->actions();
    // With no velocity or discharge line among the fields, only the H switch is enabled. The other
    // two commands stay in the menu but are disabled.
    ASSERT_EQ(commands.size(), 5);
    EXPECT_EQ(commands[0]->text(), "Save this time series  graph  as bitmap (BMP)");
    EXPECT_EQ(commands[1]->text(), "Export preselected  time series  (CSV  format)");
    EXPECT_EQ(commands[2]->text(), "Switch axis for H series ");
    EXPECT_EQ(commands[3]->text(), "Switch axis for V series");
    EXPECT_EQ(commands[4]->text(), "Switch axes for Q series");
    EXPECT_TRUE(commands[0]->isEnabled());
    EXPECT_TRUE(commands[1]->isEnabled());
    EXPECT_TRUE(commands[2]->isEnabled());
    EXPECT_FALSE(commands[3]->isEnabled());
    EXPECT_FALSE(commands[4]->isEnabled());
    form->chartMenu()->hide();

    // The constituent is also in metres, but the H switch leaves it on the left.
    switchAxis("Switch axis for H series ");  // the constituent stays left
    EXPECT_EQ(left(), QStringList({"Const. (m)"}));
    EXPECT_EQ(right(), QStringList({"H (m)"}));
}

TEST_F(TimeSeriesWindowTest, ClickOnARightAxisLevelLineShowsTheRightMarker) {
    open({"H1", "H3"});
    switchAxis("Switch axis for H series ");
    ASSERT_EQ(chart().valueAxis(1), ValueAxis::Right);

    // The click lands on the 21st point of slot 1, a level line that is now on the right axis.
    QTest::mouseClick(chart().canvas(), Qt::LeftButton, {}, chart().pointPosition(1, 20));
    QMenu* info = form->lineInfoMenu();
    ASSERT_TRUE(info->isVisible());
    ASSERT_EQ(info->actions().size(), 1);
    EXPECT_EQ(info->actions().at(0)->text(), "H: Right axis...");
    EXPECT_TRUE(form->rightMarker()->isVisible());
    EXPECT_FALSE(form->leftMarker()->isVisible());
    // The pixel near the middle of the 17 by 18 marker carries the clicked line's colour.
    EXPECT_EQ(form->rightMarker()->grab().toImage().pixelColor(8, 9), kGreen);
    info->hide();
    // Closing the line menu hides the marker with it.
    EXPECT_FALSE(form->rightMarker()->isVisible());

    // Slot 2 does not answer.
    QTest::mouseClick(chart().canvas(), Qt::LeftButton, {}, chart().pointPosition(2, 20));
    // Neither the menu nor the marker appears for this click.
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(form->rightMarker()->isVisible());
}

TEST_F(TimeSeriesWindowTest, ClickOnALeftAxisLineShowsTheLeftMarkerInItsColour) {
    open({"H1", "H2", "V3"});
    QTest::mouseClick(chart().canvas(), Qt::LeftButton, {}, chart().pointPosition(3, 20));
    ASSERT_TRUE(form->lineInfoMenu()->isVisible());
    EXPECT_EQ(form->lineInfoMenu()->actions().at(0)->text(), "V: Left axis...");
    EXPECT_TRUE(form->leftMarker()->isVisible());
    // Slot 3, the velocity line, is drawn in magenta, and the left marker takes that colour.
    EXPECT_EQ(form->leftMarker()->grab().toImage().pixelColor(8, 9), QColor(255, 0, 255));
    form->lineInfoMenu()->hide();
    EXPECT_FALSE(form->leftMarker()->isVisible());
}

TEST_F(TimeSeriesWindowTest, RangeCommandDrawsTheSelectedRows) {
    open({"H1", "Q2"});
    form->selectRows(10, 20);
    QMenu* menu = openDateMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    // The first command names the selected range by the dates of its top and bottom rows.
    EXPECT_EQ(menu->actions().at(0)->text(), "Show range " + date(10) + " - " + date(20));
    EXPECT_EQ(menu->actions().at(1)->text(), "Show all");
    EXPECT_EQ(menu->actions().at(2)->text(), "Show Selected Time Series Table");
    menu->actions().at(0)->trigger();
    menu->hide();
    draw();

    // The range is inclusive, so rows 10 to 20 give 20 - 10 + 1 = 11 points per line.
    EXPECT_EQ(form->firstRow(), 10);
    EXPECT_EQ(form->lastRow(), 20);
    EXPECT_EQ(chart().pointCount(1), 11);
    EXPECT_EQ(chart().pointCount(2), 11);
    // H1 rises row by row: its lowest point is row 10's, its highest row 20's.
    EXPECT_DOUBLE_EQ(*chart().lowest(1), 1.010);
    EXPECT_DOUBLE_EQ(*chart().highest(1), 1.020);
    const auto labels = chart().shownBottomLabels();
    ASSERT_FALSE(labels.isEmpty());
    // The first bottom label stands at x = 0, the first row drawn, with its date and time split
    // across two lines.
    EXPECT_EQ(labels.first().first, 0);
    EXPECT_EQ(labels.first().second, date(10).replace(' ', '\n'));  // date above time
    // The third title line ends with the range drawn, not the whole run.
    EXPECT_TRUE(chart().chartTitle().at(2).endsWith(date(10) + " - " + date(20)));

    menu = openDateMenu();
    // "Show all" returns to rows 1 to 48.
    menu->actions().at(1)->trigger();  // Show all
    menu->hide();
    EXPECT_EQ(form->firstRow(), 1);
    EXPECT_EQ(form->lastRow(), 48);
    EXPECT_EQ(chart().pointCount(1), 48);
}

// Before the rebuild, Q2 was switched right and H1 hidden. After it, both lines are back on the
// left and visible.
TEST_F(TimeSeriesWindowTest, ABuildPutsEveryLineBackOnTheLeftAndVisible) {
    open({"H1", "Q2"});
    switchAxis("Switch axes for Q series");
    toggleInLegend(1);
    rangeCommand(3, 9);
    EXPECT_EQ(chart().valueAxis(2), ValueAxis::Left);
    EXPECT_TRUE(chart().isSlotVisible(1));
    EXPECT_EQ(left(), QStringList({"H (m)", "Q (m3/sec)"}));
}

TEST_F(TimeSeriesWindowTest, SingleRowSelection) {
    open({"H1", "Q1", "V1"});
    form->selectRows(5, 5);
    QMenu* menu = openDateMenu();
    EXPECT_EQ(menu->actions().size(), 3);
    // With a one-row selection the range command's text is empty. Triggering it still draws that
    // row: H1 in row 5 is 1 + 5/1000 = 1.005.
    EXPECT_EQ(menu->actions().at(0)->text(), "");
    menu->actions().at(0)->trigger();
    menu->hide();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(chart().pointCount(slot), 1);
    EXPECT_DOUBLE_EQ(*chart().highest(1), 1.005);

    // The selected rows table lists every data row.
    TShowSelectedTimeSeries rows(form->table(), form->selectionTop(), form->selectionBottom());
    EXPECT_EQ(rows.grid()->model()->rowCount(), 48);
    // Model rows are zero-based, so header 47 carries the date of table row 48.
    EXPECT_EQ(rows.grid()->model()->headerData(47, Qt::Vertical).toString(), date(48));
}

TEST_F(TimeSeriesWindowTest, RowsFiveToSevenInTheTableAndTheGraph) {
    open({"H1", "Q1", "V1"});
    // The first step opens the table from the date menu; the second inspects the window that comes
    // up. The test expects whileModal to report that such a window appeared.
    bool opened = whileModal(
        [&] {
            form->selectRows(5, 7);
            QMenu* menu = openDateMenu();
            // The menu is hidden before its third command is triggered.
            menu->hide();
            menu->actions().at(2)->trigger();  // Show Selected Time Series Table
        },
        [&](QWidget* window) {
            auto* table = qobject_cast<TShowSelectedTimeSeries*>(window);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->windowTitle(), " Selected Time Series");
            QAbstractItemModel* cells = table->grid()->model();
            ASSERT_EQ(cells->rowCount(), 3);  // plus the header row
            EXPECT_EQ(cells->headerData(0, Qt::Vertical).toString(), date(5));
            EXPECT_EQ(cells->headerData(2, Qt::Vertical).toString(), date(7));
            // The code headers are padded with leading spaces to different widths.
            EXPECT_EQ(cells->headerData(0, Qt::Horizontal).toString(), "     H1");
            EXPECT_EQ(cells->headerData(1, Qt::Horizontal).toString(), "    Q1");
            // Levels show six decimals and discharges two. Q1 in row 7 is -(100 + 7) = -107.
            EXPECT_EQ(cells->data(cells->index(0, 0)).toString(), "1.005000");
            EXPECT_EQ(cells->data(cells->index(2, 1)).toString(), "-107.00");
            // Three series: columns 4 to 6 are empty.
            for (int c = 3; c < 6; ++c) {
                EXPECT_EQ(cells->headerData(c, Qt::Horizontal).toString(), "");
                EXPECT_EQ(cells->data(cells->index(1, c)).toString(), "");
            }
            EXPECT_EQ(table->grid()->verticalHeader()->width(), 105);
            EXPECT_EQ(table->grid()->columnWidth(0), 64);
            // The width is the row header plus six 64-pixel columns plus a scroll bar: 105 + 384 =
            // 489, plus the style's scroll bar extent.
            EXPECT_EQ(table->width(), 105 + 6 * 64 + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            EXPECT_EQ(table->grid()->horizontalScrollBar()->maximum(), 0);  // every column in view

            // Ctrl+C copies the selected rows with their date/times, under a
            // header of the series codes, as tab-separated text.
            QTableView* grid = table->grid();
            table->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(table));  // a window shortcut needs its window active
            grid->setFocus();
            // Rows 0 and 1 are table rows 5 and 6, at 04:00 and 05:00. All three series columns
            // are selected.
            grid->selectionModel()->select(QItemSelection(cells->index(0, 0), cells->index(1, 2)),
                                           QItemSelectionModel::ClearAndSelect);
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(),
                      "Date time\tH1\tQ1\tV1\n"
                      "01/01/2000 04:00\t1.005000\t-105.00\t0.100500\n"
                      "01/01/2000 05:00\t1.006000\t-106.00\t0.100600\n");
            // Of the columns, those selected.
            grid->selectionModel()->select(QItemSelection(cells->index(2, 1), cells->index(2, 5)),
                                           QItemSelectionModel::ClearAndSelect);
            // The selection takes row 2 and columns 1 to 5. The three empty columns add nothing,
            // so only Q1 and V1 are copied under the date.
            QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "Date time\tQ1\tV1\n01/01/2000 06:00\t-107.00\t0.100700\n");
        });
    EXPECT_TRUE(opened);

    // The graph draws the same three rows that the table listed.
    rangeCommand(5, 7);
    EXPECT_EQ(chart().pointCount(1), 3);
    EXPECT_EQ(chart().pointCount(3), 3);
}

TEST_F(TimeSeriesWindowTest, ExportWritesTheRowsDrawn) {
    open({"H1", "Q2"});
    // Only the rows drawn, 10 to 20, reach the export, not all 48.
    rangeCommand(10, 20);
    const std::string path = dir.filePath("series.txt").toStdString();
    // The fake dialog answers with the queued file name. The second export finds nothing queued,
    // and the test treats it as cancelled.
    ui.fileNames.push_back(path);
    chartCommand("Export preselected  time series  (CSV  format)")->trigger();

    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "txt");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "c:");
    // The dialog is recorded with overwrite confirmation off.
    EXPECT_FALSE(ui.dialogs[0].confirmOverwrite);
    EXPECT_TRUE(ui.shown.empty());

    // Lines end with CRLF. For row 10 the line is the date, then 1.010000 for H1 and -210.00 for
    // Q2.
    std::string expected = "time series\r\ndate/time,H1,Q2\r\n";
    for (int r = 10; r <= 20; ++r)
        expected +=
            date(r).toStdString() + "," + formatFixed(1 + r / 1000.0, 6) + "," + formatFixed(-(200.0 + r), 2) + "\r\n";
    EXPECT_EQ(fileText(path), expected);

    // Cancelled: no file, no message.
    chartCommand("Export preselected  time series  (CSV  format)")->trigger();
    // The cancelled export still shows a dialog but writes no message.
    EXPECT_EQ(ui.dialogs.size(), 2u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TimeSeriesWindowTest, BitmapSaveAndCancelMessages) {
    open({"H1", "Q2"});
    QAction* save = chartCommand("Save this time series  graph  as bitmap (BMP)");
    save->trigger();  // cancelled before any name was chosen
    // A cancel before any name was chosen gives the message with an empty name, hence the two
    // spaces.
    ASSERT_EQ(ui.texts(), std::vector<std::string>({"file  could not be saved"}));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "bmp");
    // rfind from position 0 equals 0 only when the filter starts with the bitmap entry.
    EXPECT_EQ(ui.dialogs[0].filter.rfind("Bitmaps (*.bmp)|*.bmp", 0), 0u);  // BMP first
    EXPECT_EQ(ui.dialogs[0].initialFolder, QCoreApplication::applicationDirPath().toStdString());

    const std::string path = dir.filePath("graph.bmp").toStdString();
    ui.fileNames.push_back(path);
    save->trigger();
    ASSERT_EQ(ui.texts().back(), "file saved:  " + path);
    const QImage picture(QString::fromStdString(path), "BMP");
    // The saved picture has the chart's size in device pixels, its logical size times the device
    // pixel ratio.
    EXPECT_EQ(picture.size(), chart().size() * chart().devicePixelRatio());
    // "BM" is the signature that starts every BMP file.
    EXPECT_EQ(fileText(path).substr(0, 2), "BM");

    // After a successful save, a cancel names the last file chosen.
    save->trigger();  // cancelled again: names the last file
    EXPECT_EQ(ui.texts().back(), "file " + path + " could not be saved");
}

TEST_F(TimeSeriesWindowTest, FortyMinuteStepAsksOncePerIntermediateRowAndLine) {
    // Five rows at a 40-minute output step replace the hourly table before the form is built.
    results = ResultsBuilder().outputStep(40).rows(5);
    open({"H1", "H2"});
    // Rows 2, 3 and 4 lie between the first and the last, for each of two lines.
    std::vector<std::string> expected;
    // The messages come line by line, then row by row: two lines times rows 2 to 4 gives six
    // texts.
    for (int line = 0; line < 2; ++line)
        for (int r = 2; r <= 4; ++r) expected.push_back("time " + std::string(form->table().dateTime(r)));
    EXPECT_EQ(ui.texts(), expected);
}

TEST_F(TimeSeriesWindowTest, AnEmptyTableDrawsAnEmptyChart) {
    // Neither code finds a series in the generated table, so the window opens with an empty chart.
    open({"X1", "H9"});
    EXPECT_EQ(form->windowTitle(), "Time series graph          Scheldt");
    EXPECT_EQ(chart().pointCount(1), 0);
    EXPECT_TRUE(left().isEmpty());
    // With no codes, the heading and the range are separated by six spaces.
    EXPECT_EQ(chart().chartTitle().at(2),
              "Time Series Graph" + QString(6, ' ') + "01/01/2000 00:00 - 02/01/2000 23:00");
}

TEST_F(TimeSeriesWindowTest, CtrlCCopiesTheChartAsAPicture) {
    open({"H1"});
    // The clipboard is cleared first, so an image left from earlier cannot pass the check.
    QGuiApplication::clipboard()->clear();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Ctrl+C is given to the date list, yet it copies the chart as a picture, not the list's text.
    form->dateList()->setFocus();
    QTest::keyClick(form->dateList(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), chart().size() * chart().devicePixelRatio());
}

// The side lists are the value axes' titles on screen: every picture of the
// chart carries them, and nothing else is added.
TEST_F(TimeSeriesWindowTest, PicturesCarryTheAxisTitleLists) {
    open({"H1", "Q2"});
    switchAxis("Switch axes for Q series");
    ASSERT_EQ(left(), QStringList({"H (m)"}));
    ASSERT_EQ(right(), QStringList({"Q (m3/sec)"}));
    // Grabs are in device pixels. Coordinates are divided by this ratio to compare them with the
    // lists' geometry in widget pixels.
    const qreal ratio = chart().devicePixelRatioF();
    // The canvas grab is the plot without the side lists. Converting to RGB32 lets pixels compare
    // equal regardless of the image's format.
    const QImage plotOnly = chart().canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect lists[] = {form->leftTitles()->geometry(), form->rightTitles()->geometry()};
    // Pixels in a list's place that the plot alone does not have, and any
    // difference outside both lists.
    auto compare = [&](const QImage& picture, const char* what) {
        const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), plotOnly.size()) << what;
        int inside[2] = {0, 0};
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == plotOnly.pixel(x, y)) continue;
                // A differing pixel is counted against the list whose rectangle holds its widget
                // position, or as "outside" if neither does.
                const QPoint at(qRound(x / ratio), qRound(y / ratio));
                if (lists[0].contains(at)) ++inside[0];
                else if (lists[1].contains(at)) ++inside[1];
                else ++outside;
            }
        // More than 30 differing pixels inside a list is taken as its title having been drawn.
        EXPECT_GT(inside[0], 30) << what << ": the left list's title";
        EXPECT_GT(inside[1], 30) << what << ": the right list's title";
        // Any difference outside both lists counts as something else added to the picture.
        EXPECT_EQ(outside, 0) << what;
    };
    // Both raster formats are checked against the same plot-only grab.
    for (const char* name : {"graph.bmp", "graph.png"}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(chart().savePicture(path)) << name;
        compare(QImage(path), name);
    }
    QGuiApplication::clipboard()->clear();
    chart().copyToClipboard();
    compare(QGuiApplication::clipboard()->image(), "clipboard");

    const QString svg = dir.filePath("graph.svg");
    ASSERT_TRUE(chart().savePicture(svg));
    const std::string text = fileText(svg.toStdString());
    // The SVG carries the titles as text elements, so they are searched for as strings.
    EXPECT_NE(text.find(">H (m)<"), std::string::npos) << "the left title as text";
    EXPECT_NE(text.find(">Q (m3/sec)<"), std::string::npos) << "the right title as text";
}

// Whatever stands on the right axis, the legend stays whole inside the chart
// and right of that axis's values, with the right list at its left edge.
TEST_F(TimeSeriesWindowTest, TheLegendStaysWholeRightOfTheRightAxisValues) {
    const struct {
        int branches;
        std::vector<std::string> codes;
        const char* command;
    } cases[] = {
        {3, {"M2 - A", "H1"}, "Switch axis for H series "},
        {50, {"Q10", "Q20", "Q30", "Q40", "Q50", "Q45"}, "Switch axes for Q series"},  // a large table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The results are replaced before each open. The new form replaces the previous case's
        // window.
        results = ResultsBuilder().branches(c.branches).rows(48);
        open(c.codes);
        switchAxis(c.command);
        ASSERT_TRUE(chart().isAxisShown(ChartAxis::Right));
        const QRect legend = chart().legendRect();
        ASSERT_FALSE(legend.isEmpty());
        EXPECT_LT(legend.right(), chart().width());
        // In both cases the legend's top stays at 81 pixels.
        EXPECT_EQ(legend.top(), 81);
        for (int slot = 1; slot <= static_cast<int>(c.codes.size()); ++slot) {
            const QRect entry = chart().legendEntryRect(slot);
            EXPECT_TRUE(legend.contains(entry)) << slot;
        }
        // The legend starts right of the plot by at least the width of the right axis's widest
        // value.
        EXPECT_GE(legend.left(), chart().plotRect().right() + widestValue(chart().axisRange(ChartAxis::Right)));
        // The right list and the right marker share the legend's left edge.
        EXPECT_EQ(form->rightTitles()->x(), legend.left());
        EXPECT_EQ(form->rightMarker()->x(), legend.left());
    }
}

// Pixels of the plot alone (without the lists over it) inside a list's
// column of titles: from its text's left to its widest text's right, over
// the rows `top` .. `bottom` of the chart.
int valuePixelsUnderTitles(const QImage& plot, const QListWidget* list, int top, int bottom) {
    // The column runs from the leftmost item's left to the end of its widest text, allowing 6
    // pixels for the item's text offset. Any non-white pixel of the plot in that column, within
    // the given rows, counts.
    const QFontMetrics metrics(list->font());
    // Starting from these bounds, any item narrows the span. With no items, right stays below left
    // and the count is 0, which is why the caller asserts that the left list has titles.
    int left = list->width(), right = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        left = std::min(left, item.left());
        right = std::max(right, item.left() + 6 + metrics.horizontalAdvance(list->item(i)->text()));
    }
    int count = 0;
    // The rows are clamped to the image, so the 10-pixel margins cannot read outside it.
    for (int y = std::max(0, top); y <= std::min(plot.height() - 1, bottom); ++y)
        for (int x = list->x() + left; x <= list->x() + right; ++x)
            if (plot.pixelColor(x, y) != Qt::white) ++count;
    return count;
}

// The side lists are the axes' titles: the axes' values keep clear of their
// column, at every height.
TEST_F(TimeSeriesWindowTest, AxisTitlesAndValuesNeverOverlap) {
    const auto check = [&] {
        draw();
        const QImage plot = chart().canvas()->grab().toImage();
        // The area grows 10 pixels up and down to take in the half labels at the ends of the axis.
        const QRect area = chart().plotRect().adjusted(0, -10, 0, 10);  // with the half labels at the ends
        ASSERT_GT(form->leftTitles()->count(), 0);
        EXPECT_EQ(valuePixelsUnderTitles(plot, form->leftTitles(), area.top(), area.bottom()), 0) << "left";
        if (form->rightTitles()->count() > 0) {
            // On the right, only rows below the legend are checked, since the legend stands above
            // the list's column.
            const int belowLegend = chart().legendRect().bottom() + 1;
            EXPECT_EQ(valuePixelsUnderTitles(plot, form->rightTitles(), belowLegend, area.bottom()), 0) << "right";
        }
    };
    open({"Q1", "Q2"});
    check();
    // Q1 is hidden so the switch moves only Q2 right. Shown again on the left, Q1 brings the Q
    // title back to the left list.
    toggleInLegend(1);
    switchAxis("Switch axes for Q series");
    toggleInLegend(1);
    ASSERT_EQ(left(), QStringList({"Q (m3/sec)"}));  // named on the side of the first visible Q line
    ASSERT_TRUE(chart().isAxisShown(ChartAxis::Right));
    check();

    open({"H2", "Q2", "V2"});
    switchAxis("Switch axis for V series");
    ASSERT_EQ(left(), QStringList({"H (m)", "Q (m3/sec)"}));
    ASSERT_EQ(right(), QStringList({"V (m/sec)"}));
    check();
    // Without titles the plot keeps its place.
    open({"H1"});
    // With a single H line and no right axis, the plot's left edge is at 100 pixels.
    EXPECT_EQ(chart().plotRect().left(), 100);
}

TEST_F(TimeSeriesWindowTest, WithEveryLineOnTheRightTheLeftAxisShowsNoValues) {
    // Ink between the left list's column and the plot, where the left axis's values stand.
    const auto leftValueInk = [&] {
        draw();
        const QImage plot = chart().canvas()->grab().toImage();
        const QRect area = chart().plotRect();
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = form->leftTitles()->geometry().right() + 1; x < area.left() - 1; ++x)
                ink += plot.pixelColor(x, y) != Qt::white;
        return ink;
    };
    open({"H2", "V2"});
    ASSERT_GT(leftValueInk(), 0);
    // After both switches, every line stands on the right axis.
    switchAxis("Switch axis for H series ");
    switchAxis("Switch axis for V series");
    ASSERT_TRUE(left().isEmpty());
    ASSERT_EQ(right(), QStringList({"H (m)", "V (m/sec)"}));
    EXPECT_TRUE(chart().shownValues(ChartAxis::Left).isEmpty());
    // No ink may remain there from the range that the left axis showed before the lines moved.
    EXPECT_EQ(leftValueInk(), 0) << "no values left over from the earlier range";
    EXPECT_FALSE(chart().shownValues(ChartAxis::Right).isEmpty());

    // Switching again sends V2 back to the left, and its values return there.
    switchAxis("Switch axis for V series");  // one line back on the left: its values return
    EXPECT_EQ(left(), QStringList({"V (m/sec)"}));
    EXPECT_FALSE(chart().shownValues(ChartAxis::Left).isEmpty());
    EXPECT_GT(leftValueInk(), 0);
    // Hiding slot 2, the velocity line, leaves nothing visible on the left, so its values vanish
    // again.
    toggleInLegend(2);  // hidden: nothing visible on the left again
    EXPECT_TRUE(chart().shownValues(ChartAxis::Left).isEmpty());
    EXPECT_EQ(leftValueInk(), 0);
}

// Velocities of one branch change by a few thousandths over the rows: the
// axis's values, three decimals at most, never name two ticks alike.
TEST_F(TimeSeriesWindowTest, VelocityValuesNeverRepeatOnEitherAxis) {
    const auto check = [&](ChartAxis axis) {
        draw();
        const QStringList values = chart().shownValues(axis);
        // At least two values are required, so the uniqueness check compares something. A set
        // smaller than the list means two ticks read alike.
        ASSERT_GE(values.size(), 2);
        EXPECT_EQ(QSet<QString>(values.cbegin(), values.cend()).size(), values.size())
            << values.join(' ').toStdString();
    };
    open({"H2", "V2"});
    // V2 is 0.2 + r/10000, running from 0.2001 to 0.2048, a range of 0.0047.
    ASSERT_LT(*chart().highest(2) - *chart().lowest(2), 0.005);
    switchAxis("Switch axis for V series");
    check(ChartAxis::Right);
    open({"V2"});
    check(ChartAxis::Left);
}

TEST_F(TimeSeriesWindowTest, HoverShowsTheNearestRowWithoutChangingTheChart) {
    open({"H1", "Q2"});
    const QImage before = chart().image();
    // The point sits 2 pixels right of and 30 pixels below slot 1's seventh point. The nearest row
    // is therefore the seventh, even away from the line.
    const QPoint onRow = chart().pointPosition(1, 6) + QPoint(2, 30);  // nearest: the 7th row
    QTest::mouseMove(chart().canvas(), onRow);
    EXPECT_TRUE(chart().isReadoutShown());
    // The argument is the position in zero-based row units: 6 names row 7. There, H1 is 1.007 and
    // Q2 is -(200 + 7) = -207.
    EXPECT_EQ(form->readoutText(6), date(7) + "\nH1: 1.007000\nQ2: -207.00");
    // The read-out is left out of the chart's image, which stays as it was before the hover.
    EXPECT_EQ(chart().image(), before);  // the read-out never reaches pictures
    toggleInLegend(2);
    // At 6.3, row 7 is still the nearest. The now-hidden Q2 line drops out of the read-out.
    EXPECT_EQ(form->readoutText(6.3), date(7) + "\nH1: 1.007000");
}

}  // namespace
}  // namespace zova::gui::testing
