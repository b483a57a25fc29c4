// Graph-set copies, dialog field names and the series chooser's lists.
#include "graphsetdialog.h"

#include "model/fieldrules.h"
#include "model/fields.h"

namespace zova {

// Set-major order: sets[s][i] holds field::graphSets[s][i]. copyTo writes back in the same order,
// so a round trip without edits changes nothing.
GraphSetTexts GraphSetTexts::fromModel(const Model& model) {
    GraphSetTexts texts;
    for (int s = 0; s < kGraphSets; ++s)
        for (int i = 0; i < kCodesPerSet; ++i) texts.sets[s][i] = model.text(field::graphSets[s][i]);
    return texts;
}

void GraphSetTexts::copyTo(Model& model) const {
    for (int s = 0; s < kGraphSets; ++s)
        for (int i = 0; i < kCodesPerSet; ++i) model.setText(field::graphSets[s][i], sets[s][i]);
}

std::string dialogFieldName(int set, int position) {
    // Set 3, position 2 gives (3 - 1) * 6 + 2 = 8, hence "Edit8".
    return "Edit" + std::to_string((set - 1) * kCodesPerSet + position);
}

DialogFieldTyping dialogFieldTyping(int set, int position) {
    // The 1-based set and position become 0-based indexes into field::graphSets.
    const FieldRule& rule = *findFieldRule(field::graphSets[set - 1][position - 1]);
    return {rule.upperCase, rule.typedLength};
}

SeriesChooserLists seriesChooserLists(const RunResults& results) {
    SeriesChooserLists lists;
    lists.levels.emplace_back();
    // Node codes run 1 .. nrnode after the empty first line; zero nodes leave only that line.
    for (int k = 1; k <= results.nrnode; ++k) lists.levels.push_back("H" + std::to_string(k));
    lists.discharges.emplace_back();
    lists.velocities.emplace_back();
    for (int k = 1; k <= results.nrbran; ++k) {
        lists.discharges.push_back("Q" + std::to_string(k));
        lists.velocities.push_back("V" + std::to_string(k));
    }
    lists.constituents.emplace_back();
    // Headers of grid_C columns 1 to 14, taken untrimmed.
    for (int j = 1; j <= 14; ++j) lists.constituents.emplace_back(results.grid_C.cell(j, 0));
    return lists;
}

}  // namespace zova
