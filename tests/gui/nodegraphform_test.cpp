// The node graph window driven like a user: ticking times in the list, the
// lines and the bed drawn, the information pop-up, the chart pop-up menus,
// pictures and the export through the scripted file dialog.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <memory>

#include "longitudinalfixture.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "views/longitudinal/longitudinalviews.h"
#include "views/longitudinal/nodegraphform.h"
#include "views/longitudinal/tideanimation.h"

namespace zova::gui::testing {
namespace {

using zova::LineQuantity;
using zova::testing::channel;
using zova::testing::FakeUserInterface;
using zova::testing::ModelBuilder;
using zova::testing::ResultsBuilder;
using zova::testing::Shown;

// The H chart's slot that holds the bed, drawn as an area rather than a line.
constexpr int kBed = TNodeGraphForm::kBedSlot;

// Results and model are fixture members so a test can assign other ones before calling open, which
// builds the window from them.
struct NodeGraphFormTest : ::testing::Test {
    FakeUserInterface ui;
    // Three branches, ten hourly rows from 01/01/2000 00:00 (see resultsbuilder.h for the values).
    RunResults results = ResultsBuilder().branches(3).rows(10);
    Model model = ModelBuilder().jobname("Westerschelde").branches(3, channel(-1, 100, 1000));
    std::unique_ptr<TNodeGraphForm> form;
    QTemporaryDir dir;

