// Operations on the branch table.
#include "branches.h"

namespace zova {

double& TBranchRecord::field(int i) {
    double* fields[kFieldCount] = {&bottom, &width, &length, &chezy, &levelExtraStorage,
                                   &extraStorageWidth, &initialDischarge, &initialWaterLevel};
    return *fields[i];
}

double TBranchRecord::field(int i) const { return const_cast<TBranchRecord*>(this)->field(i); }

int BranchArray::count() const {
    for (int i = 0; i < kBranchSlots; ++i)
        if (records[i].length == 0.0) return i;
    return kBranchSlots;
}

void BranchArray::clear() { records.fill(TBranchRecord{}); }

bool BranchArray::updateBranchArray(std::string_view act, int b, const TBranchRecord& newBranch,
                                    const TBranchRecord& copiedBranch) {
    const int n = count();
    if (b < 1 || b > kBranchSlots) return false;
    if (act == "first") {
        if (n != 0) return false;
        records[0] = newBranch;
        return true;
    }
    if (act == "insert" || act == "copy") {
        if (n >= kMaxBranches || b > n + 1) return false;
        for (int i = kBranchSlots - 1; i >= b; --i) records[i] = records[i - 1];
        records[b - 1] = act == "insert" ? newBranch : copiedBranch;
        return true;
    }
    if (act == "edit") {
        if (b > n) return false;
        records[b - 1] = newBranch;
        return true;
    }
    if (act == "delete") {
        for (int i = b; i < kBranchSlots; ++i) {
            if (records[i].length == 0.0) {
                records[i - 1] = TBranchRecord{};
                return true;
            }
            records[i - 1] = records[i];
        }
        return b != kBranchSlots;
    }
    return false;
}

}  // namespace zova
