// The dialog "Time Series Graphs" and its series chooser without windows: the
// five graph sets it copies from and back into the model, its field names
// and typing options, and the chooser's four lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "results/common/runresults.h"

namespace zova {

constexpr int kGraphSets = 5;
constexpr int kCodesPerSet = 6;

// The thirty series-code texts of the five graph sets, set 1 first, each left
// to right. The dialog works on this copy and hands it back when it closes.
struct GraphSetTexts {
    std::array<std::array<std::string, kCodesPerSet>, kGraphSets> sets;

    // The texts of the model's graph-set fields (field::graphSets).
    static GraphSetTexts fromModel(const Model& model);
    // Writes all thirty texts back into the model's graph-set fields.
    void copyTo(Model& model) const;

    bool operator==(const GraphSetTexts&) const = default;
};

// Object name of a dialog field: set 1..5, position 1..6 (left to right) ->
// "Edit1" .. "Edit30", six per set.
std::string dialogFieldName(int set, int position);

// How a dialog field treats typing, as its model field's rule says: set 2
// turns letters into capitals as they are typed; the fifth field of set 1
// ("Edit5") takes at most 3 typed characters; the others have no limit (0).
struct DialogFieldTyping {
    bool upperCase = false;
    int maxLength = 0;
};
DialogFieldTyping dialogFieldTyping(int set, int position);

// The series chooser's four lists, each beginning with an empty line.
struct SeriesChooserLists {
    std::vector<std::string> levels;        // ListBox1: "", "H1" .. "H" + nrnode
    std::vector<std::string> discharges;    // ListBox2: "", "Q1" .. "Q" + nrbran
    std::vector<std::string> velocities;    // ListBox3: "", "V1" .. "V" + nrbran
    std::vector<std::string> constituents;  // ListBox4: "", headers of grid_C columns 1..14
};
SeriesChooserLists seriesChooserLists(const RunResults& results);

}  // namespace zova
