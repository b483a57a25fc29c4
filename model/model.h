// The model as one value: the branch table, the texts of the named input
// fields and the two check states. It holds inputs only, never results.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "branches.h"
#include "fields.h"

namespace zova {

struct Model {
    BranchArray branches;
    std::array<std::string, kFieldCount> texts;  // indexed like kFields
    bool applyBoundaryB = false;                 // "Apply tidal boundary B" (CheckBox2)
    bool includeN2K2P1 = false;                  // " Include N2, K2, P1" (CheckBox3)

    // Text of a catalogued field (case-insensitive name); an unknown name reads
    // as empty and is never written.
    const std::string& text(std::string_view name) const;
    void setText(std::string_view name, std::string_view value);

    // Every text empty, both masks blank, branches cleared; check states kept.
    void clearInputs();

    bool operator==(const Model&) const = default;
};

}  // namespace zova