    // Waits until the window is exposed so the geometry, images and clicks below act on a laid-out
    // window.
    void open() {
        form = std::make_unique<TNodeGraphForm>(results, model, ui);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Destroys the window first, before the fake user interface and the data it was built with.
    void TearDown() override { form.reset(); }

    Chart* chart(LineQuantity q) const { return form->chart(q); }
    QListView* list() const { return form->timeList(); }
    // Space on an item, as the keyboard ticks it.
    void toggle(int item) {
        list()->setCurrentIndex(list()->model()->index(item, 0));
        QTest::keyClick(list(), Qt::Key_Space);
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(NodeGraphFormTest, OpensWithItsTextsTheTimeListAndNothingTicked) {
    open();
    EXPECT_EQ(form->windowTitle(), "Node Graphs            Job Name: Westerschelde");
    const QSize screen = form->screen()->geometry().size();
    // The window is fixed at the screen size less 100 pixels each way.
    EXPECT_EQ(form->size(), screen - QSize(100, 100));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->findChild<QLabel*>()->text(), "Node graphs");
    // The heading label is 33 pixels high; the control strip test expects the strip to start right
    // below it.
    EXPECT_EQ(form->findChild<QLabel*>()->height(), 33);

    ASSERT_EQ(list()->objectName(), "CheckListBox2");
    EXPECT_EQ(list()->width(), 144);
    // Eleven items: the header entry plus one per result row, 00:00 to 09:00.
    ASSERT_EQ(list()->model()->rowCount(), 11);
    EXPECT_EQ(list()->model()->index(0, 0).data().toString(), "Date time");
    EXPECT_EQ(list()->model()->index(1, 0).data().toString(), "01/01/2000 00:00");
    EXPECT_EQ(list()->model()->index(10, 0).data().toString(), "01/01/2000 09:00");
    // Nothing is ticked at start, not even the header entry.
    for (int item = 0; item <= 10; ++item) EXPECT_FALSE(form->isTicked(item));

    const struct {
        LineQuantity q;
        const char* name;
        const char* title;
        const char* axis;
    } charts[] = {
        {LineQuantity::H, "Chart3", "Job Name: Westerschelde   -   Waterlevels (0-level + m)",
         "Waterlevels (0-level + m)"},
        {LineQuantity::Q, "Chart2", "Job Name: Westerschelde   -   Discharges (m3/sec)", "Discharges (m3/sec)"},
        {LineQuantity::V, "Chart1", "Job Name: Westerschelde   -   Velocities (m/sec)", "Velocities (m/sec) "},
    };
    // Each chart's object name and title are checked and every slot starts empty; the V axis title
    // keeps its trailing space.
    for (const auto& c : charts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chart(c.q)->objectName(), c.name);
        EXPECT_EQ(chart(c.q)->chartTitle(), QStringList{c.title});
        for (int s = 1; s <= chart(c.q)->slotCount(); ++s) EXPECT_EQ(chart(c.q)->pointCount(s), 0);
    }
    // Stacked H, Q, V from the top; H and V each a third of the chart area.
    const int area = chart(LineQuantity::H)->parentWidget()->height();
    EXPECT_EQ(chart(LineQuantity::H)->geometry(), QRect(0, 0, chart(LineQuantity::H)->width(), area / 3));
    EXPECT_EQ(chart(LineQuantity::V)->geometry().top(), area - area / 3);
    EXPECT_EQ(chart(LineQuantity::V)->height(), area / 3);
    EXPECT_EQ(chart(LineQuantity::Q)->geometry().top(), area / 3);
    EXPECT_EQ(chart(LineQuantity::Q)->height(), area - 2 * (area / 3));
    // H has one slot more than V, and its bed slot is an area.
    EXPECT_EQ(chart(LineQuantity::H)->slotCount(), 6);
    EXPECT_EQ(chart(LineQuantity::H)->kind(kBed), SlotKind::Area);
    EXPECT_EQ(chart(LineQuantity::V)->slotCount(), 5);
    // The same five colours serve the lines in slot order; the single-branch test finds colour 1
    // in a drawn dot.
    EXPECT_EQ(chart(LineQuantity::Q)->colour(1), QColor(68, 102, 163));
    EXPECT_EQ(chart(LineQuantity::Q)->colour(2), QColor(243, 156, 53));
    EXPECT_EQ(chart(LineQuantity::Q)->colour(3), QColor(255, 0, 255));
    EXPECT_EQ(chart(LineQuantity::Q)->colour(4), QColor(192, 192, 192));
    EXPECT_EQ(chart(LineQuantity::Q)->colour(5), QColor(Qt::black));
}

TEST_F(NodeGraphFormTest, SevenTickedTimesDrawTheEarliestFiveAndUntickingBringsInTheSixth) {
    open();
    // Items 2 to 8 are rows 01:00 to 07:00; only five slots exist, so the five earliest times are
    // drawn, in time order, whatever the order of ticking.
    for (int item : {8, 2, 7, 3, 6, 4, 5}) toggle(item);  // rows 2 to 8, out of order
    for (int item = 2; item <= 8; ++item) EXPECT_TRUE(form->isTicked(item));

    const QStringList earliestFive = {"01/01/2000 01:00", "01/01/2000 02:00", "01/01/2000 03:00", "01/01/2000 04:00",
                                      "01/01/2000 05:00"};
    for (LineQuantity q : {LineQuantity::H, LineQuantity::Q, LineQuantity::V})
        EXPECT_EQ(slotTitles(chart(q), 5), earliestFive);
    // Row 2: H of node j is j + 0.002, Q of branch j is -(100 j + 2).
    const Chart* h = chart(LineQuantity::H);
    // Slot 1 holds 01:00: one H point per node, four for three branches, and one Q point per
    // branch, three.
    EXPECT_EQ(h->pointCount(1), 4);
    EXPECT_DOUBLE_EQ(*h->lowest(1), 1.002);
    EXPECT_DOUBLE_EQ(*h->highest(1), 4.002);
    const Chart* q = chart(LineQuantity::Q);
    EXPECT_EQ(q->pointCount(1), 3);
    EXPECT_DOUBLE_EQ(*q->highest(1), -102);
    EXPECT_DOUBLE_EQ(*q->lowest(1), -302);
    EXPECT_FALSE(q->valueMarks(1));  // more than one branch
    // The export lists hold exactly the drawn points: five times by four nodes for H, five times
    // by three branches for V.
    EXPECT_EQ(form->graphs().cvslistH.size(), 5u * 4u);
    EXPECT_EQ(form->graphs().cvslistV.size(), 5u * 3u);

    // Unticking 03:00 frees a slot, and the next ticked time, 06:00, moves into slot 5.
    toggle(4);  // untick row 4
    EXPECT_FALSE(form->isTicked(4));
    const QStringList withTheSixth = {"01/01/2000 01:00", "01/01/2000 02:00", "01/01/2000 04:00", "01/01/2000 05:00",
                                      "01/01/2000 06:00"};
    for (LineQuantity qq : {LineQuantity::H, LineQuantity::Q, LineQuantity::V})
        EXPECT_EQ(slotTitles(chart(qq), 5), withTheSixth);
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::V)->highest(5), 0.3007);  // branch 3, row 7
}

TEST_F(NodeGraphFormTest, AClickOnTheCheckBoxTicksAndUnticks) {
    open();
    const QModelIndex row3 = list()->model()->index(3, 0);
    QStyleOptionViewItem option;
    option.initFrom(list());
    option.rect = list()->visualRect(row3);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = row3.data().toString();
    // Computes the check indicator's rect the way the style lays out a checkable item, so the
    // click lands on the box and not on the text.
    const QRect box = list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
    ASSERT_TRUE(box.isValid());

    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(form->isTicked(3));
    // Item 3 is 02:00 and, as the only tick, takes slot 1.
    EXPECT_EQ(chart(LineQuantity::H)->title(1), "01/01/2000 02:00");
    // The last argument delays this click by 400 ms, above the 300 ms double-click interval the
    // main window test checks, so both clicks stay single.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center(), 400);  // not a double click
    EXPECT_FALSE(form->isTicked(3));
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 0);
    // Unticking clears slot 1's points and its title too.
    EXPECT_EQ(chart(LineQuantity::H)->title(1), "");
}

