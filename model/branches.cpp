// Operations on the branch table.
#include "branches.h"

namespace zova {

// Picks member i through a pointer table built on each call, in declaration order: 0 is bottom and
// 7 is initialWaterLevel. i is not range-checked, so it must lie in 0..kFieldCount-1.
double& TBranchRecord::field(int i) {
    // clang-format off
    double* fields[kFieldCount] = {&bottom, &width, &length, &chezy, &levelExtraStorage,
                                   &extraStorageWidth, &initialDischarge, &initialWaterLevel};
    // clang-format on
    return *fields[i];
}

// Reads through the non-const overload's pointer table; no member is written.
double TBranchRecord::field(int i) const { return const_cast<TBranchRecord*>(this)->field(i); }

int BranchArray::count() const {
    for (int i = 0; i < kBranchSlots; ++i)
        if (records[i].length == 0.0) return i;
    return kBranchSlots;
}

void BranchArray::clear() { records.fill(TBranchRecord{}); }

std::string_view actionWord(BranchAction act) {
    switch (act) {
        case BranchAction::First: return "first";
        case BranchAction::Insert: return "insert";
        case BranchAction::Copy: return "copy";
        case BranchAction::Edit: return "edit";
        case BranchAction::Delete: break;
    }
    return "delete";
}

bool BranchArray::updateBranchArray(BranchAction act, int b, const TBranchRecord& newBranch,
                                    const TBranchRecord& copiedBranch) {
    // Counted before any change, so every check below sees the table as it was.
    const int n = count();
    if (b < 1 || b > kBranchSlots) return false;
    if (act == BranchAction::First) {
        // First writes slot 0 whatever b is, once b has passed the range check.
        if (n != 0) return false;
        records[0] = newBranch;
        return true;
    }
    if (act == BranchAction::Insert || act == BranchAction::Copy) {
        if (n >= kMaxBranches || b > n + 1) return false;
        // Shifts from the last slot downwards so each record moves before its slot is overwritten.
        // With n=3 and b=2, slots 1 and 2 move to 2 and 3, and slot 1 takes the new record; b=n+1
        // appends.
        for (int i = kBranchSlots - 1; i >= b; --i) records[i] = records[i - 1];
        records[b - 1] = act == BranchAction::Insert ? newBranch : copiedBranch;
        return true;
    }
    if (act == BranchAction::Edit) {
        if (b > n) return false;
        records[b - 1] = newBranch;
        return true;
    }
    // Delete.
    for (int i = b; i < kBranchSlots; ++i) {
        // Each later record moves up one slot until the end marker, and the slot before the marker
        // is zeroed. With n=3 and b=2, slot 2 is copied into slot 1 and slot 2 is cleared.
        if (records[i].length == 0.0) {
            records[i - 1] = TBranchRecord{};
            return true;
        }
        records[i - 1] = records[i];
    }
    // With b=61 the loop never runs, and false is returned.
    return b != kBranchSlots;
}

}  // namespace zova
