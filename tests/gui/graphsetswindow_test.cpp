// The dialog "Time Series Graphs" and its series chooser, typed into and
// clicked as a user would; the graph buttons open the graph window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "modalscript.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "views/timeseries/editseries.h"
#include "views/timeseries/preselectedform.h"
#include "views/timeseries/timeseriesgraphform.h"
#include "views/timeseries/timeseriesviews.h"

namespace zova::gui::testing {
namespace {

using zova::testing::FakeUserInterface;
using zova::testing::ModelBuilder;
using zova::testing::ResultsBuilder;

// Collects every item's text in list order, so that a whole list can be compared at once.
QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Results for 3 branches with 12 rows each, and a model whose graph sets 1, 2 and 5 hold codes:
// set 2's code is lower case, and set 1 position 5 is longer than typing there allows.
struct GraphSetsWindowTest : ::testing::Test {
    FakeUserInterface ui;
    RunResults results = ResultsBuilder().branches(3).rows(12);
    Model model = ModelBuilder()
                      .jobname("Scheldt")
                      .graphSet(1, {"H1", "Q2", "", "", "M2 - A", ""})
                      .graphSet(2, {"h3"})
                      .graphSet(5, {"", "", "", "", "", "V3"});
    // Built only by open(), so a test can replace the results first; TearDown destroys it after
    // each test.
    std::unique_ptr<TPreselectedTimeSeriesForm> dialog;

