// The branch table and its five changes.
#include "model/branches.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Width 100 and Chezy 50 are valid values. The bottom is scaled from the length so that records of
// different lengths also differ in another field.
TBranchRecord branchWithLength(double length) {
    TBranchRecord b;
    b.bottom = -length / 1000;
    b.width = 100;
    b.length = length;
    b.chezy = 50;
    return b;
}

// A list of n branches with lengths 1000, 2000, ... so they can be told apart.
BranchArray listOf(int n) {
    // The records are written directly and no count is set, yet count() then reports n (listOf(50)
    // gives 50). The count therefore follows from the records, with the first default record after
    // the last branch acting as the end marker.
    BranchArray a;
    for (int k = 1; k <= n; ++k) a.records[k - 1] = branchWithLength(1000.0 * k);
    return a;
}

// Branches are numbered from 1 through branch(k), while records is indexed from 0.
std::vector<double> lengths(const BranchArray& a) {
    std::vector<double> out;
    for (int k = 1; k <= a.count(); ++k) out.push_back(a.branch(k).length);
    return out;
}

// This checks the invariant that every slot from index count(), the one just after the last
// branch, up to kBranchSlots holds a default record.
bool zerosFromMarkerOn(const BranchArray& a) {
    for (int i = a.count(); i < kBranchSlots; ++i)
        if (!(a.records[i] == TBranchRecord{})) return false;
    return true;
}

TEST(BranchTable, EmptyModelHasMarkerInSlotZero) {
    BranchArray a;
    EXPECT_EQ(a.count(), 0);
    // A stray record is placed beyond the marker, so clear() must zero every slot and not just
    // those before the count.
    a.records[3] = branchWithLength(5);
    a.clear();
    EXPECT_TRUE(zerosFromMarkerOn(a));
}

// fresh is the record used by First, Insert and Edit, and copied the one used by Copy. Delete
// shifts later branches down. Refused changes leave the list as it was, and in every case the
// zeros from the marker onward must survive.
TEST(BranchTable, ChangesKeepTheListContiguous) {
    const TBranchRecord fresh = branchWithLength(77);
    const TBranchRecord copied = branchWithLength(88);
    struct Case {
        const char* name;
        int n;
        BranchAction act;
        int b;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"first into an empty list", 0, BranchAction::First, 1, {77}},
        {"insert after branch 3 of 5", 5, BranchAction::Insert, 4, {1000, 2000, 3000, 77, 4000, 5000}},
        {"insert at n+1 appends", 2, BranchAction::Insert, 3, {1000, 2000, 77}},
        {"insert at 1 shifts all", 2, BranchAction::Insert, 1, {77, 1000, 2000}},
        {"copy goes where insert would", 2, BranchAction::Copy, 2, {1000, 88, 2000}},
        {"edit replaces", 3, BranchAction::Edit, 2, {1000, 77, 3000}},
        {"delete renumbers", 3, BranchAction::Delete, 2, {1000, 3000}},
        {"delete the last", 3, BranchAction::Delete, 3, {1000, 2000}},
        {"delete the only", 1, BranchAction::Delete, 1, {}},
        {"delete 61 does nothing", 3, BranchAction::Delete, 61, {1000, 2000, 3000}},
        {"first into a non-empty list is refused", 1, BranchAction::First, 1, {1000}},
        {"insert beyond n+1 is refused", 2, BranchAction::Insert, 5, {1000, 2000}},
    };
    for (const Case& c : cases) {
        BranchArray a = listOf(c.n);
        a.updateBranchArray(c.act, c.b, fresh, copied);
        EXPECT_EQ(lengths(a), c.after) << c.name;
        EXPECT_TRUE(zerosFromMarkerOn(a)) << c.name;
    }
}

// Copy at 3 inserts branch 2's record at position 3, so branches 2 and 3 become equal and the
// count grows to 4.
TEST(BranchTable, PastingACopyAfterItselfGivesTwoEqualNeighbours) {
    BranchArray a = listOf(3);
    const TBranchRecord copied = a.branch(2);
    ASSERT_TRUE(a.updateBranchArray(BranchAction::Copy, 3, TBranchRecord{}, copied));
    EXPECT_EQ(a.count(), 4);
    EXPECT_EQ(a.branch(2), a.branch(3));
}

// With kMaxBranches (50) records, both Insert and Copy return false and the table stays full and
// well-formed.
TEST(BranchTable, FiftyBranchesRefuseAnother) {
    BranchArray a = listOf(kMaxBranches);
    EXPECT_EQ(a.count(), 50);
    EXPECT_FALSE(a.updateBranchArray(BranchAction::Insert, 51, branchWithLength(1), TBranchRecord{}));
    EXPECT_FALSE(a.updateBranchArray(BranchAction::Copy, 1, TBranchRecord{}, branchWithLength(1)));
    EXPECT_EQ(a.count(), 50);
    EXPECT_TRUE(zerosFromMarkerOn(a));
}

}  // namespace
}  // namespace zova
