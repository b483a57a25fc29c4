// The input-field catalogue.
#include "fields.h"

namespace zova {

namespace {
// Builds a plain-edit entry; masked and combo entries are written out in full.
constexpr FieldInfo edit(std::string_view name, int maxLength) { return {name, FieldKind::Edit, maxLength}; }
}  // namespace

// clang-format off
const std::array<FieldInfo, kFieldCount> kFields = {{
    {"MaskEdit21", FieldKind::MaskEdit, 5},
    edit("Edit67", 2),
    {"MaskEdit20", FieldKind::MaskEdit, 10},
    edit("Edit64", 7),
    {"ComboBox1", FieldKind::ComboBox, 3},
    edit("Edit7", 3),
    edit("ao1_2", 5), edit("go1_2", 5), edit("ak1_2", 5), edit("gk1_2", 5), edit("as2_2", 5),
    edit("gs2_2", 5), edit("am2_2", 5), edit("gm2_2", 5), edit("zo_2", 5),
    edit("ao1_1", 5), edit("go1_1", 5), edit("ak1_1", 5), edit("gk1_1", 5), edit("as2_1", 5),
    edit("gs2_1", 5), edit("am2_1", 5), edit("gm2_1", 5), edit("zo_1", 5),
    edit("Edit21", 0), edit("Edit26", 0), edit("Edit27", 0), edit("Edit28", 0), edit("Edit29", 0),
    edit("Edit30", 0), edit("Edit15", 0), edit("Edit16", 0), edit("Edit14", 0), edit("Edit13", 0),
    edit("Edit12", 0), edit("Edit11", 0), edit("Edit5", 0), edit("Edit6", 0), edit("Edit4", 0),
    edit("Edit3", 0), edit("Edit2", 0), edit("Edit1", 0), edit("Edit48", 0), edit("Edit50", 0),
    edit("Edit49", 0), edit("Edit47", 0), edit("Edit46", 0), edit("Edit45", 0), edit("Edit40", 0),
    edit("Edit39", 0), edit("Edit38", 0), edit("Edit37", 0), edit("Edit36", 0), edit("Edit35", 0),
    edit("jobname", 30),
}};
// clang-format on

std::string_view className(FieldKind kind) {
    // Maps each kind to its control's class name; Edit reaches the return after the switch.
    switch (kind) {
        case FieldKind::MaskEdit: return "TMaskEdit";
        case FieldKind::ComboBox: return "TComboBox";
        case FieldKind::Edit: break;
    }
    return "TEdit";
}

// Folds only ASCII A-Z, so "EDIT7" finds index 5, while non-ASCII letters must match exactly.
// Names of another length are skipped before any character is compared.
int fieldIndex(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int i = 0; i < kFieldCount; ++i) {
        const std::string_view candidate = kFields[i].name;
        if (candidate.size() != name.size()) continue;
        bool same = true;
        // Stops at the first differing character.
        for (std::size_t j = 0; j < name.size() && same; ++j) same = lower(candidate[j]) == lower(name[j]);
        if (same) return i;
    }
    // Reached when no name matches, an empty name included, since every catalogue name has at
    // least one character.
    return -1;
}

}  // namespace zova