    void open() {
        dialog = std::make_unique<TPreselectedTimeSeriesForm>(results, model, ui);
        dialog->show();
        // Waits until the dialog is exposed, so that the geometry checks see the laid-out window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override { dialog.reset(); }
    // Set and position both count from 1; field(1, 1) is Edit1.
    QString text(int set, int position) { return dialog->field(set, position)->text(); }
};

TEST_F(GraphSetsWindowTest, PlacedSizedAndFilledFromTheModel) {
    open();
    EXPECT_EQ(dialog->windowTitle(), "Time Series Graphs");
    EXPECT_EQ(dialog->size(), QSize(416, 291));
    const QRect screen = dialog->screen()->geometry();
    // The dialog sits at two thirds of the screen width and half its height; on a 1920 by 1080
    // screen that is 1920 / 3 * 2 = 1280 and 540.
    EXPECT_EQ(dialog->pos(), QPoint(screen.width() / 3 * 2, screen.height() / 2));
    // Not resizable by the user (which keeps it within 1 pixel less to 4 more
    // than shown): a range would bring the window manager's resize handle.
    EXPECT_EQ(dialog->minimumSize(), QSize(416, 291));
    EXPECT_EQ(dialog->maximumSize(), QSize(416, 291));
    EXPECT_TRUE(dialog->font().bold());

    // Fields are numbered set by set, six per set, so set 5 position 6 is (5 - 1) * 6 + 6 = 30,
    // which gives Edit30.
    EXPECT_EQ(dialog->field(1, 1)->objectName(), "Edit1");
    EXPECT_EQ(dialog->field(5, 6)->objectName(), "Edit30");
    // Set 3 position 4 lies at x 184, in the third row of fields.
    EXPECT_EQ(dialog->field(3, 4)->geometry(), QRect(184, 96 + 16, 50, 21));
    EXPECT_EQ(dialog->graphButton(2)->geometry(), QRect(360, 48 + 12, 31, 30));
    EXPECT_EQ(dialog->closeButton()->width(), 112);
    EXPECT_EQ(dialog->closeButton()->text(), "Close");

    EXPECT_EQ(text(1, 1), "H1");
    EXPECT_EQ(text(1, 2), "Q2");
    EXPECT_EQ(text(1, 5), "M2 - A");  // longer than Edit5 lets one type: kept whole
    EXPECT_EQ(text(2, 1), "h3");      // set 2 raises what is typed, not what is stored
    EXPECT_EQ(text(5, 6), "V3");
    EXPECT_EQ(text(4, 1), "");
}

TEST_F(GraphSetsWindowTest, TypingRules) {
    open();
    SeriesCodeEdit* set2 = dialog->field(2, 2);
    // Set 2 raises typed letters to upper case, while set 1 keeps them as typed.
    QTest::keyClicks(set2, "h2");
    EXPECT_EQ(set2->text(), "H2");
    SeriesCodeEdit* set1 = dialog->field(1, 3);
    QTest::keyClicks(set1, "h2");
    EXPECT_EQ(set1->text(), "h2");

    SeriesCodeEdit* edit5 = dialog->field(1, 5);
    edit5->clear();
    // Position 5 takes three characters: "abcdef" keeps "abc", Backspace leaves "ab", and "xy"
    // then adds only "x", giving "abx".
    QTest::keyClicks(edit5, "abcdef");
    EXPECT_EQ(edit5->text(), "abc");
    QTest::keyClick(edit5, Qt::Key_Backspace);
    QTest::keyClicks(edit5, "xy");
    EXPECT_EQ(edit5->text(), "abx");

    SeriesCodeEdit* edit6 = dialog->field(1, 6);
    // Position 6 keeps the whole 11-character text.
    QTest::keyClicks(edit6, "M2 - A long");
    EXPECT_EQ(edit6->text(), "M2 - A long");
}

TEST_F(GraphSetsWindowTest, ChangesGoBackWhenTheDialogCloses) {
    std::optional<GraphSetTexts> returned;
    // The first lambda blocks inside the modal dialog and the second one acts on it; the returned
    // flag tells whether a modal window appeared.
    const bool opened = whileModal([&] { returned = showTimeSeriesGraphs(nullptr, results, model, ui); },
                                   [&](QWidget* window) {
                                       auto* shown = qobject_cast<TPreselectedTimeSeriesForm*>(window);
                                       ASSERT_NE(shown, nullptr);
                                       shown->field(4, 2)->setText("V1");
                                       shown->field(1, 1)->clear();
                                       // The dialog is closed without the Close button, and the
                                       // edits must still come back.
                                       shown->close();  // the title bar's close button
                                   });
    ASSERT_TRUE(opened);
    // The returned sets count from 0, so set 4 position 2 is sets[3][1].
    GraphSetTexts expected = GraphSetTexts::fromModel(model);
    expected.sets[3][1] = "V1";
    expected.sets[0][0] = "";
    EXPECT_EQ(returned, expected);

    // The Close button does the same.
    whileModal([&] { returned = showTimeSeriesGraphs(nullptr, results, model, ui); },
               [&](QWidget* window) {
                   // The window is already known to be the dialog, so it is cast without a check.
                   auto* shown = static_cast<TPreselectedTimeSeriesForm*>(window);
                   QTest::keyClicks(shown->field(2, 6), "q1");
                   QTest::mouseClick(shown->closeButton(), Qt::LeftButton);
               });
    expected = GraphSetTexts::fromModel(model);
    // "q1" typed into set 2 position 6 comes back raised to "Q1".
    expected.sets[1][5] = "Q1";
    EXPECT_EQ(returned, expected);
}

// Without any results, no dialog opens, the model's texts come back unchanged, and no message is
// shown.
TEST_F(GraphSetsWindowTest, NoResultsNoDialog) {
    const RunResults none;
    std::optional<GraphSetTexts> returned;
    const bool opened = whileModal([&] { returned = showTimeSeriesGraphs(nullptr, none, model, ui); }, [](QWidget*) {});
    EXPECT_FALSE(opened);
    EXPECT_EQ(returned, GraphSetTexts::fromModel(model));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(GraphSetsWindowTest, GraphButtonOpensTheGraphOfItsRow) {
    open();
    QString caption;
    int series = 0;
    QWidget* owner = nullptr;
    const bool opened = whileModal([&] { QTest::mouseClick(dialog->graphButton(1), Qt::LeftButton); },
                                   [&](QWidget* window) {
                                       auto* graph = qobject_cast<TTimeSeriesGraphForm*>(window);
                                       ASSERT_NE(graph, nullptr);
                                       caption = graph->windowTitle();
                                       // Set 1 holds three non-empty codes, and empty positions
                                       // give no series.
                                       series = graph->table().seriesCount();
                                       owner = graph->parentWidget();
                                   });
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, "Time series graph          Scheldt");
    EXPECT_EQ(series, 3);  // H1, Q2, M2 - A
    // The graph window is owned by the dialog, not by the main window.
    EXPECT_EQ(owner, dialog.get());
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays open underneath

    // Set 2's stored h3 is drawn as H3.
    whileModal([&] { QTest::mouseClick(dialog->graphButton(2), Qt::LeftButton); },
               [&](QWidget* window) {
                   // The code the graph's table holds for series 1 is copied out as Latin-1 text
                   // to compare with "H3".
                   const std::string_view code = static_cast<TTimeSeriesGraphForm*>(window)->table().code(1);
                   caption = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
               });
    EXPECT_EQ(caption, "H3");
}

TEST_F(GraphSetsWindowTest, GraphButtonOfAnEmptyRowDoesNothing) {
    open();
    // A row whose only text is spaces counts as empty: its button opens nothing and shows no
    // message.
    dialog->field(3, 2)->setText("   ");
    const bool opened = whileModal([&] { QTest::mouseClick(dialog->graphButton(3), Qt::LeftButton); }, [](QWidget*) {});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(GraphSetsWindowTest, ChooserListsAndPick) {
    // These results include boundary B, which adds the "- B" constituents to list 4.
    results = ResultsBuilder().branches(3).rows(12).boundaryB();
    open();
    // Keeps the dialog near the left edge of the screen so the chooser fits on its right.
    dialog->move(10, 20);  // room on its right for the chooser
    QStringList levels, constituents, discharges;
    QString caption;
    QPoint position;
    // Double-clicking a field opens the chooser for that field.
    const bool opened = whileModal([&] { QTest::mouseDClick(dialog->field(4, 3), Qt::LeftButton); },
                                   [&](QWidget* window) {
                                       auto* chooser = qobject_cast<TfmEditSeries*>(window);
                                       ASSERT_NE(chooser, nullptr);
                                       caption = chooser->windowTitle();
                                       position = chooser->pos();
                                       EXPECT_EQ(chooser->size(), QSize(213, 310));
                                       EXPECT_EQ(chooser->list(2)->width(), 49);
                                       levels = items(chooser->list(1));
                                       discharges = items(chooser->list(2));
                                       constituents = items(chooser->list(4));
                                       // A row is selected in list 1 first; the click in list 2
                                       // must clear that selection.
                                       chooser->list(1)->setCurrentRow(2);  // a selection in another list
                                       QListWidget* list = chooser->list(2);
                                       QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                         list->visualItemRect(list->item(2)).center());
                                       EXPECT_TRUE(chooser->list(1)->selectedItems().isEmpty());
                                       EXPECT_FALSE(chooser->isVisible());  // a click closes it
                                   });
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, "Select time series combination");
    // The chooser's left edge sits 3 pixels past the first pixel beyond the dialog's frame, and
    // its top is level with the frame's top.
    EXPECT_EQ(position, QPoint(dialog->frameGeometry().right() + 1 + 3, dialog->frameGeometry().top()));
    EXPECT_EQ(levels, QStringList({"", "H1", "H2", "H3", "H4"}));
    EXPECT_EQ(discharges, QStringList({"", "Q1", "Q2", "Q3"}));
    // The 15 entries are the empty line followed by the constituents, from "M2 - A" to "P1 - B".
    ASSERT_EQ(constituents.size(), 15);
    EXPECT_EQ(constituents.at(0), "");
    EXPECT_EQ(constituents.at(1), "M2 - A");
    EXPECT_EQ(constituents.at(14), "P1 - B");
    // The picked code is written into the field that was double-clicked.
    EXPECT_EQ(text(4, 3), "Q2");
}

TEST_F(GraphSetsWindowTest, ChooserBesideADialogAtTheScreensEdgeStaysOnTheScreen) {
    open();
    // The dialog's right edge is placed at the right of the available area, leaving no room for
    // the chooser on its right.
    dialog->move(dialog->screen()->availableGeometry().right() - dialog->width(), 20);
    QRect chooser;
    ASSERT_TRUE(whileModal([&] { QTest::mouseDClick(dialog->field(2, 1), Qt::LeftButton); },
                           [&](QWidget* window) { chooser = window->frameGeometry(); }));
    // The chooser moves to stay inside the available area but keeps the dialog's top, 20.
    EXPECT_LE(chooser.right(), dialog->screen()->availableGeometry().right());
    EXPECT_EQ(chooser.top(), 20);
}

TEST_F(GraphSetsWindowTest, ChooserClosedWithoutAPickOrOnTheEmptyLineEmptiesTheField) {
    open();
    dialog->field(1, 2)->setText("Q3");
    ASSERT_TRUE(whileModal([&] { QTest::mouseDClick(dialog->field(1, 2), Qt::LeftButton); },
                           [](QWidget* chooser) { chooser->close(); }));
    EXPECT_EQ(text(1, 2), "");

    dialog->field(1, 1)->setText("H1");
    ASSERT_TRUE(whileModal([&] { QTest::mouseDClick(dialog->field(1, 1), Qt::LeftButton); },
                           [](QWidget* window) {
                               // Item 0 of list 3 is the empty line, and picking it empties the
                               // field that held "H1".
                               QListWidget* list = static_cast<TfmEditSeries*>(window)->list(3);
                               QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                 list->visualItemRect(list->item(0)).center());
                           }));
    EXPECT_EQ(text(1, 1), "");
}

}  // namespace
}  // namespace zova::gui::testing
