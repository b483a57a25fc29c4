// The branch table: one chain of channel branches between boundary A (node 1)
// and boundary B (the last node), kept in 61 fixed slots.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zova {

// One branch; the field order is also the record layout of the model file,
// the row order of the branch grid and the field order of the branch dialog.
struct TBranchRecord {
    double bottom = 0;  // m
    double width = 0;   // m
    double length = 0;  // m; 0 marks the end of the list
    double chezy = 0;
    double levelExtraStorage = 0;  // m
    double extraStorageWidth = 0;  // m
    double initialDischarge = 0;   // m3/sec
    double initialWaterLevel = 0;  // m, at the branch's far node

    static constexpr int kFieldCount = 8;
    double& field(int i);
    double field(int i) const;
    bool operator==(const TBranchRecord&) const = default;
};

// The five changes of the branch table.
enum class BranchAction { First, Insert, Copy, Edit, Delete };

// The action word of a change ("first", "insert", "copy", "edit", "delete").
std::string_view actionWord(BranchAction act);

// The record the branch dialog fills, with the pending change.
struct TBranch : TBranchRecord {
    std::string action;        // the action word of the pending change
    int branchSequenceNr = 0;  // 1-based branch number
};

constexpr int kBranchSlots = 61;
constexpr int kMaxBranches = 50;

// Branch k (1-based) lives in slot k-1; the list ends at the first slot whose
// length is 0, and every slot from there on is all zeros.
struct BranchArray {
    std::array<TBranchRecord, kBranchSlots> records{};

    // Number of branches: index of the first end-of-list marker.
    int count() const;
    void clear();
    const TBranchRecord& branch(int k) const { return records[k - 1]; }
    bool operator==(const BranchArray&) const = default;

    // Applies one change for branch number `branchnr` (1 .. count+1).
    // First, Insert and Edit take `newBranch`, Copy takes `copiedBranch`;
    // Delete removes the branch. Returns false, changing nothing, for a
    // number out of range or an insert into a full list.
    bool updateBranchArray(BranchAction act, int branchnr, const TBranchRecord& newBranch,
                           const TBranchRecord& copiedBranch);
};

}  // namespace zova
