// The catalogue of the named input fields whose texts are the model's inputs
// besides the branches. The names are part of the model file format and are
// the object names of the window's controls too.
#pragma once

#include <array>
#include <string_view>

namespace zova {

enum class FieldKind { Edit, MaskEdit, ComboBox };

struct FieldInfo {
    std::string_view name;
    FieldKind kind;
    int maxLength;  // longest text the control takes; 0 = no limit
};

std::string_view className(FieldKind kind);  // "TEdit", "TMaskEdit", "TComboBox"

constexpr int kFieldCount = 55;

// Every field, in the fixed order the model file writes them.
extern const std::array<FieldInfo, kFieldCount> kFields;

// Index into kFields of the field with this name, letter case ignored; -1 if none.
int fieldIndex(std::string_view name);

// Texts of the two masked fields when nothing is typed in them.
inline constexpr std::string_view kEmptyDateMask = "  /  /    ";
inline constexpr std::string_view kEmptyTimeMask = "  :  ";

// Field names, in the order the run reads them.
namespace field {
inline constexpr std::string_view jobname = "jobname";
inline constexpr std::string_view startDate = "MaskEdit20";
inline constexpr std::string_view startTime = "MaskEdit21";
inline constexpr std::string_view outputStep = "ComboBox1";
inline constexpr std::string_view calculations = "Edit7";
inline constexpr std::string_view duration = "Edit67";
inline constexpr std::string_view riverDischarge = "Edit64";
inline constexpr std::array<std::string_view, 9> boundaryA = {"zo_1",  "gm2_1", "am2_1", "gs2_1", "as2_1",
                                                              "gk1_1", "ak1_1", "go1_1", "ao1_1"};
inline constexpr std::array<std::string_view, 9> boundaryB = {"zo_2",  "gm2_2", "am2_2", "gs2_2", "as2_2",
                                                              "gk1_2", "ak1_2", "go1_2", "ao1_2"};
// The five graph sets of six series codes each, left to right.
inline constexpr std::array<std::array<std::string_view, 6>, 5> graphSets = {{
    {"Edit21", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30"},
    {"Edit35", "Edit36", "Edit37", "Edit38", "Edit39", "Edit40"},
    {"Edit45", "Edit46", "Edit47", "Edit48", "Edit49", "Edit50"},
    {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"},
    {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"},
}};
}  // namespace field

}  // namespace zova