TEST_F(NodeGraphFormTest, NothingOrOnlyTheHeaderTickedDrawsAndExportsNoPoint) {
    // Each pass opens a fresh window; ticking and unticking row 5 forces a rebuild, and in the
    // second pass the header entry is ticked as well, which must draw nothing.
    for (bool headerTicked : {false, true}) {
        SCOPED_TRACE(headerTicked ? "header ticked" : "nothing ticked");
        open();
        toggle(5);
        toggle(5);  // ticked and unticked again: the charts are rebuilt empty
        if (headerTicked) toggle(0);
        EXPECT_EQ(form->isTicked(0), headerTicked);
        for (LineQuantity q : {LineQuantity::H, LineQuantity::Q, LineQuantity::V})
            for (int s = 1; s <= chart(q)->slotCount(); ++s) {
                EXPECT_EQ(chart(q)->pointCount(s), 0);
                EXPECT_EQ(chart(q)->title(s), "");
            }
        // The queued file name is taken by the fake save dialog of the V chart's export entry.
        ui.fileNames.push_back(path("empty.txt"));
        form->chartMenu(LineQuantity::V)->actions().at(1)->trigger();
        // An export with nothing drawn still writes the two heading lines and a separator line
        // between each pair of the three empty sections.
        EXPECT_EQ(readFile(path("empty.txt")), "Node graph series\r\ndate/time , x-value , y-value\r\n  \r\n  \r\n");
    }
    // Neither pass may show a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(NodeGraphFormTest, ASingleBranchDrawsDischargesAndVelocitiesAsPointsWithTheirValues) {
    // One branch, so two nodes for H and one value per time for Q and V.
    results = ResultsBuilder().branches(1).rows(3);
    model = ModelBuilder().jobname("One").branch(channel(-1, 100, 1000));
    open();
    // Rows 00:00 and 01:00 fill slots 1 and 2.
    toggle(1);
    toggle(2);
    const Chart* h = chart(LineQuantity::H);
    EXPECT_EQ(h->pointCount(1), 2);
    // Levels are lines of two points and carry no value marks.
    EXPECT_FALSE(h->valueMarks(1));
    for (LineQuantity q : {LineQuantity::Q, LineQuantity::V}) {
        Chart* c = chart(q);
        for (int s : {1, 2}) {
            EXPECT_EQ(c->pointCount(s), 1);
            EXPECT_TRUE(c->valueMarks(s));
        }
        // Slot 3 has no tick, so it has no marks either.
        EXPECT_FALSE(c->valueMarks(3));
        // The single point is drawn as a dot in its line's colour (just left
        // of its centre, clear of the mark's stem, which may leave the point
        // downwards to a mark in a column beside it).
        const QPoint at = c->pointPosition(1, 0) + QPoint(-3, 0);
        // Colour (68, 102, 163) is slot 1's colour, checked in the opening test.
        EXPECT_EQ(c->image().pixelColor(at), QColor(68, 102, 163));
    }
    // Q of branch 1 in row 1 is -101 and V in row 2 is 0.1002, from the builder's pattern.
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::Q)->highest(1), -101);
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::V)->highest(2), 0.1002);
}

