// Clearing stored series codes that name the former last branch.
#include "model/graphsets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    int branchesLeft;
    std::vector<std::string> before, after;
};

TEST(GraphSets, RemovalEmptiesEveryCodeHoldingTheFormerBranchCount) {
    const Case cases[] = {
        // 12 branches before: digits "12" anywhere, whole number or not.
        {11, {"H12", "Q12", "V12", "H120", "H11", "Q1", "", "h12"}, {"", "", "", "", "H11", "Q1", "", ""}},
        // 2 before: constituent titles with a 2 go too.
        {1, {"M2 - A", "K1 - B", "Q2", "H3", "V1"}, {"", "K1 - B", "", "H3", "V1"}},
        // 1 before: everything with a 1.
        {0, {"H1", "O1 - A", "M2 - A", "Q10", "H2"}, {"", "", "M2 - A", "", "H2"}},
        // 5 before: H15 and Q25 are caught as well, no renumbering of H6.
        {4, {"H5", "H15", "Q25", "H6", "V4"}, {"", "", "", "H6", "V4"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> codes = c.before;
        zova::removefrompreselectedgraph(codes, c.branchesLeft);
        EXPECT_EQ(codes, c.after) << "branches left " << c.branchesLeft;
    }
}

TEST(GraphSets, ModelOverloadTouchesOnlyTheThirtyCodes) {
    zova::Model model;
    int i = 0;
    for (const auto& set : zova::field::graphSets)
        for (auto name : set) model.setText(name, (i++ % 2) ? "Q3" : "H4");
    model.setText(zova::field::duration, "3");
    model.setText(zova::field::jobname, "Q3 estuary");
    zova::removefrompreselectedgraph(model, 2);
    i = 0;
    for (const auto& set : zova::field::graphSets)
        for (auto name : set) EXPECT_EQ(model.text(name), (i++ % 2) ? "" : "H4") << name;
    EXPECT_EQ(model.text(zova::field::duration), "3");
    EXPECT_EQ(model.text(zova::field::jobname), "Q3 estuary");
}

}  // namespace
