// The graph-set dialog's copies of the model's codes, its field names and the
// series chooser's lists.
#include "results/timeseries/graphsetdialog.h"

#include <gtest/gtest.h>

#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"

namespace zova {
namespace {

using Strings = std::vector<std::string>;

// Dialog names run in order, (set − 1) × 6 + position, so set 2 position 6 is Edit12. The
// main-window names follow no single step (set 1 position 2 is Edit26 but position 6 is Edit30),
// so each pair is listed rather than worked out.
TEST(GraphSetDialog, DialogFieldsMapOntoTheMainWindowFields) {
    const struct {
        int set, position;
        const char *dialogField, *modelField;
    } cases[] = {
        {1, 1, "Edit1", "Edit21"},  {1, 2, "Edit2", "Edit26"},  {1, 6, "Edit6", "Edit30"},  {2, 1, "Edit7", "Edit35"},
        {2, 6, "Edit12", "Edit40"}, {3, 1, "Edit13", "Edit45"}, {3, 6, "Edit18", "Edit50"}, {4, 1, "Edit19", "Edit1"},
        {4, 6, "Edit24", "Edit6"},  {5, 1, "Edit25", "Edit11"}, {5, 6, "Edit30", "Edit16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialogFieldName(c.set, c.position), c.dialogField);
        // A text put in the main-window field reaches this dialog position.
        Model model = testing::ModelBuilder().text(c.modelField, "marker");
        const GraphSetTexts texts = GraphSetTexts::fromModel(model);
        // Every one of the kGraphSets × kCodesPerSet slots is checked, so a marker that lands in
        // the wrong slot or in a second one fails, as does a marker that is lost.
        for (int s = 1; s <= kGraphSets; ++s)
            for (int p = 1; p <= kCodesPerSet; ++p)
                EXPECT_EQ(texts.sets[s - 1][p - 1], s == c.set && p == c.position ? "marker" : "")
                    << c.modelField << " at " << s << "/" << p;
    }
}

TEST(GraphSetDialog, CopiesGoBackUnchangedAndTouchNothingElse) {
    Model model = testing::ModelBuilder()
                      .jobname("Scheldt")
                      .graphSet(1, {"h2", " Q1", "", "", "M2 - A", "too long a text"})
                      .graphSet(5, {"V3"});
    GraphSetTexts texts = GraphSetTexts::fromModel(model);
    // Texts are copied as they stand: the leading space and the over-long text are neither trimmed
    // nor cut.
    EXPECT_EQ(texts.sets[0][1], " Q1");
    EXPECT_EQ(texts.sets[0][5], "too long a text");
    EXPECT_EQ(texts.sets[4][0], "V3");
    texts.sets[4][0] = "";
    texts.sets[2][3] = "q7";
    // Set 5 position 1 goes back to Edit11 and set 3 position 4 to Edit48, while the job name,
    // outside the codes, must stay as it was.
    texts.copyTo(model);
    EXPECT_EQ(model.text("Edit11"), "");
    EXPECT_EQ(model.text("Edit48"), "q7");
    EXPECT_EQ(model.text("Edit21"), "h2");
    EXPECT_EQ(model.text("jobname"), "Scheldt");
    // Reading back what was written gives equal texts, so fromModel and copyTo undo each other
    // over every slot.
    EXPECT_EQ(GraphSetTexts::fromModel(model), texts);
}

TEST(GraphSetDialog, TypingOptions) {
    for (int set = 1; set <= kGraphSets; ++set)
        for (int p = 1; p <= kCodesPerSet; ++p) {
            const DialogFieldTyping typing = dialogFieldTyping(set, p);
            // Only set 2 forces upper case, and only set 1 position 5 has a length of 3; every
            // other pair must show 0.
            EXPECT_EQ(typing.upperCase, set == 2) << set << "/" << p;
            EXPECT_EQ(typing.maxLength, set == 1 && p == 5 ? 3 : 0) << set << "/" << p;
        }
}

TEST(GraphSetDialog, ChooserListsNameTheColumnsOfTheLastRun) {
    const RunResults results = testing::ResultsBuilder().branches(3).rows(2).build();
    const SeriesChooserLists lists = seriesChooserLists(results);
    // Three branches give four level names but three discharge and velocity names; each list opens
    // with an empty line.
    EXPECT_EQ(lists.levels, (Strings{"", "H1", "H2", "H3", "H4"}));
    EXPECT_EQ(lists.discharges, (Strings{"", "Q1", "Q2", "Q3"}));
    EXPECT_EQ(lists.velocities, (Strings{"", "V1", "V2", "V3"}));
    // All fourteen constituent titles, boundary B applied or not.
    EXPECT_EQ(lists.constituents, (Strings{"", "M2 - A", "S2 - A", "K1 - A", "O1 - A", "N2 - A", "K2 - A", "P1 - A",
                                           "M2 - B", "S2 - B", "K1 - B", "O1 - B", "N2 - B", "K2 - B", "P1 - B"}));
}

TEST(GraphSetDialog, ChooserListsBeforeAnyRunHoldTheEmptyLines) {
    const SeriesChooserLists lists = seriesChooserLists(RunResults{});
    EXPECT_EQ(lists.levels, Strings{""});
    EXPECT_EQ(lists.discharges, Strings{""});
    // The constituent titles do not depend on a run, so the empty line plus fourteen titles still
    // gives 15 here.
    EXPECT_EQ(lists.constituents.size(), 15u);
}

}  // namespace
}  // namespace zova