TEST_F(NodeGraphFormTest, TheInformationPopUpOfALevelLineShowsItsTimeHighestAndLowest) {
    // Two branches give three nodes: row 1 has all three levels at 1.5, row 2 runs from -0.25 to
    // 2.75.
    results = ResultsBuilder(2)
                  .row("01/01/2000 00:00", {"1.500000", "1.500000", "1.500000"}, {"1.00", "2.00"}, {"0.1", "0.2"})
                  .row("01/01/2000 01:00", {"-0.250000", "2.750000", "1.000000"}, {"1.00", "2.00"}, {"0.1", "0.2"});
    model = ModelBuilder().jobname("Popup").branches(2, channel(-1, 100, 1000));
    open();
    toggle(1);
    toggle(2);
    Chart* h = chart(LineQuantity::H);
    const struct {
        int slot, point;
        QStringList entries;
    } cases[] = {
        {1, 1, {"01/01/2000 00:00", "max. value  1.5", "min. value  1.5"}},  // all values equal
        {2, 0, {"01/01/2000 01:00", "max. value  2.75", "min. value  -0.25"}},
    };
    for (const auto& c : cases) {
        // Clicks exactly on a level point: slot 1 point 1 is row 1's middle node, slot 2 point 0
        // is row 2's first node; the pop-up lists the slot's time and the highest and lowest of
        // that whole line, the values written without trailing zeros.
        QTest::mouseClick(h->canvas(), Qt::LeftButton, {}, h->pointPosition(c.slot, c.point));
        QMenu* popup = form->informationMenu();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(entryTexts(popup), c.entries);
        popup->close();
    }
    // Choosing an entry does nothing; the bed and the other charts have no pop-up.
    form->informationMenu()->actions().at(1)->trigger();
    // Halfway between the first two bed points lies on the bed's area, away from any level point.
    const QPoint onBed = (h->pointPosition(kBed, 0) + h->pointPosition(kBed, 1)) / 2;
    QTest::mouseClick(h->canvas(), Qt::LeftButton, {}, onBed);
    EXPECT_FALSE(form->informationMenu()->isVisible());
    Chart* q = chart(LineQuantity::Q);
    // A click on a discharge point opens no pop-up either.
    QTest::mouseClick(q->canvas(), Qt::LeftButton, {}, q->pointPosition(1, 0));
    EXPECT_FALSE(form->informationMenu()->isVisible());
    // None of these clicks shows a message box.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(NodeGraphFormTest, TheBedLiesUnderTheLevelsAlongTheBranchesAndCanBeHidden) {
    // Branches with bottoms at -5, -4 and -3.5 m.
    results = ResultsBuilder().branches(3).rows(4);
    model = ModelBuilder()
                .jobname("Bed")
                .branch(channel(-5, 100, 1000))
                .branch(channel(-4, 100, 1000))
                .branch(channel(-3.5, 100, 1000));
    open();
    Chart* h = chart(LineQuantity::H);
    EXPECT_EQ(h->pointCount(kBed), 0);  // nothing ticked, no bed
    // With no tick there is no bed and no legend entry for it.
    EXPECT_TRUE(h->legendEntryRect(kBed).isEmpty());

    toggle(2);
    // One tick brings the bed: two points per branch, six for three branches.
    ASSERT_EQ(h->pointCount(kBed), 6);
    EXPECT_DOUBLE_EQ(*h->lowest(kBed), -5);
    EXPECT_DOUBLE_EQ(*h->highest(kBed), -3.5);
    EXPECT_EQ(h->title(kBed), "Bed");
    // The levels keep their own scale, 5 pixels from the plot's edges; the
    // bed lies below it.
    const QRect plot = h->plotRect();
    // H1 and H4 are the lowest and highest drawn levels here; their positions about 5 pixels
    // inside the plot show that the left axis ignores the bed.
    EXPECT_NEAR(plot.bottom() - h->pointPosition(1, 0).y(), 5, 1);  // H1, the lowest level
    EXPECT_NEAR(h->pointPosition(1, 3).y() - plot.top(), 5, 1);     // H4, the highest
    EXPECT_GT(h->axisRange(ChartAxis::Left).lower, 0.9);

    // Asked for, the scale reaches down to the bed.
    QAction* scale = form->scaleToBedCommand();
    ASSERT_NE(scale, nullptr);
    EXPECT_TRUE(scale->isCheckable());
    EXPECT_FALSE(scale->isChecked());
    // Triggering the checkable command ticks it and takes the axis below the lowest bed level of
    // -5.
    scale->trigger();
    EXPECT_LT(h->axisRange(ChartAxis::Left).lower, -5);
    // Branch k from x = k - 1 to x = k at its bottom: a step at every node.
    const double ys[6] = {-5, -5, -4, -4, -3.5, -3.5};
    const QPoint origin = h->pointPosition(kBed, 0);
    // Points 0 and 2 are the bed at -5 and -4, one metre apart; the y difference is divided by -1
    // because screen y grows downward, giving pixels per metre upward.
    const double pixelsPerMetre = (h->pointPosition(kBed, 2).y() - origin.y()) / -1.0;
    for (int i = 0; i < 6; ++i) {
        const QPoint p = h->pointPosition(kBed, i);
        EXPECT_EQ(p.x(), h->pointPosition(1, (i + 1) / 2).x()) << i;  // under node (i + 1) / 2 + 1
        // Expected y from bed point 0: point 4 at -3.5 lies 1.5 metres higher, so 1.5 times
        // pixelsPerMetre above the origin.
        EXPECT_NEAR(p.y(), origin.y() - (ys[i] + 5) * pixelsPerMetre, 1) << i;
    }

    // Hidden in the legend: the levels fill the chart again.
    const QRect entry = h->legendEntryRect(kBed);
    ASSERT_FALSE(entry.isEmpty());
    // A click on the bed's legend entry hides the bed, and the axis goes back to the levels' own
    // range although the command is still ticked.
    QTest::mouseClick(h->canvas(), Qt::LeftButton, {}, entry.center());
    EXPECT_FALSE(h->isSlotVisible(kBed));
    EXPECT_GT(h->axisRange(ChartAxis::Left).lower, 0.9);
    // Ticking row 3 redraws; the bed gets its six points back but stays hidden.
    toggle(3);  // stays hidden through a new drawing
    EXPECT_FALSE(h->isSlotVisible(kBed));
    EXPECT_EQ(h->pointCount(kBed), 6);
    // A second trigger unticks the command.
    scale->trigger();
    EXPECT_FALSE(scale->isChecked());

    // Not exported: the H lines are the nodes' levels only.
    EXPECT_EQ(form->graphs().cvslistH.size(), 2u * 4u);
}

TEST_F(NodeGraphFormTest, TheChartMenusCarryTheirCaptionsAndOpenOnARightClick) {
    open();
    // Expected entries in order; the H menu has an entry with empty text before the bed command,
    // and the Q export caption has two spaces before format, so the texts are compared exactly.
    const struct {
        LineQuantity q;
        QStringList entries;
    } menus[] = {
        {LineQuantity::H,
         {"Save waterlevel graph  as bitmap (BMP)", "export node graph series H, Q and V  (CSV format)", "",
          "Scale down to the bed"}},
        {LineQuantity::Q,
         {"Save discharges graph  as bitmap (BMP)", "export node graph series H, Q and V  (CSV  format)"}},
        {LineQuantity::V,
         {"Save velocities graph  as bitmap (BMP)", "export node graph series H, Q and V  (CSV format)"}},
    };
    for (const auto& m : menus) {
        QMenu* menu = form->chartMenu(m.q);
        EXPECT_EQ(entryTexts(menu), m.entries);
        // A right click in the centre of each chart's canvas must open that chart's own menu.
        QTest::mouseClick(chart(m.q)->canvas(), Qt::RightButton, {}, chart(m.q)->rect().center());
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    }
}

TEST_F(NodeGraphFormTest, ExportWritesThePointsDrawnWithTheCellTextsOverAnOlderFile) {
    // One branch, two nodes; some cells have spaces around the number, and the export must write
    // them trimmed.
    results = ResultsBuilder(1)
                  .row("01/01/2000 00:00", {"1.250000", " 0.500000 "}, {"12.50"}, {"0.100000"})
                  .row("01/01/2000 01:00", {"1.750000", "-0.500000"}, {"  -3.00"}, {"-0.020000"});
    model = ModelBuilder().jobname("Export").branch(channel(-1, 100, 1000));
    open();
    // Row 2 is ticked before row 1, yet the export lists 00:00 first.
    toggle(2);
    toggle(1);
    const std::string file = path("nodes.txt");
    // An older 5000-character file lies at the target; the exact compare below shows it is
    // replaced in full, not overwritten at the start only.
    writeFile(file, std::string(5000, 'x'));
    // Queued file name for the fake save dialog, which is expected not to ask about overwriting.
    ui.fileNames.push_back(file);
    form->chartMenu(LineQuantity::Q)->actions().at(1)->trigger();

    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "txt");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "C:");
    EXPECT_FALSE(ui.dialogs[0].confirmOverwrite);
    // Sections H, Q and V, each line holding time, name and cell text, with CR LF endings and a
    // line of two spaces between sections.
    EXPECT_EQ(readFile(file),
              "Node graph series\r\n"
              "date/time , x-value , y-value\r\n"
              "01/01/2000 00:00,H1,1.250000\r\n"
              "01/01/2000 00:00,H2,0.500000\r\n"
              "01/01/2000 01:00,H1,1.750000\r\n"
              "01/01/2000 01:00,H2,-0.500000\r\n"
              "  \r\n"
              "01/01/2000 00:00,Q1,12.50\r\n"
              "01/01/2000 01:00,Q1,-3.00\r\n"
              "  \r\n"
              "01/01/2000 00:00,V1,0.100000\r\n"
              "01/01/2000 01:00,V1,-0.020000\r\n");
    EXPECT_TRUE(ui.shown.empty());

    // Cancelled: no file, no message.
    form->chartMenu(LineQuantity::H)->actions().at(1)->trigger();
    EXPECT_EQ(ui.dialogs.size(), 2u);
    EXPECT_TRUE(ui.shown.empty());

    // A file that cannot be written is reported, naming it.
    const std::string nowhere = path("no such folder") + "/nodes.txt";
    ui.fileNames.push_back(nowhere);
    form->chartMenu(LineQuantity::V)->actions().at(1)->trigger();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Error);
    EXPECT_NE(ui.shown[0].text.find(nowhere), std::string::npos) << ui.shown[0].text;
}

TEST_F(NodeGraphFormTest, PicturesAreSavedOrReportedAndTheDischargeChartLearnsTheFolderLate) {
    open();
    toggle(1);
    // The application's folder, the start folder expected for the later picture dialogs.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();

    // The first save of the Q chart starts in the preset folder; cancelled.
    form->chartMenu(LineQuantity::Q)->actions().at(0)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].initialFolder, "C:");
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "bmp");
    EXPECT_EQ(ui.dialogs[0].filter.rfind("Bitmaps (*.bmp)|*.bmp", 0), 0u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "file  could not be saved");

    // The next one starts in the program's folder; so do H and V always.
    const std::string picture = path("levels.bmp");
    ui.fileNames.push_back(picture);
    // Saving the H chart succeeds and is reported with the file's path.
    form->chartMenu(LineQuantity::H)->actions().at(0)->trigger();
    EXPECT_EQ(ui.dialogs[1].initialFolder, programFolder);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "file saved:  " + picture);
    const QImage saved(QString::fromStdString(picture), "BMP");
    // The bitmap is the chart in device pixels, its widget size times the device pixel ratio.
    EXPECT_EQ(saved.size(), chart(LineQuantity::H)->size() * chart(LineQuantity::H)->devicePixelRatio());

    // With no name queued the Q dialog is cancelled again, now opening in the program's folder,
    // and the expected message names the picture saved before.
    form->chartMenu(LineQuantity::Q)->actions().at(0)->trigger();
    EXPECT_EQ(ui.dialogs[2].initialFolder, programFolder);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[2].text, "file " + picture + " could not be saved");
}

TEST_F(NodeGraphFormTest, ACellThatIsNoNumberStopsTheDrawingThere) {
    // Row 2's middle level 'x1.5' is no number.
    results = ResultsBuilder(2)
                  .row("01/01/2000 00:00", {"1.0", "1.5", "2.0"}, {"1", "2"}, {"0.1", "0.2"})
                  .row("01/01/2000 01:00", {"1.0", "x1.5", "2.0"}, {"1", "2"}, {"0.1", "0.2"});
    model = ModelBuilder().jobname("Bad").branches(2, channel(-1, 100, 1000));
    open();
    toggle(1);
    toggle(2);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Error);
    EXPECT_EQ(ui.shown[0].text, "'x1.5' is not a valid floating point value");
    // What came before the cell stays.
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 3);
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(2), 1);
    EXPECT_EQ(chart(LineQuantity::Q)->pointCount(1), 2);
    EXPECT_EQ(chart(LineQuantity::Q)->pointCount(2), 0);
}

TEST_F(NodeGraphFormTest, CtrlCCopiesTheChartWithTheFocusOrUnderTheMouse) {
    open();
    toggle(1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Puts the mouse over the window's panel, away from every chart, so only the focus decides the
    // first copy.
    QCursor::setPos(form->mapToGlobal(QPoint(5, 5)));  // over the panel, not a chart
    QApplication::clipboard()->clear();
    Chart* q = chart(LineQuantity::Q);
    q->canvas()->setFocus();
    // Ctrl+C goes to the window while the Q canvas has the focus; the copied image is the Q chart
    // in device pixels.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), q->size() * q->devicePixelRatio());
    EXPECT_EQ(copied, q->image());

    // With the focus in the time list: the chart under the mouse, if any.
    list()->setFocus();
    QApplication::clipboard()->clear();
    // With the focus in the list and the mouse on no chart, nothing is copied.
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    Chart* v = chart(LineQuantity::V);
    QCursor::setPos(v->mapToGlobal(v->rect().center()));
    // Some platforms report no widget under a set cursor position, and then the rest of the test
    // cannot hold.
    if (QApplication::widgetAt(QCursor::pos()) == nullptr) GTEST_SKIP() << "no cursor position on this platform";
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image(), v->image());
}

TEST_F(NodeGraphFormTest, AControlStripUnderThePanelTakesRoomOnlyWhenFilled) {
    open();
    // The chart area's height while the strip is empty.
    const int before = chart(LineQuantity::H)->parentWidget()->height();
    auto* strip = new QLabel("controls");
    strip->setFixedHeight(30);
    form->controlStrip()->addWidget(strip);
    QCoreApplication::processEvents();
    const QWidget* area = chart(LineQuantity::H)->parentWidget();
    // The 30-pixel strip takes its height off the chart area and sits right under the 33-pixel
    // heading.
    EXPECT_EQ(area->height(), before - 30);
    EXPECT_EQ(strip->mapTo(form.get(), QPoint(0, 0)).y(), 33);
    // The heights rule holds for the smaller area.
    EXPECT_EQ(chart(LineQuantity::H)->height(), area->height() / 3);
    EXPECT_EQ(chart(LineQuantity::V)->height(), area->height() / 3);
}

TEST_F(NodeGraphFormTest, TheTideAnimationPlaysInTheStripAndLeavesTheTickedLinesAlone) {
    open();
    // addTideAnimation puts its control first in the strip; slotsOf gives the slot the animation
    // draws in on the H chart.
    TideAnimationControl* control = addTideAnimation(*form, results);
    ASSERT_EQ(form->controlStrip()->indexOf(control), 0);
    TideAnimation* animation = control->animation();
    const TideAnimation::Slots moving = animation->slotsOf(LineQuantity::H);

    // Stopped, the window is the plain node graphs: ticks draw slots 1.. as always.
    toggle(3);
    toggle(5);
    // Rows 3 and 5 fill slots 1 and 2 with four node levels each, while the moving slot stays
    // hidden and untitled.
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 4);
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(2), 4);
    EXPECT_FALSE(chart(LineQuantity::H)->isSlotVisible(moving.moving));
    EXPECT_TRUE(chart(LineQuantity::H)->title(moving.moving).isEmpty());

    // Playing draws the row under way over the ticked lines.
    animation->setRow(4);
    // Setting a row shows that row in the moving slot with its four nodes, and ticking still fills
    // slot 3.
    EXPECT_TRUE(chart(LineQuantity::H)->isSlotVisible(moving.moving));
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(moving.moving), 4);
    toggle(7);
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(3), 4) << "ticking goes on while it plays";

    // A click on the moving line opens no information pop-up.
    emit chart(LineQuantity::H)->lineClicked(moving.moving, QPoint(10, 10));
    EXPECT_TRUE(form->informationMenu() == nullptr || !form->informationMenu()->isVisible());

    // Stopping hides the moving slot and keeps the ticked lines.
    animation->stop();
    EXPECT_FALSE(chart(LineQuantity::H)->isSlotVisible(moving.moving));
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 4);
}

// A model of one branch draws each discharge and velocity as a point with
// its value mark: the highest marks stay inside the plot, below the title,
// for the ticked times and for the animated line alike.
TEST_F(NodeGraphFormTest, ValueMarksOfOneBranchStayBelowTheChartTitles) {
    results = ResultsBuilder(1)
                  .row("01/01/2000 00:00", {"1.000000", "1.100000"}, {"0.00"}, {"0.000000"})
                  .row("01/01/2000 01:00", {"1.200000", "0.900000"}, {"-350.00"}, {"-0.500000"})
                  .row("01/01/2000 02:00", {"1.400000", "1.300000"}, {"512.25"}, {"2.318694"});
    model = ModelBuilder().jobname("One").branch(channel(-1, 100, 1000));
    open();
    // Returns the first pixel row from the top holding the marks' fill colour (255, 255, 225), or
    // -1 when no mark is drawn.
    const auto topOfMarks = [](Chart* c) {
        const QImage image = c->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 255, 225)) return y;
        return -1;
    };
    const auto expectBelowTitles = [&](const char* when) {
        for (LineQuantity q : {LineQuantity::Q, LineQuantity::V}) {
            Chart* c = chart(q);
            const int top = topOfMarks(c);
            ASSERT_GE(top, 0) << when << ": no mark drawn";
            // The topmost mark must start below the title and inside the plot.
            EXPECT_GT(top, c->titleRect().bottom()) << when << " " << c->objectName().toStdString();
            EXPECT_GE(top, c->plotRect().top()) << when << " " << c->objectName().toStdString();
        }
    };
    // Rows 1 and 2 first, then row 3 with the largest values; the marks must stay below the title
    // in both cases.
    for (int item : {1, 2}) toggle(item);
    ASSERT_TRUE(chart(LineQuantity::Q)->valueMarks(1));
    expectBelowTitles("rows 1 and 2 ticked");
    toggle(3);
    expectBelowTitles("rows 1 to 3 ticked");
    // Unticks all three so only the animated line carries marks.
    for (int item : {1, 2, 3}) toggle(item);

    TideAnimation* animation = addTideAnimation(*form, results)->animation();
    animation->setRow(3);  // the run's highest discharge and velocity
    ASSERT_TRUE(chart(LineQuantity::V)->valueMarks(animation->slotsOf(LineQuantity::V).moving));
    expectBelowTitles("animated");
}

// Nothing ticked: the bed comes with the animated line and goes with it.
TEST_F(NodeGraphFormTest, TheBedShowsUnderTheAnimatedLine) {
    open();
    TideAnimation* animation = addTideAnimation(*form, results)->animation();
    Chart* h = chart(LineQuantity::H);
    EXPECT_EQ(h->pointCount(kBed), 0);
    animation->play();
    // Playing draws the bed although nothing is ticked: six points, two per branch, at the -1 m
    // bottom.
    EXPECT_EQ(h->pointCount(kBed), 6);
    EXPECT_EQ(h->title(kBed), "Bed");
    EXPECT_DOUBLE_EQ(*h->lowest(kBed), -1);
    EXPECT_GT(h->axisRange(ChartAxis::Left).lower, 0) << "the levels' own scale";
    form->scaleToBedCommand()->trigger();
    EXPECT_LT(h->axisRange(ChartAxis::Left).lower, -1);
    // A second trigger unticks the command again.
    form->scaleToBedCommand()->trigger();
    animation->pause();
    EXPECT_EQ(h->pointCount(kBed), 6) << "the paused line keeps its bed";
    animation->stop();
    // Stopping removes the bed and its legend entry.
    EXPECT_EQ(h->pointCount(kBed), 0);
    EXPECT_TRUE(h->legendEntryRect(kBed).isEmpty());
    animation->setRow(3);  // the slider: shown paused
    EXPECT_EQ(h->pointCount(kBed), 6);
    toggle(2);
    toggle(2);  // ticking and unticking leaves it while the line is shown
    EXPECT_EQ(h->pointCount(kBed), 6);
}

// A default RunResults has no rows; neither command may open a window, box or dialog.
TEST(LongitudinalViews, WithoutResultsTheCommandsDoNothing) {
    const RunResults none;
    const Model model = ModelBuilder().jobname("None");
    FakeUserInterface ui;
    // Records any modal window the calls below open; its 3-second guard closes a stray one.
    NextModalWindow any([](QWidget*) {});
    showNodeGraphs(nullptr, none, model, ui);
    showStatistics(nullptr, none, model, ui);
    // Lets the zero-delay timer of NextModalWindow run, so opened() reflects whether a modal
    // window was active.
    QCoreApplication::processEvents();
    EXPECT_FALSE(any.opened());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(ui.dialogs.empty());
}

}  // namespace
}  // namespace zova::gui::testing
